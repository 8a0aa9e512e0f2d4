// The prompt the running program uses: modal wx message boxes.
#include "app/MessageBoxPrompt.h"

#include <wx/msgdlg.h>

bool AX_MessageBoxPrompt::AskYesNo(const wxString& message, const wxString& caption)
{
    return wxMessageBox(message, caption, wxYES_NO | wxICON_QUESTION) == wxYES;
}

void AX_MessageBoxPrompt::Tell(const wxString& message, const wxString& caption, Icon icon)
{
    long style = wxOK;
    switch (icon) {
    case Icon::Information: style |= wxICON_INFORMATION; break;
    case Icon::Warning: style |= wxICON_WARNING; break;
    case Icon::Error: style |= wxICON_ERROR; break;
    case Icon::Question: style |= wxICON_QUESTION; break;
    }
    wxMessageBox(message, caption, style);
}
