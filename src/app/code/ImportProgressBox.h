// AX_ImportProgressBox: the toolkit's progress box whose times count from the start of the work it shows.
#pragma once

#include <wx/progdlg.h>

// A progress box made some time into the work it shows: its elapsed time,
// and the times it estimates from it, count from the work's start
// (startedMsAgo before the box), not from the box's own.
class AX_ImportProgressBox : public wxProgressDialog
{
public:
    AX_ImportProgressBox(const wxString& title, const wxString& message, int maximum, wxWindow* parent, int style,
                         long startedMsAgo);
};
