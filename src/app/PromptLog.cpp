// The program's log target: what the toolkit or the program logs reaches the user through the prompt.
#include "app/PromptLog.h"

#include "model/support/Prompt.h"

#include <algorithm>
#include <cstdio>
#include <utility>

void AX_PromptLog::DoLogRecord(wxLogLevel level, const wxString& text, const wxLogRecordInfo&)
{
    if (level > wxLOG_Message || m_telling)
    {
        std::fprintf(stderr, "Tessaron: %s\n", static_cast<const char*>(text.utf8_str()));
        return;
    }
    // The toolkit repeats a failure at each step that meets it.
    if (m_texts.empty() || m_texts.back() != text)
        m_texts.push_back(text);
    m_gravest = std::min(m_gravest, level);
}

void AX_PromptLog::Flush()
{
    wxLog::Flush();
    if (m_texts.empty() || m_telling)
        return;
    wxString message;
    for (const wxString& text : std::exchange(m_texts, {}))
        message << (message.empty() ? "" : "\n") << text;
    const AX_Prompt::Icon icon = m_gravest <= wxLOG_Error     ? AX_Prompt::Icon::Error
                                 : m_gravest == wxLOG_Warning ? AX_Prompt::Icon::Warning
                                                              : AX_Prompt::Icon::Information;
    m_gravest = wxLOG_Message;
    m_telling = true;
    AX_GetPrompt().Tell(message, "Problem", icon);
    m_telling = false;
}
