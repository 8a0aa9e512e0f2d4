// AX_GatheringPrompt: messages kept for one report, questions passed on.
#include "diagram/manager/GatheringPrompt.h"

bool AX_GatheringPrompt::AskYesNo(const wxString& message, const wxString& caption)
{
    // Questions are not kept: they go straight to the given prompt.
    return m_asks.AskYesNo(message, caption);
}

void AX_GatheringPrompt::Tell(const wxString& message, const wxString& caption, Icon icon)
{
    // Only recorded; nothing is shown until PassOn.
    m_told.push_back({message, caption, icon});
}

bool AX_GatheringPrompt::Hold(const std::function<bool()>& act)
{
    // The scope lasts only while act runs, so messages told after Hold returns are shown as usual.
    const AX_ScopedPrompt scope(*this);
    return act();
}

void AX_GatheringPrompt::PassOn()
{
    std::vector<Told> told;
    // Swapping empties m_told before the loop, so each kept message is told once and a second
    // PassOn tells nothing.
    told.swap(m_told);
    for (const Told& each : told)
        m_asks.Tell(each.message, each.caption, each.icon);
}

bool AX_GatheringPrompt::AskText(const wxString& message, const wxString& caption, wxString& answer)
{
    return m_asks.AskText(message, caption, answer);
}

// The documents' questions are put as they would be without this prompt.
AX_SaveAnswer AX_GatheringPrompt::AskYesNoCancel(const wxString& message, const wxString& caption)
{
    // The free function asks the installed prompt, so installing m_asks for the call sends the
    // question there instead of back to this prompt.
    const AX_ScopedPrompt asks(m_asks);
    return AX_AskYesNoCancel(message, caption);
}

wxString AX_GatheringPrompt::AskSaveFileName(const AX_SaveFileRequest& request)
{
    const AX_ScopedPrompt asks(m_asks);
    return AX_AskSaveFileName(request);
}

int AX_GatheringPrompt::AskSingleChoice(const wxString& message, const wxString& caption, const wxArrayString& choices)
{
    const AX_ScopedPrompt asks(m_asks);
    return AX_AskSingleChoice(message, caption, choices);
}

wxString AX_GatheringPrompt::AskOpenFileName(const AX_SaveFileRequest& request)
{
    const AX_ScopedPrompt asks(m_asks);
    return AX_AskOpenFileName(request);
}

wxString AX_GatheringPrompt::Problems() const
{
    wxString problems;
    for (const Told& told : m_told)
        if (told.caption != "Exported")
            problems += told.message + "\n";
    return problems;
}
