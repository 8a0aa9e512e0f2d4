// AX_DiagramDialog: the properties of a diagram (name, size, notes, own repository and export file).
#pragma once

#include "dialogs/base/Dialog.h"

class AX_Diagram;
struct AX_DiagramRec;

// Edits the record (filled from the diagram by the caller) and nothing else;
// the caller applies it after OK. The record must outlive the dialog.
class AX_DiagramDialog : public AX_Dialog
{
    wxDECLARE_CLASS(AX_DiagramDialog);

public:
    // title: the diagram's kind title, such as "Class Diagram".
    AX_DiagramDialog(wxWindow* parent, const wxString& title, AX_Diagram* diagram, AX_DiagramRec& record);

private:
    AX_Diagram* m_diagram;
};
