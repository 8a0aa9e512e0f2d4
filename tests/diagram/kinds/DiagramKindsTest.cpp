// The seven diagram kinds: templates, kind views with their frames and Insert menus, and the swimlane output height.
#include "DiagramTestSupport.h"

#include "diagram/kinds/DiagramKinds.h"
#include "diagram/kinds/KindDiagrams.h"
#include "diagram/kinds/KindDocuments.h"
#include "diagram/kinds/KindViews.h"
#include "diagram/shell/DiagramShell.h"

#include "model/settings/ConfigHandler.h"
#include "shapelib/canvas/ShapeCanvas.h"
#include "shapes/OutputMode.h"

#include <gtest/gtest.h>

#include <wx/frame.h>

namespace
{
// Makes a plain frame and canvas for every kind view, as the shell's child frames do.
class FrameShell : public AX_DiagramShell
{
public:
    FrameShell() : m_previous(AX_SetDiagramShell(this)) {}
    ~FrameShell() override { AX_SetDiagramShell(m_previous); }

    wxFrame* CreateDiagramFrame(int32_t kind, wxDocument*, wxView*, wxMenu*& editMenu) override
    {
        kinds.push_back(kind);
        editMenu = nullptr;
        return new wxFrame(nullptr, wxID_ANY, "Kind", wxDefaultPosition, wxSize(300, 200));
    }
    wxShapeCanvas* CreateDiagramCanvas(wxView*, wxFrame* frame) override { return new wxShapeCanvas(frame); }

    std::vector<int32_t> kinds;

private:
    AX_DiagramShell* m_previous;
};

struct InsertCase
{
    int32_t kind;
    int menuId;
    int32_t tool; // the palette's tool afterwards
};

const InsertCase kInserts[] = {
    {5, 138, 204},                // statechart: initial state
    {5, 140, 207},                // history state
    {1, 124, 200},                // use case diagrams have no aggregation: the pointer stays
    {1, 125, 200}, {2, 127, 211}, // class: realization
    {6, 150, 213},                // activity: swimlane
    {6, 138, 205},                // activity: initial state
    {6, 139, 206},                // activity: final state
    {3, 134, 207}, {7, 144, 204},
};
} // namespace

// One template per kind, in registration order, with the kind's title and
// extension; a new document of each makes its kind's diagram, view, frame
// and canvas.
TEST(DiagramKindsTest, TemplatesMakeEachKind)
{
    FrameShell shell;
    TempDir dir;
    wxDocManager manager;
    const auto templates = AX_RegisterDiagramTemplates(manager);
    ASSERT_EQ(templates.size(), 7u);
    const int32_t order[] = {2, 1, 3, 4, 5, 6, 7};
    const int gridStyle = AX_TheConfigHandler.gridStyle;
    AX_TheConfigHandler.gridStyle = 2; // leaves snapping as it is
    for (size_t i = 0; i < templates.size(); ++i)
    {
        const int32_t kind = order[i];
        SCOPED_TRACE(kind);
        const wxString extension = AX_GetDiagramKindExtension(kind);
        EXPECT_EQ(templates[i]->GetDescription(), AX_GetDiagramKindTitle(kind));
        EXPECT_EQ(templates[i]->GetFileFilter(), "*." + extension);
        EXPECT_EQ(templates[i]->GetDefaultExtension(), extension);
        auto* document = dynamic_cast<AX_DiagramDocument*>(templates[i]->CreateDocument(wxString(), wxDOC_NEW));
        ASSERT_TRUE(document);
        EXPECT_EQ(document->GetKindCode(), kind);
        EXPECT_EQ(document->GetAXDiagram()->GetTitle(), AX_GetDiagramKindTitle(kind));
        AX_DiagramView* view = document->GetDiagramView();
        ASSERT_TRUE(view && view->GetCanvas());
        EXPECT_EQ(view->GetCanvas()->GetDiagram(), document->GetAXDiagram());
        EXPECT_EQ(document->GetAXDiagram()->GetCanvas(), view->GetCanvas());
        EXPECT_EQ(document->GetAXDiagram()->GetSnapToGrid(), wxDiagram().GetSnapToGrid());
        document->Modify(false);
        manager.CloseDocument(document, true);
    }
    AX_TheConfigHandler.gridStyle = gridStyle;
    EXPECT_EQ(shell.kinds, std::vector<int32_t>(std::begin(order), std::end(order)));
    EXPECT_TRUE(dynamic_cast<AX_ActivityDiagram*>(AX_ActivityDiagDocument().GetAXDiagram()));
    EXPECT_TRUE(dynamic_cast<AX_SequenceDiagram*>(AX_SequenceDiagDocument().GetAXDiagram()));
}

// Each kind view serves exactly its own Insert items.
TEST(DiagramKindsTest, InsertMenusSelectPaletteTools)
{
    for (const InsertCase& row : kInserts)
    {
        SCOPED_TRACE(testing::Message() << "kind " << row.kind << " item " << row.menuId);
        FakePalette palette(row.kind);
        std::unique_ptr<AX_DiagramView> view;
        switch (row.kind)
        {
        case 1: view = std::make_unique<AX_UseCaseDiagView>(); break;
        case 2: view = std::make_unique<AX_ClassDiagView>(); break;
        case 3: view = std::make_unique<AX_SequenceDiagView>(); break;
        case 5: view = std::make_unique<AX_StateDiagView>(); break;
        case 6: view = std::make_unique<AX_ActivityDiagView>(); break;
        default: view = std::make_unique<AX_ComponentDiagView>(); break;
        }
        wxCommandEvent event(wxEVT_MENU, row.menuId);
        view->ProcessEventLocally(event);
        EXPECT_EQ(palette.tool, row.tool);
        // Pressing the selected tool again keeps it.
        view->ProcessEventLocally(event);
        EXPECT_EQ(palette.tool, row.tool);
    }
}

// The output height of swimlanes follows the lowest shape of the last copied
// activity diagram, and never goes below 240.
TEST(DiagramKindsTest, SwimlaneOutputHeight)
{
    AX_ActivityDiagram diagram(nullptr);
    diagram.AddShape(NewBox(100, 100, 60, 60));
    AX_ComputeSwimlaneOutputHeight(diagram);
    EXPECT_DOUBLE_EQ(AX_SwimlaneOutputHeight, 240.0);
    diagram.AddShape(NewBox(100, 500, 60, 60));
    AX_ComputeSwimlaneOutputHeight(diagram);
    EXPECT_DOUBLE_EQ(AX_SwimlaneOutputHeight, 600.0);
    diagram.DeleteAllShapes();
    AX_SwimlaneOutputHeight = 200.0;
}
