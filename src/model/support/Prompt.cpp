// The questions and messages the lower libraries put to the user.
#include "model/support/Prompt.h"
#include "model/support/Hook.h"

#include <wx/log.h>

namespace
{

// The fallback prompt: each text goes only to the wx log, so no call through it waits for a user.
class LoggingPrompt : public AX_Prompt
{
public:
    bool AskYesNo(const wxString& message, const wxString& caption) override
    {
        wxLogMessage("%s: %s (answered No)", caption, message);
        // Answering No ends any retry question at once; AX_OpenLockedFile, for one, then fails
        // with the lock error instead of waiting.
        return false;
    }
    void Tell(const wxString& message, const wxString& caption, Icon) override
    {
        wxLogMessage("%s: %s", caption, message);
    }
};

LoggingPrompt g_defaultPrompt;
// Get falls back to g_defaultPrompt whenever the installed pointer is null, because AX_Hook counts
// a null pointer as not installed.
AX_Hook<AX_Prompt*> g_prompt(&g_defaultPrompt);

} // namespace

AX_Prompt& AX_GetPrompt()
{
    return *g_prompt.Get();
}

AX_Prompt* AX_SetPrompt(AX_Prompt* prompt)
{
    // While only the default was in use, the previous pointer returned is null, so passing it
    // back, as AX_ScopedPrompt does, restores the default.
    return g_prompt.Install(prompt);
}

void AX_TellProblem(const wxString& message)
{
    AX_GetPrompt().Tell(message, "Problem", AX_Prompt::Icon::Warning);
}
