// The prompt the running program uses: modal wx message boxes and file dialogs over the main frame.
#pragma once

#include "diagram/document/DocumentPrompt.h"
#include "model/support/Prompt.h"

class AX_MessageBoxPrompt : public AX_Prompt, public AX_DocumentPrompt
{
public:
    bool AskYesNo(const wxString& message, const wxString& caption) override;
    void Tell(const wxString& message, const wxString& caption, Icon icon) override;
    bool AskText(const wxString& message, const wxString& caption, wxString& answer) override;
    AX_SaveAnswer AskYesNoCancel(const wxString& message, const wxString& caption) override;
    wxString AskSaveFileName(const AX_SaveFileRequest& request) override;
    int AskSingleChoice(const wxString& message, const wxString& caption, const wxArrayString& choices) override;
    wxString AskOpenFileName(const AX_SaveFileRequest& request) override;
};
