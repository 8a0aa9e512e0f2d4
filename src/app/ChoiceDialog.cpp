// The single-choice dialog whose list shows all its rows.
#include "app/ChoiceDialog.h"

#include "app/ChoiceList.h"

#include <wx/sizer.h>

AX_ChoiceDialog::AX_ChoiceDialog(wxWindow* parent, const wxString& message, const wxString& caption,
                                 const wxArrayString& choices, const wxSize& minimum)
{
    // Made in two steps so that the list is the one made here.
    Create(parent, message, caption, choices);
    SetMinSize(minimum);
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    // The rows' drawn height is known once the dialog is on screen.
    Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
        if (static_cast<AX_ChoiceList*>(m_listbox)->FitRows())
            GetSizer()->SetSizeHints(this);
        event.Skip();
    });
}

wxListBox* AX_ChoiceDialog::GetList() const
{
    return static_cast<wxListBox*>(m_listbox);
}

wxListBoxBase* AX_ChoiceDialog::CreateList(int count, const wxString* choices, long style)
{
    auto* list = new AX_ChoiceList(this, wxID_ANY, count, choices, style);
    // A double click chooses, as the OK button does.
    list->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) {
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        ok.SetEventObject(this);
        ProcessWindowEvent(ok);
    });
    return list;
}
