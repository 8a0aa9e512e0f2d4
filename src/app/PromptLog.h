// The program's log target: what the toolkit or the program logs reaches the user through the prompt.
#pragma once

#include <wx/log.h>
#include <wx/string.h>

#include <vector>

// Errors, warnings and messages are gathered and told together through the
// prompt in use when the log is flushed (the toolkit flushes it when it is
// idle): the toolkit's own log box never shows. What is logged while the
// prompt tells goes to the standard error output, as do the status, detail
// and debugging levels.
class AX_PromptLog : public wxLog
{
public:
    void Flush() override;

protected:
    void DoLogRecord(wxLogLevel level, const wxString& text, const wxLogRecordInfo& info) override;

private:
    std::vector<wxString> m_texts;
    wxLogLevel m_gravest = wxLOG_Message;
    bool m_telling = false;
};
