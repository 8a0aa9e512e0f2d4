// The questions and messages the lower libraries put to the user, behind an
// interface so that tests (and the application) decide how they are shown.
#pragma once

#include <wx/string.h>

class AX_Prompt
{
public:
    enum class Icon
    {
        Information,
        Warning,
        Error,
        Question
    };

    virtual ~AX_Prompt() = default;
    // A modal Yes/No question; true for Yes.
    virtual bool AskYesNo(const wxString& message, const wxString& caption) = 0;
    // A modal message with an OK button.
    virtual void Tell(const wxString& message, const wxString& caption, Icon icon) = 0;
    // A modal one-line text entry opening on `answer`. True and `answer` set
    // to the typed text on OK; false (answer unchanged) on Cancel. Prompts
    // that cannot ask answer Cancel.
    virtual bool AskText(const wxString& message, const wxString& caption, wxString& answer)
    {
        (void)message;
        (void)caption;
        (void)answer;
        return false;
    }
};

// The prompt in use. Until the application installs its message boxes, a
// prompt that logs each text and answers No is used, so nothing ever blocks.
AX_Prompt& AX_GetPrompt();
// Installs a prompt (not owned; null restores the default). Returns the previous one.
AX_Prompt* AX_SetPrompt(AX_Prompt* prompt);
// Tells `message` in the program's warning box captioned "Problem".
void AX_TellProblem(const wxString& message);

// Installs a prompt for one scope and restores the previous one after it.
class AX_ScopedPrompt
{
public:
    explicit AX_ScopedPrompt(AX_Prompt& prompt) : m_previous(AX_SetPrompt(&prompt)) {}
    ~AX_ScopedPrompt() { AX_SetPrompt(m_previous); }
    AX_ScopedPrompt(const AX_ScopedPrompt&) = delete;
    AX_ScopedPrompt& operator=(const AX_ScopedPrompt&) = delete;

private:
    AX_Prompt* m_previous;
};
