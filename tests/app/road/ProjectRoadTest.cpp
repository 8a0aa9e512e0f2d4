// The main road: a new project, a class diagram drawn under the mouse, saved, closed and reopened from the tree.
#include "AppHarness.h"

#include "app/App.h"
#include "app/frame/Frame.h"
#include "app/menus/CommandIds.h"
#include "app/palette/EditorToolPalette.h"
#include "app/tree/ProjectTree.h"
#include "diagram/canvas/Canvas.h"
#include "diagram/document/Diagram.h"
#include "diagram/manager/DocManager.h"
#include "diagram/view/DiagramView.h"
#include "model/kinds/ElementKinds.h"
#include "model/repository/ElementRepository.h"
#include "model/settings/ConfigHandler.h"
#include "shapes/element/ElementShape.h"
#include "shapes/lines/RelationshipShape.h"
#include "shapes/nodes/ClassShape.h"
#include "support/MouseGesture.h"

#include <gtest/gtest.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/toolbar.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace
{

std::vector<wxString> Children(AX_ProjectTree& tree, const wxTreeItemId& parent)
{
    std::vector<wxString> labels;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId c = tree.GetFirstChild(parent, cookie); c.IsOk(); c = tree.GetNextChild(parent, cookie))
        labels.push_back(tree.GetItemText(c));
    return labels;
}

wxPoint Centre(const wxShape& shape)
{
    return wxPoint(static_cast<int>(shape.GetX()), static_cast<int>(shape.GetY()));
}

template <class Shape>
std::vector<wxShape*> ShapesOf(wxDiagram& diagram)
{
    std::vector<wxShape*> found;
    for (wxShape* shape : diagram.GetShapeList())
        if (dynamic_cast<Shape*>(shape))
            found.push_back(shape);
    return found;
}

void ExpectAssociationBetween(wxDiagram& diagram, wxShape* from, wxShape* to)
{
    const std::vector<wxShape*> lines = ShapesOf<AX_RelationshipShape>(diagram);
    ASSERT_EQ(lines.size(), 1u);
    auto* line = static_cast<AX_RelationshipShape*>(lines.front());
    EXPECT_EQ(line->GetRelationKind(), AX_RelationAssociation);
    EXPECT_EQ(line->GetFrom(), from);
    EXPECT_EQ(line->GetTo(), to);
}

// (id, name) of each element, sorted.
std::vector<std::pair<int32_t, std::string>> ElementsOf(const AX_ElementList& list)
{
    std::vector<std::pair<int32_t, std::string>> elements;
    for (const AX_ElementListItem& item : list)
        elements.emplace_back(item.elementId, item.name);
    std::sort(elements.begin(), elements.end());
    return elements;
}

std::vector<std::pair<int32_t, std::string>> ElementsOf(const std::vector<wxShape*>& shapes)
{
    std::vector<std::pair<int32_t, std::string>> elements;
    for (wxShape* shape : shapes)
        if (auto* element = dynamic_cast<AX_ElementShape*>(shape))
            elements.emplace_back(element->GetElementId(), element->GetElementName().utf8_string());
    std::sort(elements.begin(), elements.end());
    return elements;
}

size_t Count(const std::string& text, const std::string& word)
{
    size_t count = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++count;
    return count;
}

} // namespace

TEST(ProjectRoadTest, NewProjectFillsTheTreeAndIsReopenedAtTheNextStart)
{
    AppHarness harness;
    AX_ProjectTree& tree = StartWithNewProject(harness, "Demo.tpf");
    EXPECT_EQ(tree.GetItemText(tree.GetRootItem()), "Project - Demo");
    EXPECT_EQ(Children(tree, tree.GetRootItem()), (std::vector<wxString>{"UseCaseView", "DesignView", "ImplView"}));
    ASSERT_NE(harness.App().docManager->GetFileHistory(), nullptr);
    EXPECT_EQ(harness.App().docManager->GetFileHistory()->GetCount(), 1u);
    // A package made from the tree's popup lands on disk and in the tree.
    tree.SelectItem(tree.FindItemByName(tree.GetRootItem(), AX_TheConfigHandler.projDir + "/DesignView"));
    wxCommandEvent newPackage(wxEVT_MENU, AX_ID_NEW_PACKAGE);
    tree.ProcessWindowEvent(newPackage);
    EXPECT_TRUE(wxFileName::DirExists(harness.Folder().File("Demo/DesignView/Package")));
    harness.Stop();

    harness.Start();
    AX_ProjectTree& again = *harness.App().projectTree;
    EXPECT_EQ(again.GetItemText(again.GetRootItem()), "Project - Demo");
    const wxTreeItemId design = again.FindItemByName(again.GetRootItem(), AX_TheConfigHandler.projDir + "/DesignView");
    ASSERT_TRUE(design.IsOk());
    EXPECT_EQ(Children(again, design), std::vector<wxString>{"Package"});
    EXPECT_EQ(wxGetCwd(), AX_TheConfigHandler.projDir);
    harness.Stop();
}

// New project, a class diagram from the tree, two classes placed with the
// palette and a click each, an association drawn from one to the other with
// the mouse, save, close and reopen from the tree; the files hold all three.
TEST(ProjectRoadTest, ClassDiagramIsDrawnSavedAndReopenedFromTheTree)
{
    AppHarness harness;
    AX_ProjectTree& tree = StartWithNewProject(harness, "Shop.tpf");
    const wxString design = AX_TheConfigHandler.projDir + "/DesignView";
    tree.SelectItem(tree.FindItemByName(tree.GetRootItem(), design));
    harness.prompt.choice = "Class Diagram";
    wxCommandEvent newDiagram(wxEVT_MENU, AX_ID_NEW_DIAGRAM);
    tree.ProcessWindowEvent(newDiagram);
    AppHarness::Flush();
    const wxString path = design + "/Diagram.tsc";
    ASSERT_TRUE(wxFileName::FileExists(path));
    EXPECT_TRUE(tree.FindItemByName(tree.GetRootItem(), path).IsOk());
    ASSERT_NE(AX_TheMainFrame->GetActiveChild(), nullptr);
    EXPECT_EQ(harness.App().diagramKind, 2);
    AX_EditorToolPalette& palette = *harness.App().currentPalette;
    EXPECT_EQ(&palette, harness.App().palettes[1]);

    auto* view = dynamic_cast<AX_DiagramView*>(harness.App().docManager->GetCurrentView());
    ASSERT_NE(view, nullptr);
    auto* canvas = dynamic_cast<AX_Canvas*>(view->GetCanvas());
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->GetId(), AX_ID_DIAGRAM_CANVAS);
    EXPECT_EQ(canvas->GetView(), view);
    const AX_MouseSender send = SenderTo(*canvas);
    for (const wxPoint at : {wxPoint(110, 130), wxPoint(330, 130)})
    {
        PressTool(palette, 204);
        AX_LeftGesture(send, {at});
        EXPECT_EQ(palette.GetCurrentTool(), AX_TOOL_POINTER);
    }
    AX_Diagram& diagram = *view->GetAXDiagram();
    const std::vector<wxShape*> classes = ShapesOf<AX_ClassShape>(diagram);
    ASSERT_EQ(classes.size(), 2u);
    // The association: pressed on the first class, dragged, released on the second.
    PressTool(palette, 207);
    AX_LeftGesture(send, {Centre(*classes[0]), Centre(*classes[0]) + wxPoint(12, 12), Centre(*classes[1])});
    EXPECT_EQ(palette.GetCurrentTool(), AX_TOOL_POINTER);
    ExpectAssociationBetween(diagram, classes[0], classes[1]);
    // A click on the empty canvas with the pointer clears the selection.
    AX_LeftGesture(send, {wxPoint(300, 330)});
    for (wxShape* shape : diagram.GetShapeList())
        EXPECT_FALSE(shape->Selected());
    // The tool bar follows the modified diagram at the next idle time.
    wxTheApp->ProcessIdle();
    for (int i = 0; i < 20; ++i)
        AppHarness::Flush();
    EXPECT_TRUE(AX_TheMainFrame->GetToolBar()->GetToolEnabled(wxID_SAVE));
    EXPECT_TRUE(AX_TheMainFrame->GetToolBar()->GetToolEnabled(wxID_UNDO));
    SaveWindowPicture(*AX_TheMainFrame, "main-window-class-diagram");

    SendMenuCommand(wxID_SAVE);
    // The tab goes as a plain window: GTK is not asked to move it as a top-level one.
    testing::internal::CaptureStderr();
    SendMenuCommand(wxID_CLOSE);
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("gtk_window_move"), std::string::npos);
    EXPECT_EQ(AX_TheMainFrame->GetActiveChild(), nullptr);
    const std::string saved = ReadFileBytes(path.ToStdString());
    EXPECT_EQ(Count(saved, "type = \"AX_ClassShape\""), 2u) << saved;
    EXPECT_EQ(Count(saved, "type = \"AX_RelationshipShape\""), 1u) << saved;
    EXPECT_EQ(Count(saved, "relatype = 3,"), 1u) << saved;
    const wxString repositoryBase = AX_TheConfigHandler.projDir + "/Shop";
    EXPECT_TRUE(wxFileName::FileExists(repositoryBase + ".inx"));
    EXPECT_TRUE(wxFileName::FileExists(repositoryBase + ".rep"));
    AX_ElementRepository repository(repositoryBase);
    AX_ElementList stored;
    ASSERT_TRUE(repository.GetElementList(AX_KindClass, "DesignView", stored));

    tree.OpenItem(tree.FindItemByName(tree.GetRootItem(), path));
    AppHarness::Flush();
    auto* reopened = dynamic_cast<AX_DiagramView*>(harness.App().docManager->GetCurrentView());
    ASSERT_NE(reopened, nullptr);
    ASSERT_NE(reopened->GetAXDiagram(), nullptr);
    const std::vector<wxShape*> read = ShapesOf<AX_ClassShape>(*reopened->GetAXDiagram());
    ASSERT_EQ(read.size(), 2u);
    ExpectAssociationBetween(*reopened->GetAXDiagram(), read[0], read[1]);
    // The repository holds the two classes under the ids and names the diagram keeps.
    EXPECT_EQ(ElementsOf(stored), ElementsOf(read));
    harness.Stop();
}
