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
#include "shapes/activity/BranchShape.h"
#include "shapes/activity/ForkShape.h"
#include "shapes/activity/SwimlaneShape.h"
#include "shapes/element/ElementShape.h"
#include "shapes/lines/RelationshipShape.h"
#include "shapes/lines/TransitionShape.h"
#include "shapes/nodes/ClassShape.h"
#include "shapes/nodes/StateShape.h"
#include "shapes/sequence/LifeLineShape.h"
#include "shapes/sequence/MessageShape.h"
#include "shapes/sequence/ObjectShape.h"
#include "support/MouseGesture.h"
#include "support/Occurrences.h"

#include <gtest/gtest.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/toolbar.h>

#include <algorithm>
#include <functional>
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

// Opens a new diagram of the kind titled `title` from the tree's DesignView
// folder; the view it shows in.
AX_DiagramView* NewDiagram(AppHarness& harness, AX_ProjectTree& tree, const wxString& title)
{
    const wxString design = AX_TheConfigHandler.projDir + "/DesignView";
    tree.SelectItem(tree.FindItemByName(tree.GetRootItem(), design));
    harness.prompt.choice = title;
    wxCommandEvent newDiagram(wxEVT_MENU, AX_ID_NEW_DIAGRAM);
    tree.ProcessWindowEvent(newDiagram);
    AppHarness::Flush();
    return dynamic_cast<AX_DiagramView*>(harness.App().docManager->GetCurrentView());
}

// A new diagram of the kind titled `title` in a new project, shown with its
// palette and canvas; the canvas is null when it did not open.
struct OpenedDiagram
{
    AX_EditorToolPalette* palette = nullptr;
    AX_Canvas* canvas = nullptr;
    AX_Diagram* diagram = nullptr;
    AX_MouseSender send;
};

OpenedDiagram OpenNewDiagram(AppHarness& harness, const std::string& project, const wxString& title)
{
    AX_ProjectTree& tree = StartWithNewProject(harness, project);
    AX_DiagramView* view = NewDiagram(harness, tree, title);
    OpenedDiagram opened;
    if (!view)
        return opened;
    opened.palette = harness.App().currentPalette;
    opened.canvas = dynamic_cast<AX_Canvas*>(view->GetCanvas());
    opened.diagram = view->GetAXDiagram();
    if (opened.canvas)
        opened.send = SenderTo(*opened.canvas);
    return opened;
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

    AppHarness::Command(wxID_SAVE);
    // The tab goes as a plain window: GTK is not asked to move it as a top-level one.
    testing::internal::CaptureStderr();
    AppHarness::Command(wxID_CLOSE);
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("gtk_window_move"), std::string::npos);
    EXPECT_EQ(AX_TheMainFrame->GetActiveChild(), nullptr);
    const std::string saved = ReadFileBytes(path.ToStdString());
    EXPECT_EQ(Occurrences(saved, "type = \"AX_ClassShape\""), 2u) << saved;
    EXPECT_EQ(Occurrences(saved, "type = \"AX_RelationshipShape\""), 1u) << saved;
    EXPECT_EQ(Occurrences(saved, "relatype = 3,"), 1u) << saved;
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

// Every node tool of the activity palette places its shape where the canvas
// is clicked, and both line tools draw their line from shape to shape; the
// file keeps the swimlane for the first read pass.
TEST(ProjectRoadTest, ActivityToolsPlaceTheirShapes)
{
    AppHarness harness;
    const OpenedDiagram opened = OpenNewDiagram(harness, "Flow.tpf", "Activity Diagram");
    ASSERT_TRUE(opened.canvas && harness.App().diagramKind == 6);
    AX_EditorToolPalette& palette = *opened.palette;
    AX_Diagram& diagram = *opened.diagram;
    const struct
    {
        int tool;
        wxPoint at;
        std::function<bool(wxShape&)> placed;
    } tools[] = {
        {204, {70, 50}, [](wxShape& s) { return dynamic_cast<AX_StateShape&>(s).GetStateType() == 5; }},
        {205, {170, 50}, [](wxShape& s) { return dynamic_cast<AX_StateShape&>(s).GetStateType() == 1; }},
        {206, {250, 50}, [](wxShape& s) { return dynamic_cast<AX_StateShape&>(s).GetStateType() == 3; }},
        {208, {350, 60}, [](wxShape& s) { return dynamic_cast<AX_BranchShape*>(&s) != nullptr; }},
        {209, {220, 170}, [](wxShape& s) { return !dynamic_cast<AX_ForkShape&>(s).IsVertical(); }},
        {210, {60, 200}, [](wxShape& s) { return dynamic_cast<AX_ForkShape&>(s).IsVertical(); }},
        {213, {430, 120}, [](wxShape& s) { return dynamic_cast<AX_SwimlaneShape*>(&s) && s.GetY() == 5000; }},
        // The object flow's object has no lifeline and stays where it is put.
        {211,
         {330, 230},
         [](wxShape& s) {
             auto* object = dynamic_cast<AX_ObjectShape*>(&s);
             return object && !object->HasLifeLine() && !object->GetLifeLine() && s.GetY() == 230;
         }},
    };
    // The placed shapes, without the handles and labels that come with them.
    auto stored = [&diagram] {
        std::vector<wxShape*> shapes;
        for (wxShape* shape : diagram.GetShapeList())
            if (AX_IsStoredShape(shape))
                shapes.push_back(shape);
        return shapes;
    };
    for (const auto& t : tools)
    {
        SCOPED_TRACE(t.tool);
        const size_t before = stored().size();
        PressTool(palette, t.tool);
        AX_LeftGesture(opened.send, {t.at});
        EXPECT_EQ(palette.GetCurrentTool(), AX_TOOL_POINTER);
        ASSERT_EQ(stored().size(), before + 1);
        wxShape& shape = *stored().back();
        EXPECT_EQ(shape.GetX(), t.at.x);
        EXPECT_TRUE(t.placed(shape));
    }
    wxShape& action = *stored()[0];
    wxShape& finalState = *stored()[2];
    wxShape& branch = *stored()[3];
    // The transition, then the object flow (drawn as a dependency).
    PressTool(palette, 207);
    AX_LeftGesture(opened.send, {Centre(action), Centre(action) + wxPoint(12, 12), Centre(branch)});
    PressTool(palette, 212);
    AX_LeftGesture(opened.send, {Centre(action) + wxPoint(0, 6), Centre(action) + wxPoint(12, 20), Centre(finalState)});
    const std::vector<wxShape*> transitions = ShapesOf<AX_TransitionShape>(diagram);
    ASSERT_EQ(transitions.size(), 1u);
    EXPECT_EQ(static_cast<wxLineShape*>(transitions[0])->GetTo(), &branch);
    const std::vector<wxShape*> flows = ShapesOf<AX_RelationshipShape>(diagram);
    ASSERT_EQ(flows.size(), 1u);
    EXPECT_EQ(static_cast<AX_RelationshipShape*>(flows[0])->GetRelationKind(), AX_RelationDependency);
    EXPECT_EQ(static_cast<wxLineShape*>(flows[0])->GetTo(), &finalState);

    AppHarness::Command(wxID_SAVE);
    const wxString path = AX_TheConfigHandler.projDir + "/DesignView/Diagram.tsa";
    const std::string saved = ReadFileBytes(path.ToStdString());
    EXPECT_EQ(Occurrences(saved, "type = \"AX_SwimlaneShape\""), 1u) << saved;
    EXPECT_EQ(Occurrences(saved, "readlast = 2"), 1u) << saved;
    EXPECT_EQ(Occurrences(saved, "type = \"AX_ForkShape\""), 2u) << saved;
    // Opened again and saved unchanged: the swimlane, placed after other
    // shapes, keeps its clause's place, and every other clause its own.
    AppHarness::Command(wxID_CLOSE);
    harness.App().docManager->OpenDiagram(path);
    AppHarness::Flush();
    wxDocument* reopened = harness.App().docManager->GetCurrentDocument();
    ASSERT_TRUE(reopened && reopened->GetFilename() == path);
    ASSERT_TRUE(reopened->OnSaveDocument(path));
    EXPECT_TRUE(ReadFileBytes(path.ToStdString()) == saved) << "the second save wrote other bytes";
    harness.Stop();
}

// A sequence diagram drawn with the palette: two objects placed by clicks sit
// on the object row with their lifelines; a message, a message to self and a
// return message are dragged from lifeline to lifeline and open their bars;
// the file keeps the objects with their bars and the three messages.
TEST(ProjectRoadTest, SequenceToolsDrawADiagram)
{
    AppHarness harness;
    const OpenedDiagram opened = OpenNewDiagram(harness, "Talk.tpf", "Sequence Diagram");
    ASSERT_TRUE(opened.canvas && harness.App().diagramKind == 3);
    AX_EditorToolPalette& palette = *opened.palette;
    for (const wxPoint at : {wxPoint(100, 70), wxPoint(300, 40)})
    {
        PressTool(palette, 204);
        AX_LeftGesture(opened.send, {at});
        EXPECT_EQ(palette.GetCurrentTool(), AX_TOOL_POINTER);
    }
    const std::vector<wxShape*> placed = ShapesOf<AX_ObjectShape>(*opened.diagram);
    ASSERT_EQ(placed.size(), 2u);
    auto& caller = static_cast<AX_ObjectShape&>(*placed[0]);
    auto& callee = static_cast<AX_ObjectShape&>(*placed[1]);
    for (AX_ObjectShape* object : {&caller, &callee})
    {
        EXPECT_EQ(object->GetY(), 50.0);
        ASSERT_NE(object->GetLifeLine(), nullptr);
        EXPECT_TRUE(opened.diagram->IsListed(object->GetLifeLine()));
    }
    // Each message tool: pressed on a lifeline, dragged, released on the receiver's.
    const struct
    {
        int tool;
        wxPoint press, via, release;
    } messages[] = {
        {205, {100, 150}, {200, 150}, {300, 150}},
        {207, {300, 164}, {310, 166}, {320, 164}},
        {206, {300, 190}, {200, 190}, {100, 190}},
    };
    for (const auto& m : messages)
    {
        SCOPED_TRACE(m.tool);
        PressTool(palette, m.tool);
        AX_LeftGesture(opened.send, {m.press, m.via, m.release});
        EXPECT_EQ(palette.GetCurrentTool(), AX_TOOL_POINTER);
    }
    const std::vector<wxShape*> drawn = ShapesOf<AX_MessageShape>(*opened.diagram);
    ASSERT_EQ(drawn.size(), 3u);
    const int32_t kinds[] = {AX_RelationMessage, AX_RelationMessageToSelf, AX_RelationReturnMessage};
    const wxShape* senders[] = {&caller, &callee, &callee};
    const wxShape* receivers[] = {&callee, &callee, &caller};
    for (size_t i = 0; i < drawn.size(); ++i)
    {
        auto& message = static_cast<AX_MessageShape&>(*drawn[i]);
        EXPECT_EQ(message.GetRelationKind(), kinds[i]);
        EXPECT_EQ(message.GetFrom(), senders[i]);
        EXPECT_EQ(message.GetTo(), receivers[i]);
        EXPECT_TRUE(message.GetUseFocs());
        ASSERT_TRUE(message.Receiver());
        EXPECT_TRUE(message.Receiver()->FindFocus(message.GetLineYPosTo(), message.GetToOffX()));
    }
    EXPECT_EQ(static_cast<AX_MessageShape&>(*drawn[1]).GetToOffX(), 4);
    for (int i = 0; i < 20; ++i)
        AppHarness::Flush();
    SaveWindowPicture(*AX_TheMainFrame, "main-window-sequence-diagram");

    AppHarness::Command(wxID_SAVE);
    const std::string saved = ReadFileBytes((AX_TheConfigHandler.projDir + "/DesignView/Diagram.tss").ToStdString());
    EXPECT_EQ(Occurrences(saved, "type = \"AX_ObjectShape\""), 2u) << saved;
    EXPECT_EQ(Occurrences(saved, "type = \"AX_MessageShape\""), 3u) << saved;
    EXPECT_EQ(Occurrences(saved, "AX_LifeLineShape"), 0u) << saved;
    EXPECT_EQ(Occurrences(saved, "focuses = []"), 0u) << saved;
    harness.Stop();
}
