// The sequence diagram's context as the sequence shapes find it through their canvas.
#include "shapes/sequence/SequenceContext.h"

#include "model/support/Prompt.h"
#include "shapelib/canvas/Diagram.h"
#include "shapelib/canvas/ShapeCanvas.h"

AX_SequenceContext* AX_GetSequenceContext(wxShapeCanvas* canvas)
{
    return canvas ? dynamic_cast<AX_SequenceContext*>(canvas->GetDiagram()) : nullptr;
}

bool AX_UsesFocusOfControl(wxShapeCanvas* canvas)
{
    if (const AX_SequenceContext* context = AX_GetSequenceContext(canvas))
        return context->GetUseFocs();
    AX_GetPrompt().Tell("Cannot determine FOC usage.", "Problem", AX_Prompt::Icon::Warning);
    return false;
}
