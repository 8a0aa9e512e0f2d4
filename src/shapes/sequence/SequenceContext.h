// AX_SequenceContext: what the sequence shapes ask of the sequence diagram that holds them.
#pragma once

#include <cstdint>

class wxShapeCanvas;

// Implemented by the program's sequence diagram (a higher library).
class AX_SequenceContext
{
public:
    virtual ~AX_SequenceContext() = default;
    // Whether messages keep activation bars on the lifelines.
    virtual bool GetUseFocs() const = 0;
    // The common length of the diagram's lifelines.
    virtual int32_t GetObjectRowLevel() const = 0;
    virtual void SetObjectRowLevel(int32_t level) = 0;
};

// The context of the canvas's diagram; null when the canvas is null or shows
// no sequence diagram.
AX_SequenceContext* AX_GetSequenceContext(wxShapeCanvas* canvas);

// Whether the canvas's sequence diagram keeps activation bars. Any other
// canvas tells the user "Cannot determine FOC usage." and answers false.
bool AX_UsesFocusOfControl(wxShapeCanvas* canvas);
