// AX_GatheringPrompt: messages kept for one report, questions passed on.
#include "diagram/manager/GatheringPrompt.h"

bool AX_GatheringPrompt::AskYesNo(const wxString& message, const wxString& caption)
{
    return m_asks.AskYesNo(message, caption);
}

void AX_GatheringPrompt::Tell(const wxString& message, const wxString& caption, Icon)
{
    m_told.push_back({message, caption});
}

bool AX_GatheringPrompt::AskText(const wxString& message, const wxString& caption, wxString& answer)
{
    return m_asks.AskText(message, caption, answer);
}

wxString AX_GatheringPrompt::Problems() const
{
    wxString problems;
    for (const Told& told : m_told)
        if (told.caption != "Exported")
            problems += told.message + "\n";
    return problems;
}
