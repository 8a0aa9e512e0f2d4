// AX_GatheringPrompt: keeps the messages of a run of commands to report them together.
#pragma once

#include "model/support/Prompt.h"

#include <vector>

// Installed (with AX_ScopedPrompt) around commands whose messages belong in
// one report: messages are kept instead of shown, questions still go to the
// prompt given, which must outlive this one.
class AX_GatheringPrompt : public AX_Prompt
{
public:
    explicit AX_GatheringPrompt(AX_Prompt& asks) : m_asks(asks) {}

    bool AskYesNo(const wxString& message, const wxString& caption) override;
    void Tell(const wxString& message, const wxString& caption, Icon icon) override;
    bool AskText(const wxString& message, const wxString& caption, wxString& answer) override;

    void Clear() { m_told.clear(); }
    // What was told since the last Clear, one message a line, leaving out
    // successes ("Exported").
    wxString Problems() const;

private:
    struct Told
    {
        wxString message;
        wxString caption;
    };

    AX_Prompt& m_asks;
    std::vector<Told> m_told;
};
