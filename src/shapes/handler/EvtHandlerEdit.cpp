// The shape event handler's property edit and element assignment, each one "Edit properties" command.
#include "shapes/handler/EvtHandler.h"

#include "shapes/PropertyEditor.h"
#include "shapes/element/ElementShape.h"
#include "shapes/handler/ShapeEditSink.h"
#include "shapes/sequence/LifeLineShape.h"
#include "shapes/sequence/ObjectShape.h"

#include "model/repository/ElementRepository.h"
#include "model/support/Prompt.h"
#include "shapelib/canvas/ShapeCanvas.h"

#include <memory>

namespace
{
AX_ElementShape* SharedElement(wxShape* shape)
{
    auto* element = dynamic_cast<AX_ElementShape*>(shape);
    return element && element->IsShared() ? element : nullptr;
}

// The repository of the canvas's program diagram, when it can be reached;
// null otherwise (also without such a diagram).
std::unique_ptr<AX_ElementRepository> ReachRepository(wxShapeCanvas& canvas)
{
    wxString path;
    if (!AX_GetShapeEditSink().GetRepositoryPath(canvas, path))
        return nullptr;
    // A missing or locked repository is the load's to report.
    return AX_NewElementRepository(path);
}

bool SubmitEdit(wxShapeCanvas& canvas, std::unique_ptr<wxShape> clone, wxShape& shape)
{
    AX_LineCommand command{"Edit properties", {}, {}};
    command.steps.push_back({AX_StepEditProperties, std::move(clone), &shape});
    return AX_GetLineEditSink().Submit(canvas, std::move(command));
}

// After a confirmed dialog that picked another element for a shared shape:
// the canvas shape's unnamed element ("_" name) is deleted and the picked
// element read into the clone.
void AdoptPickedElement(AX_ElementRepository& repository, AX_ElementShape& shape, AX_ElementShape& clone)
{
    if (shape.GetElementName().StartsWith("_") && !repository.DeleteElement(&shape))
        AX_TellProblem("Deleting old element failed.");
    if (clone.IsShared() && !repository.LoadElement(&clone))
        AX_TellProblem("Cannot load element from repository.");
}
} // namespace

bool AX_EvtHandler::EditProperties()
{
    wxShapeCanvas* canvas = Canvas();
    if (!canvas)
        return false;
    // A lifeline stands for its object.
    wxShape* edited = GetShape();
    if (auto* lifeline = dynamic_cast<AX_LifeLineShape*>(edited); lifeline && lifeline->GetOwner())
        edited = lifeline->GetOwner();
    wxShape& shape = *edited;
    std::unique_ptr<wxShape> clone(shape.CreateNewCopy(true, true));
    if (!clone)
        return false;
    std::unique_ptr<AX_ElementRepository> repository;
    if (AX_ElementShape* element = SharedElement(clone.get()))
    {
        repository = ReachRepository(*canvas);
        if (!repository)
        {
            element->SetInRepository(false);
            AX_TellProblem("Cannot access element repository.");
        }
        else if (!repository->LoadElement(element))
            AX_TellProblem("Loading from repository failed.");
    }
    if (!AX_PropertyEditor().ShowShapeDialog(clone.get(), canvas->GetDiagram()))
        return false;
    auto* element = dynamic_cast<AX_ElementShape*>(clone.get());
    AX_ElementShape* original = SharedElement(&shape);
    if (element && original && repository && element->GetElementId() != original->GetElementId())
        AdoptPickedElement(*repository, *original, *element);
    repository.reset();
    return SubmitEdit(*canvas, std::move(clone), shape);
}

bool AX_EvtHandler::AssignElement(int32_t elementId)
{
    wxShapeCanvas* canvas = Canvas();
    if (!canvas)
        return false;
    wxShape& shape = *GetShape();
    std::unique_ptr<wxShape> clone(shape.CreateNewCopy(true, true));
    AX_ElementShape* element = SharedElement(clone.get());
    if (!element)
        return clone && SubmitEdit(*canvas, std::move(clone), shape);
    std::unique_ptr<AX_ElementRepository> repository = ReachRepository(*canvas);
    if (!repository)
    {
        AX_TellProblem("Cannot access element repository.");
        return false;
    }
    element->Element().elementId = elementId;
    if (!repository->LoadElement(element))
    {
        AX_TellProblem("Loading from repository failed.");
        return false;
    }
    repository.reset();
    return SubmitEdit(*canvas, std::move(clone), shape);
}
