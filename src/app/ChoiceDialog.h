// AX_ChoiceDialog: the program's single-choice dialog, showing every choice without scrolling.
#pragma once

#include <wx/choicdlg.h>
#include <wx/listbox.h>

// A single-choice dialog on an AX_ChoiceList; the given size is a minimum.
class AX_ChoiceDialog : public wxSingleChoiceDialog
{
public:
    AX_ChoiceDialog(wxWindow* parent, const wxString& message, const wxString& caption, const wxArrayString& choices,
                    const wxSize& minimum = wxSize(200, 150));

    wxListBox* GetList() const;

protected:
    wxListBoxBase* CreateList(int count, const wxString* choices, long style) override;
};
