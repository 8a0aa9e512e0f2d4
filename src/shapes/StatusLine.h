// The main frame's status line as the shapes reach it, and a hold that shows only the last of many texts.
#pragma once

#include <wx/string.h>

#include <functional>
#include <map>

// Shows text in a field of the status line (0 messages, 1 mouse position, 2
// repository). Nothing happens until the application installs its sink.
void AX_SetStatusText(const wxString& text, int field = 0);
// Installs the sink (an empty function removes it); returns the previous one.
using AX_StatusSink = std::function<void(const wxString& text, int field)>;
AX_StatusSink AX_SetStatusSink(AX_StatusSink sink);

// While it lives, the texts written to the status line are held back; at its
// end the last one of each field is shown, once, also when an exception
// ends it. The status line draws a new text at once, so a change of many
// shapes that each tell something (selecting all of them) draws it once
// rather than once for each shape, and ends showing what it showed before.
// A hold inside another passes its texts on to the outer one. No sink may be
// installed while a hold lives: its end puts back the sink it found.
class AX_StatusTextHold
{
public:
    AX_StatusTextHold();
    ~AX_StatusTextHold();
    AX_StatusTextHold(const AX_StatusTextHold&) = delete;
    AX_StatusTextHold& operator=(const AX_StatusTextHold&) = delete;

private:
    AX_StatusSink m_previous;
    std::map<int, wxString> m_held; // by field
};
