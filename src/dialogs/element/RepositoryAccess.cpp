// The "rep" button of the element pages: picking a repository element and loading it into the shape.
#include "dialogs/element/RepositoryAccess.h"

#include "diagram/document/Diagram.h"
#include "diagram/view/DiagramView.h"
#include "model/repository/ElementRepository.h"
#include "model/support/Prompt.h"
#include "shapes/element/ElementShape.h"

// Binds a shape to a repository element. It first rules out a null or unshared shape and a null
// diagram, then makes a repository object for the diagram's path and lets the user pick an element
// of the given kind. The pick's id, name and location are copied into the shape's data before the
// rest of the element is loaded. Only a completed pick returns true.
bool AX_RepositoryAccess::BindToPickedElement(wxWindow* parent, AX_Diagram* diagram, AX_ElementShape* shape,
                                              int32_t kind)
{
    if (!shape)
        return false;
    if (!shape->IsShared())
    {
        AX_GetPrompt().Tell("Element must be shared to access repository", "Information", AX_Prompt::Icon::Information);
        return false;
    }
    if (!diagram)
        return false;
    std::unique_ptr<AX_ElementRepository> repository = AX_NewElementRepository(diagram->GetRepositoryPath());
    // A missing or locked repository is the listing's to report.
    if (!repository)
    {
        shape->SetInRepository(false);
        AX_TellProblem("Cannot access element repository.");
        return false;
    }
    AX_ElementListItem item;
    if (!AX_SelectElementFromRepository(parent, repository.get(), kind, item))
        return false;
    AX_ElementData& element = shape->Element();
    element.elementId = item.elementId;
    // The picked name and location come as bytes and are turned into text before they are stored.
    element.elementName = AX_TextFromBytes(item.name);
    element.location = AX_TextFromBytes(item.location);
    if (!repository->LoadElement(shape))
        AX_TellProblem("Loading from repository failed.");
    return true;
}
