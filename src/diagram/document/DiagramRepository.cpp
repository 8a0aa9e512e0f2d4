// AX_Diagram: bringing the element shapes back in step with the repository, and the default names of new elements.
#include "diagram/document/Diagram.h"

#include "diagram/document/DiagramDocument.h"
#include "shapelib/canvas/CanvasDC.h"

#include "model/repository/ElementRepository.h"
#include "model/support/Prompt.h"
#include "shapes/ElementKindTable.h"
#include "shapes/element/ElementShape.h"
#include "shapes/sequence/ObjectShape.h"
#include "shapes/sequence/SequenceContext.h"

#include <memory>
#include <utility>

namespace
{
bool SameData(const AX_ElementData& a, const AX_ElementData& b)
{
    return a.elementId == b.elementId && a.kindCode == b.kindCode && a.stereotype == b.stereotype &&
           a.elementName == b.elementName && a.location == b.location && a.cardinality == b.cardinality &&
           a.isAbstract == b.isAbstract && a.isActive == b.isActive && a.isParametrized == b.isParametrized &&
           a.taggedValues == b.taggedValues && a.attributesText == b.attributesText &&
           a.operationsText == b.operationsText && a.extraData == b.extraData && a.documentation == b.documentation &&
           a.parameters == b.parameters;
}

// Whether target takes the shared shape: every shared shape without a
// target, else those of the target's element.
bool IsTaken(const AX_ElementShape& shape, const AX_ElementShape* target)
{
    return !target || target->GetElementId() == shape.GetElementId();
}

// An object shows the current name of its class ("###" when the class cannot
// be read); true when the name changed.
bool RefreshClassName(AX_ObjectShape& object, const AX_ElementShape* target, AX_ElementRepository::ReadRun& reads)
{
    const int32_t classId = object.GetClassElementId();
    if (classId == 0 || (target && target->GetElementId() != classId))
        return false;
    AX_ElementShape loaded;
    loaded.Element().elementId = classId;
    const wxString name = reads.LoadElement(&loaded) ? loaded.GetElementName() : wxString("###");
    if (name == object.GetClassName())
        return false;
    object.SetClassName(name);
    return true;
}
} // namespace

void AX_Diagram::UpdateFromRepository(AX_ElementShape* target)
{
    auto repository = AX_NewElementRepository(GetRepositoryPath());
    // Told once, and only when a shape needs the repository. A missing or
    // locked file is the loads' to meet: their failure marks the shapes.
    bool unreachable = !repository;
    bool told = false;
    wxString package;
    GetPackagePath(package);
    // Laid out once the walk is over, on one dc.
    oglShapeList changed;
    bool unreadable = false;
    // The loads below are one read of the repository, with its files opened once.
    std::unique_ptr<AX_ElementRepository::ReadRun> reads;
    if (!unreachable)
        reads = std::make_unique<AX_ElementRepository::ReadRun>(*repository);
    for (wxShape* shape : m_shapeList)
    {
        auto* element = dynamic_cast<AX_ElementShape*>(shape);
        if (!element)
            continue;
        const AX_ElementData before = element->GetElementData();
        const bool wasReached = element->IsInRepository();
        bool renamed = false;
        if (!element->IsShared())
        {
            element->SetLocation(package);
            if (auto* object = dynamic_cast<AX_ObjectShape*>(element); object && reads)
                renamed = RefreshClassName(*object, target, *reads);
        }
        else if (IsTaken(*element, target))
        {
            element->SetInRepository(false);
            if (unreachable && !std::exchange(told, true))
                AX_TellProblem("Cannot access element repository.");
            // A missing element marks only its own shape; a repository that
            // cannot be read any more stops the loading for this pass.
            if (!unreachable && !unreadable && !reads->LoadElement(element))
                unreadable = !repository->Exists();
        }
        if (renamed || !SameData(before, element->GetElementData()) || wasReached != element->IsInRepository())
            changed.push_back(shape);
    }
    reads.reset();
    if (m_diagramCanvas && !changed.empty())
    {
        // Each object's row is arranged once, after every shape moved.
        const AX_ObjectRowBatch rows(dynamic_cast<AX_SequenceContext*>(this));
        oglCanvasDC prepared(m_diagramCanvas);
        for (wxShape* shape : changed)
        {
            shape->UpdateTexts(prepared.Get());
            shape->Move(prepared.Get(), shape->GetX(), shape->GetY(), false);
            shape->UpdateTexts(prepared.Get());
            shape->Move(prepared.Get(), shape->GetX(), shape->GetY(), false);
        }
    }
    if (document)
        document->UpdateAllViews();
}

wxString& AX_Diagram::MakeNewElementName(wxString& name, const wxString& package, int32_t kind, bool fromRepository)
{
    long count = 0;
    if (fromRepository)
    {
        // A missing or locked repository is the listing's to report: the
        // lock's retry question, then the failed access.
        auto repository = AX_NewElementRepository(GetRepositoryPath());
        if (!repository)
        {
            AX_TellProblem("Cannot access element repository.");
            return name = "ERR";
        }
        AX_ElementList list;
        if (!repository->GetElementList(kind, package, list))
        {
            AX_TellProblem("Accessing repository failed.");
            return name = "ERR";
        }
        count = static_cast<long>(list.size());
    }
    else
    {
        for (wxShape* shape : m_shapeList)
        {
            const auto* element = dynamic_cast<AX_ElementShape*>(shape);
            if (element && element->GetKindCode() == kind && element->GetLocation() == package)
                ++count;
        }
    }
    name = wxString(fromRepository ? "_" : "") + "New" + AX_GetElementKindName(kind) + wxString::Format("%ld", count);
    return name;
}
