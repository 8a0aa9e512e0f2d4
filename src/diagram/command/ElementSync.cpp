// The repository work of the command steps for shared element shapes, and the refresh of every open diagram.
#include "diagram/command/ElementSync.h"

#include "diagram/document/Diagram.h"
#include "diagram/document/DiagramDocument.h"

#include "model/repository/ElementRepository.h"
#include "model/support/Prompt.h"
#include "shapes/element/ElementShape.h"

#include <memory>

namespace
{
// The shape as a shared element shape; null for every other shape.
AX_ElementShape* SharedElement(wxShape& shape)
{
    auto* element = dynamic_cast<AX_ElementShape*>(&shape);
    return element && element->IsShared() ? element : nullptr;
}

// The repository of the document's diagram. Null, with the element marked as
// missing and the user told, when no repository object can be made. Missing
// or locked files are left to the operation, which asks through the lock's
// retry question and fails with its own message.
std::unique_ptr<AX_ElementRepository> ReachRepository(AX_DiagramDocument& document, AX_ElementShape& element)
{
    auto repository = AX_NewElementRepository(document.GetAXDiagram()->GetRepositoryPath());
    if (repository)
        return repository;
    element.SetInRepository(false);
    AX_TellProblem("Cannot access element repository.");
    return nullptr;
}
// Stores the element and brings the other diagrams' copies in step. A failed
// save changed nothing the others could read, and is told once.
void StoreAndRefresh(AX_DiagramDocument& document, AX_ElementRepository& repository, AX_ElementShape& element)
{
    if (!repository.SaveElement(&element))
    {
        AX_TellProblem("Repository save failed.");
        return;
    }
    AX_RefreshDiagrams(document.GetDocumentManager(), &element);
}
} // namespace

void AX_BringElementIn(AX_DiagramDocument& document, wxShape& shape)
{
    AX_ElementShape* element = SharedElement(shape);
    if (!element)
        return;
    auto repository = ReachRepository(document, *element);
    if (!repository)
        return;
    // A stored element is read back, never stored twice (a redo after an
    // undo finds it by its id); a failed read marks the shape as missing.
    if (element->GetElementId() != 0)
    {
        if (!repository->LoadElement(element))
            AX_TellProblem("Repository load failed.");
        return;
    }
    StoreAndRefresh(document, *repository, *element);
}

void AX_CheckElementOnCut(AX_DiagramDocument& document, wxShape& shape)
{
    AX_ElementShape* element = SharedElement(shape);
    if (!element)
        return;
    // Only a look whether the repository is there: a cut touches no element.
    auto repository = AX_NewElementRepository(document.GetAXDiagram()->GetRepositoryPath());
    if (repository && repository->Exists())
        return;
    element->SetInRepository(false);
    AX_TellProblem("Cannot access element repository.");
}

void AX_SaveEditedElement(AX_DiagramDocument& document, wxShape& copy)
{
    AX_ElementShape* element = SharedElement(copy);
    if (!element)
        return;
    auto repository = ReachRepository(document, *element);
    if (!repository)
        return;
    StoreAndRefresh(document, *repository, *element);
}

void AX_RefreshDiagrams(wxDocManager* manager, AX_ElementShape* shape)
{
    if (!manager)
        return;
    for (wxDocument* document : manager->GetDocumentsVector())
    {
        auto* diagramDocument = dynamic_cast<AX_DiagramDocument*>(document);
        AX_Diagram* diagram = diagramDocument ? diagramDocument->GetAXDiagram() : nullptr;
        if (!diagram)
            continue;
        // Lays out the shapes that changed and repaints.
        diagram->UpdateFromRepository(shape);
    }
}
