// AX_SequenceContext: what the sequence shapes ask of the sequence diagram that holds them.
#pragma once

#include <cstdint>

class AX_MessageCutBatch;
class AX_ObjectRowBatch;
class wxShapeCanvas;

// Implemented by the program's sequence diagram (a higher library). It also
// carries the batches of the edit under way: a command (or a refresh) owns
// them and lends them to the diagram it changes for as long as they live, so
// the shapes that the edit changes find them through their canvas.
class AX_SequenceContext
{
public:
    virtual ~AX_SequenceContext() = default;
    // Whether messages keep activation bars on the lifelines.
    virtual bool GetUseFocs() const = 0;
    // The common length of the diagram's lifelines.
    virtual int32_t GetObjectRowLevel() const = 0;
    virtual void SetObjectRowLevel(int32_t level) = 0;

    // The batches lent by the edit under way; null when none.
    AX_ObjectRowBatch* GetRowBatch() const { return m_rowBatch; }
    AX_MessageCutBatch* GetMessageCuts() const { return m_messageCuts; }
    // Set while the row is arranged: the objects it moves do not arrange it again.
    bool IsArranging() const { return m_arranging; }
    void SetArranging(bool arranging) { m_arranging = arranging; }

private:
    friend class AX_ObjectRowBatch;
    friend class AX_MessageCutBatch;
    AX_ObjectRowBatch* m_rowBatch = nullptr;
    AX_MessageCutBatch* m_messageCuts = nullptr;
    bool m_arranging = false;
};

// The context of the canvas's diagram; null when the canvas is null or shows
// no sequence diagram.
AX_SequenceContext* AX_GetSequenceContext(wxShapeCanvas* canvas);

// Whether the canvas's sequence diagram keeps activation bars. Any other
// canvas tells the user "Cannot determine FOC usage." and answers false.
bool AX_UsesFocusOfControl(wxShapeCanvas* canvas);
