// AX_CommandProcessor: a diagram's command history, which knows whether it stands at the point of the last save.
#pragma once

#include <wx/cmdproc.h>

#include <cstdint>
#include <functional>

// The toolkit's own processor forgets the saved point when the steps after
// it are cut off or the history is cleared, and then calls a history undone
// back to the saved state changed, or one undone past it unchanged. This one
// numbers the steps: the saved point is a step number, lost only when a new
// command cuts off the redo steps that led to it, or when the history is
// cleared elsewhere than at it.
class AX_CommandProcessor : public wxCommandProcessor
{
public:
    // moved runs after every command stored and every step undone or redone.
    AX_CommandProcessor(int maxCommands, std::function<void()> moved);

    bool Submit(wxCommand* command, bool storeIt = true) override;
    void Store(wxCommand* command) override;
    bool Undo() override;
    bool Redo() override;
    void ClearCommands() override;
    // False only while the history stands at its saved point.
    bool IsDirty() const override;
    // The present step becomes the saved point.
    void MarkSaved();

private:
    // Tells the owner, when it asked, that the history moved.
    void Moved() const;

    std::function<void()> m_moved;
    int64_t m_step = 0;  // commands done and redone since the start, less those undone
    int64_t m_saved = 0; // the step of the last save
    bool m_savedReachable = true;
};
