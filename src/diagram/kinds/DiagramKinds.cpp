// The seven diagram kinds: their table, document templates and the swimlane output height.
#include "diagram/kinds/DiagramKinds.h"

#include "diagram/document/Diagram.h"
#include "diagram/kinds/KindDocuments.h"
#include "diagram/kinds/KindViews.h"
#include "diagram/manager/DocManager.h"

#include "shapes/OutputMode.h"

#include <wx/docview.h>

#include <algorithm>

namespace
{
struct KindRow
{
    int32_t kind;
    const char* title;
    wxClassInfo* documentClass;
    wxClassInfo* viewClass;
};

// In the order of the templates.
const std::vector<KindRow>& Kinds()
{
    // The static table is built on first use. Its order sets the order in which templates are
    // registered, and so the order of the choices SelectDocumentType offers.
    static const std::vector<KindRow> rows = {
        {AX_DiagramKindClass, "Class Diagram", CLASSINFO(AX_ClassDiagDocument), CLASSINFO(AX_ClassDiagView)},
        {AX_DiagramKindUseCase, "Use Case Diagram", CLASSINFO(AX_UseCaseDiagDocument), CLASSINFO(AX_UseCaseDiagView)},
        {AX_DiagramKindSequence, "Sequence Diagram", CLASSINFO(AX_SequenceDiagDocument),
         CLASSINFO(AX_SequenceDiagView)},
        {AX_DiagramKindPackage, "Package Diagram", CLASSINFO(AX_PackageDiagDocument), CLASSINFO(AX_PackageDiagView)},
        {AX_DiagramKindStatechart, "Statechart Diagram", CLASSINFO(AX_StateDiagDocument), CLASSINFO(AX_StateDiagView)},
        {AX_DiagramKindActivity, "Activity Diagram", CLASSINFO(AX_ActivityDiagDocument),
         CLASSINFO(AX_ActivityDiagView)},
        {AX_DiagramKindComponent, "Component Diagram", CLASSINFO(AX_ComponentDiagDocument),
         CLASSINFO(AX_ComponentDiagView)},
    };
    return rows;
}

// A linear search by kind code. It returns null for a kind that is not in the table, and the title
// function turns that into an empty string.
const KindRow* FindKind(int32_t kind)
{
    const auto& rows = Kinds();
    const auto found = std::find_if(rows.begin(), rows.end(), [kind](const KindRow& row) { return row.kind == kind; });
    return found == rows.end() ? nullptr : &*found;
}
} // namespace

wxString AX_GetDiagramKindTitle(int32_t kind)
{
    const KindRow* row = FindKind(kind);
    return row ? wxString(row->title) : wxString();
}

wxString AX_GetDiagramKindExtension(int32_t kind)
{
    // AX_GetDiagramFileExt gives ".tsc" for a class diagram, and Mid(1) drops the dot to leave
    // "tsc". An unknown kind gives an empty string, which stays empty.
    return AX_GetDiagramFileExt(kind).Mid(1);
}

std::vector<wxDocTemplate*> AX_RegisterDiagramTemplates(wxDocManager& manager)
{
    std::vector<wxDocTemplate*> templates;
    for (const KindRow& row : Kinds())
    {
        const wxString extension = AX_GetDiagramKindExtension(row.kind);
        // The title serves as description, document type name and view type name. The filter
        // "*.tsc" and the default extension both come from the kind. wxDocTemplate registers
        // itself with the manager passed in, which then owns it.
        templates.push_back(new wxDocTemplate(&manager, row.title, "*." + extension, wxString(), extension, row.title,
                                              row.title, row.documentClass, row.viewClass, wxTEMPLATE_VISIBLE));
    }
    return templates;
}

// Each shape's bottom is taken as its Y plus its bounding-box height, and swimlanes are skipped.
// With the floor of 200 the result is never below 240. For example, a shape at Y 300 with height
// 80 reaches 380, which gives 420.
void AX_ComputeSwimlaneOutputHeight(wxDiagram& diagram)
{
    // This is null when no class is registered under that name, and then no shape is skipped.
    const wxClassInfo* swimlane = wxClassInfo::FindClass("AX_SwimlaneShape");
    double height = 200.0;
    for (wxShape* shape : diagram.GetShapeList())
    {
        if (swimlane && shape->IsKindOf(swimlane))
            continue;
        double width = 0.0, shapeHeight = 0.0;
        shape->GetBoundingBoxMax(&width, &shapeHeight);
        height = std::max(height, shape->GetY() + shapeHeight);
    }
    AX_SwimlaneOutputHeight = height + 40.0;
}
