// The prompt the running program uses: modal wx message boxes and file dialogs over the main frame.
#include "app/MessageBoxPrompt.h"

#include "app/ChoiceDialog.h"

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>

namespace
{

wxWindow* Parent()
{
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

} // namespace

bool AX_MessageBoxPrompt::AskYesNo(const wxString& message, const wxString& caption)
{
    return wxMessageBox(message, caption, wxYES_NO | wxICON_QUESTION, Parent()) == wxYES;
}

void AX_MessageBoxPrompt::Tell(const wxString& message, const wxString& caption, Icon icon)
{
    long style = wxOK | wxCENTRE;
    switch (icon)
    {
    case Icon::Information: style |= wxICON_INFORMATION; break;
    case Icon::Warning: style |= wxICON_WARNING; break;
    case Icon::Error: style |= wxICON_ERROR; break;
    case Icon::Question: style |= wxICON_QUESTION; break;
    }
    wxMessageBox(message, caption, style, Parent());
}

bool AX_MessageBoxPrompt::AskText(const wxString& message, const wxString& caption, wxString& answer)
{
    wxTextEntryDialog dialog(Parent(), message, caption, answer);
    dialog.Centre(wxBOTH);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    answer = dialog.GetValue();
    return true;
}

AX_SaveAnswer AX_MessageBoxPrompt::AskYesNoCancel(const wxString& message, const wxString& caption)
{
    switch (wxMessageBox(message, caption, wxYES_NO | wxCANCEL | wxICON_QUESTION, Parent()))
    {
    case wxYES: return AX_SaveAnswer::Yes;
    case wxNO: return AX_SaveAnswer::No;
    default: return AX_SaveAnswer::Cancel;
    }
}

wxString AX_MessageBoxPrompt::AskSaveFileName(const AX_SaveFileRequest& request)
{
    return wxFileSelector(request.title, request.folder, request.proposedName, request.extension, request.filter,
                          wxFD_SAVE | wxFD_OVERWRITE_PROMPT, Parent());
}

int AX_MessageBoxPrompt::AskSingleChoice(const wxString& message, const wxString& caption, const wxArrayString& choices)
{
    AX_ChoiceDialog dialog(Parent(), message, caption, choices);
    return dialog.ShowModal() == wxID_OK ? dialog.GetSelection() : -1;
}

wxString AX_MessageBoxPrompt::AskOpenFileName(const AX_SaveFileRequest& request)
{
    return wxFileSelector(request.title, request.folder, wxString(), request.extension, request.filter,
                          wxFD_OPEN | wxFD_FILE_MUST_EXIST, Parent());
}
