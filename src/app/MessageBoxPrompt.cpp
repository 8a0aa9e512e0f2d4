// The prompt the running program uses: modal wx message boxes and file dialogs over the main frame.
#include "app/MessageBoxPrompt.h"

#include "app/ChoiceDialog.h"

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/string.h>
#include <wx/textdlg.h>

namespace
{

wxWindow* Parent()
{
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

// The text as a box shows it: the toolkit breaks a long line after any "/",
// so a name with its package ("DesignView/Billing/Domain.tsc") was cut at a
// slash. A word joiner (U+2060, drawn as nothing) after each slash inside a
// word leaves the spaces as the only places to break.
wxString Shown(const wxString& message)
{
    wxString shown;
    shown.reserve(message.length());
    for (size_t i = 0; i < message.length(); ++i)
    {
        shown += message[i];
        if (message[i] == '/' && i + 1 < message.length() && !wxIsspace(message[i + 1]))
            shown += wxUniChar(0x2060);
    }
    return shown;
}

} // namespace

bool AX_MessageBoxPrompt::AskYesNo(const wxString& message, const wxString& caption)
{
    return wxMessageBox(Shown(message), caption, wxYES_NO | wxICON_QUESTION, Parent()) == wxYES;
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
    wxMessageBox(Shown(message), caption, style, Parent());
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
    switch (wxMessageBox(Shown(message), caption, wxYES_NO | wxCANCEL | wxICON_QUESTION, Parent()))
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
