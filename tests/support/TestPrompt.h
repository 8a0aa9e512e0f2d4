// A prompt for tests: answers every yes/no question one way and records every text it is shown.
#pragma once

#include "model/support/Prompt.h"

#include <wx/string.h>

#include <vector>

// Install it for a scope with AX_ScopedPrompt.
class TestPrompt : public AX_Prompt
{
public:
    explicit TestPrompt(bool answer = false) : m_answer(answer) {}

    bool AskYesNo(const wxString& message, const wxString& caption) override
    {
        questions.push_back(message);
        captions.push_back(caption);
        return m_answer;
    }
    void Tell(const wxString& message, const wxString& caption, Icon) override
    {
        messages.push_back(message);
        captions.push_back(caption);
        told.push_back(caption + ": " + message);
    }

    std::vector<wxString> questions; // every yes/no question, in order
    std::vector<wxString> messages;  // every message told, in order
    std::vector<wxString> told;      // every message told as "caption: message", in order
    std::vector<wxString> captions;  // the caption of each question and message, in order

private:
    bool m_answer;
};
