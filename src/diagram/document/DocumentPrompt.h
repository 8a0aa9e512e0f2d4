// AX_DocumentPrompt: the questions of the diagram documents that a plain yes/no prompt cannot put.
#pragma once

#include "model/support/Prompt.h"

#include <wx/arrstr.h>
#include <wx/string.h>

// The answers of the save-changes question.
enum class AX_SaveAnswer
{
    Yes,
    No,
    Cancel
};

// What a save-as file dialog is shown with.
struct AX_SaveFileRequest
{
    wxString title;
    wxString folder;
    wxString proposedName;
    wxString extension; // without the dot
    wxString filter;
};

// The application's prompt (and a test's) implements this beside AX_Prompt.
// A prompt that does not is asked through AskYesNo (never Cancel), and its
// file dialog counts as cancelled.
class AX_DocumentPrompt
{
public:
    virtual ~AX_DocumentPrompt() = default;
    // Yes, No or Cancel.
    virtual AX_SaveAnswer AskYesNoCancel(const wxString& message, const wxString& caption) = 0;
    // The chosen path, or empty when cancelled.
    virtual wxString AskSaveFileName(const AX_SaveFileRequest& request) = 0;
    // One of choices, by index; -1 when cancelled. The default cancels, as
    // the plain prompt answers No: nothing is ever picked unasked.
    virtual int AskSingleChoice(const wxString& /*message*/, const wxString& /*caption*/,
                                const wxArrayString& /*choices*/)
    {
        return -1;
    }
    // An open-file dialog for an existing file (the request's proposed name
    // unused): the chosen path, or empty when cancelled (the default).
    virtual wxString AskOpenFileName(const AX_SaveFileRequest& /*request*/) { return wxString(); }
};

// Through the prompt in use (AX_GetPrompt).
AX_SaveAnswer AX_AskYesNoCancel(const wxString& message, const wxString& caption);
wxString AX_AskSaveFileName(const AX_SaveFileRequest& request);
// -1 (cancelled) for a prompt that is no AX_DocumentPrompt.
int AX_AskSingleChoice(const wxString& message, const wxString& caption, const wxArrayString& choices);
// Empty (cancelled) for a prompt that is no AX_DocumentPrompt.
wxString AX_AskOpenFileName(const AX_SaveFileRequest& request);
