// The questions of the diagram documents, put through the prompt in use.
#include "diagram/document/DocumentPrompt.h"

AX_SaveAnswer AX_AskYesNoCancel(const wxString& message, const wxString& caption)
{
    AX_Prompt& prompt = AX_GetPrompt();
    if (auto* documentPrompt = dynamic_cast<AX_DocumentPrompt*>(&prompt))
        return documentPrompt->AskYesNoCancel(message, caption);
    // A plain prompt cannot answer Cancel: its yes maps to Yes and its no to No.
    return prompt.AskYesNo(message, caption) ? AX_SaveAnswer::Yes : AX_SaveAnswer::No;
}

wxString AX_AskSaveFileName(const AX_SaveFileRequest& request)
{
    // Without an AX_DocumentPrompt no dialog is shown, and the empty path counts as cancelled.
    if (auto* documentPrompt = dynamic_cast<AX_DocumentPrompt*>(&AX_GetPrompt()))
        return documentPrompt->AskSaveFileName(request);
    return wxString();
}

int AX_AskSingleChoice(const wxString& message, const wxString& caption, const wxArrayString& choices)
{
    // A plain prompt picks nothing and returns -1, as a cancelled choice does.
    if (auto* documentPrompt = dynamic_cast<AX_DocumentPrompt*>(&AX_GetPrompt()))
        return documentPrompt->AskSingleChoice(message, caption, choices);
    return -1;
}

wxString AX_AskOpenFileName(const AX_SaveFileRequest& request)
{
    if (auto* documentPrompt = dynamic_cast<AX_DocumentPrompt*>(&AX_GetPrompt()))
        return documentPrompt->AskOpenFileName(request);
    return wxString();
}
