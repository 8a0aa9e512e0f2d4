// The seven diagram kinds: their table, Insert-menu tools, document templates and the swimlane output height.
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
    return AX_GetDiagramFileExt(kind).Mid(1);
}

const std::vector<AX_InsertItem>& AX_GetInsertItems(int32_t kind)
{
    static const std::vector<AX_InsertItem> none;
    static const std::vector<AX_InsertItem> items[] = {
        {{128, 204}, {129, 205}, {130, 206}, {122, 207}, {123, 208}, {126, 209}, {127, 210}},
        {{120, 204}, {121, 205}, {122, 206}, {123, 207}, {124, 208}, {125, 209}, {126, 210}, {127, 211}},
        {{131, 204}, {132, 205}, {133, 206}, {134, 207}},
        {{135, 204}, {121, 205}, {122, 206}, {127, 207}},
        {{138, 204}, {139, 206}, {140, 207}, {141, 205}, {142, 208}},
        {{145, 204},
         {138, 205},
         {139, 206},
         {142, 207},
         {146, 208},
         {147, 209},
         {148, 210},
         {131, 211},
         {149, 212},
         {150, 213}},
        {{144, 204}, {121, 205}, {122, 206}, {127, 207}},
    };
    if (kind < AX_DiagramKindUseCase || kind > AX_DiagramKindComponent)
        return none;
    return items[kind - 1];
}

int32_t AX_FindInsertTool(int32_t kind, int menuId)
{
    for (const AX_InsertItem& item : AX_GetInsertItems(kind))
    {
        if (item.menuId == menuId)
            return item.toolId;
    }
    return -1;
}

std::vector<wxDocTemplate*> AX_RegisterDiagramTemplates(wxDocManager& manager)
{
    std::vector<wxDocTemplate*> templates;
    for (const KindRow& row : Kinds())
    {
        const wxString extension = AX_GetDiagramKindExtension(row.kind);
        templates.push_back(new wxDocTemplate(&manager, row.title, "*." + extension, wxString(), extension, row.title,
                                              row.title, row.documentClass, row.viewClass, wxTEMPLATE_VISIBLE));
    }
    return templates;
}

void AX_ComputeSwimlaneOutputHeight(wxDiagram& diagram)
{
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
