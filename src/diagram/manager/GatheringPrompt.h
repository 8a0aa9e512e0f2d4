// AX_GatheringPrompt: keeps the messages of a run of commands to report them together.
#pragma once

#include "diagram/document/DocumentPrompt.h"
#include "model/support/Prompt.h"

#include <functional>
#include <vector>

// Installed (with AX_ScopedPrompt) around commands whose messages belong in
// one report: messages are kept instead of shown, questions (the documents'
// too) still go to the prompt given, which must outlive this one.
class AX_GatheringPrompt : public AX_Prompt, public AX_DocumentPrompt
{
public:
    explicit AX_GatheringPrompt(AX_Prompt& asks) : m_asks(asks) {}

    bool AskYesNo(const wxString& message, const wxString& caption) override;
    void Tell(const wxString& message, const wxString& caption, Icon icon) override;
    bool AskText(const wxString& message, const wxString& caption, wxString& answer) override;
    AX_SaveAnswer AskYesNoCancel(const wxString& message, const wxString& caption) override;
    wxString AskSaveFileName(const AX_SaveFileRequest& request) override;
    int AskSingleChoice(const wxString& message, const wxString& caption, const wxArrayString& choices) override;
    wxString AskOpenFileName(const AX_SaveFileRequest& request) override;

    void Clear() { m_told.clear(); }
    // Runs act with this prompt installed; act's result.
    bool Hold(const std::function<bool()>& act);
    // Tells the prompt given what was kept since the last Clear, in order,
    // and forgets it.
    void PassOn();
    // What was told since the last Clear, one message a line, leaving out
    // successes ("Exported").
    wxString Problems() const;

private:
    struct Told
    {
        wxString message;
        wxString caption;
        Icon icon;
    };

    AX_Prompt& m_asks;
    std::vector<Told> m_told;
};
