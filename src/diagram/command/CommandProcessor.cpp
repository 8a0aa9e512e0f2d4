// AX_CommandProcessor: numbered steps, so that undo and redo find the state of the last save.
#include "diagram/command/CommandProcessor.h"

#include <utility>

AX_CommandProcessor::AX_CommandProcessor(int maxCommands, std::function<void()> moved)
    : wxCommandProcessor(maxCommands), m_moved(std::move(moved))
{}

bool AX_CommandProcessor::Submit(wxCommand* command, bool storeIt)
{
    // A command done and not kept changes the diagram where no undo reaches.
    const bool done = wxCommandProcessor::Submit(command, storeIt);
    if (done && !storeIt)
        m_savedReachable = false;
    return done;
}

void AX_CommandProcessor::Store(wxCommand* command)
{
    // The redo steps cut off here may be the way back to the save.
    if (m_saved > m_step)
        m_savedReachable = false;
    wxCommandProcessor::Store(command);
    ++m_step;
    Moved();
}

bool AX_CommandProcessor::Undo()
{
    if (!wxCommandProcessor::Undo())
        return false;
    --m_step;
    Moved();
    return true;
}

bool AX_CommandProcessor::Redo()
{
    if (!wxCommandProcessor::Redo())
        return false;
    ++m_step;
    Moved();
    return true;
}

void AX_CommandProcessor::ClearCommands()
{
    wxCommandProcessor::ClearCommands();
    m_savedReachable = m_savedReachable && m_step == m_saved;
    m_step = 0;
    m_saved = 0;
}

bool AX_CommandProcessor::IsDirty() const
{
    return !m_savedReachable || m_step != m_saved;
}

void AX_CommandProcessor::MarkSaved()
{
    MarkAsSaved();
    m_saved = m_step;
    m_savedReachable = true;
}

void AX_CommandProcessor::Moved() const
{
    if (m_moved)
        m_moved();
}
