// AX_CommandState's swap steps: the shape takes the state of its stored copy, which keeps the old one.
#include "diagram/command/CommandState.h"

#include "diagram/command/ElementSync.h"
#include "diagram/document/DiagramDocument.h"

#include "shapelib/line/LineShape.h"

#include <memory>

void AX_CommandState::Swap(wxDC& dc)
{
    if (!canvasShape || !savedShape)
        return;
    wxShape& shape = *canvasShape;
    const bool wasSelected = shape.Selected();
    if (wasSelected)
        shape.Select(false, &dc);
    shape.OnDoReplace(savedShape->GetX(), savedShape->GetY());
    if (kind == AX_StepSize || kind == AX_StepLineOrder || kind == AX_StepLineAttachment)
        shape.RefreshOnCanvas();
    std::unique_ptr<wxShape> oldState(shape.CreateNewCopy());
    if (!oldState)
        return;
    savedShape->CopyWithHandler(shape);
    savedShape->SetCanvas(nullptr);
    savedShape = std::move(oldState);
    // Both directions save, once the swap is done: undoing an edit writes the
    // old element back, and the refresh that follows the save re-reads the
    // shape in place, so it must already hold what was saved.
    if (kind == AX_StepEditProperties)
        AX_SaveEditedElement(*document, shape);
    // A changed shape marks the document modified, also when the aftercare
    // stops early.
    changed = true;
    if (AfterSwap(dc) && wasSelected)
        shape.Select(true, &dc);
}

bool AX_CommandState::AfterSwap(wxDC& dc)
{
    wxShape& shape = *canvasShape;
    switch (kind)
    {
    case AX_StepEditProperties:
    case AX_StepMove:
    case 8:
    case 15:
        shape.UpdateTexts(dc);
        shape.Move(dc, shape.GetX(), shape.GetY(), false);
        shape.UpdateTexts(dc);
        break;
    case AX_StepSize:
    {
        double w = 0, h = 0;
        shape.GetBoundingBoxMax(&w, &h);
        shape.SetSize(w, h, true);
        shape.Move(dc, shape.GetX(), shape.GetY(), false);
        shape.Show(true);
        shape.GetEventHandler()->OnEndSize(w, h);
        break;
    }
    case AX_StepLineOrder: shape.MoveLinks(dc); break;
    case AX_StepLineAttachment:
    {
        auto* line = dynamic_cast<wxLineShape*>(&shape);
        if (!line || !line->GetFrom() || !line->GetTo())
            return false;
        line->GetFrom()->MoveLinks(dc);
        line->GetTo()->MoveLinks(dc);
        break;
    }
    default: break;
    }
    shape.RefreshOnCanvas();
    return true;
}
