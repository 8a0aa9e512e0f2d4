// The README's pictures: a small shop model drawn and named through the program's own commands.
#include "AppHarness.h"
#include "support/MouseGesture.h"
#include "support/ScreenPicture.h"
#include "support/ShapesOfType.h"

#include "app/App.h"
#include "app/frame/Frame.h"
#include "app/menus/CommandIds.h"
#include "app/palette/EditorToolPalette.h"
#include "app/tree/ProjectTree.h"
#include "diagram/document/Diagram.h"
#include "diagram/manager/DocManager.h"
#include "diagram/view/DiagramView.h"
#include "diagram/view/ViewCommandIds.h"
#include "model/settings/ConfigHandler.h"
#include "shapelib/canvas/ShapeCanvas.h"
#include "shapes/PropertyEditor.h"
#include "shapes/lines/RelationshipShape.h"
#include "shapes/nodes/ClassShape.h"
#include "shapes/sequence/MessageShape.h"
#include "shapes/sequence/ObjectShape.h"

#include <gtest/gtest.h>
#include <wx/mdi.h>
#include <wx/utils.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace
{
// Stands for the property dialogs: edit changes the shape (a clone) as the
// user would in its dialog, and OK is pressed.
class EditingDialogs : public AX_PropertyDialogs
{
public:
    // The shape is edited in place and true is returned as if OK had been pressed; edit must be
    // set before a dialog is asked for, because calling an empty std::function throws.
    bool ShowShapeDialog(wxShape* shape, wxDiagram*) override
    {
        edit(*shape);
        return true;
    }
    // Diagram properties are answered as if cancelled; this test never edits them.
    bool ShowDiagramDialog(wxDiagram*, AX_DiagramRec&) override { return false; }

    // EditProperties replaces this before each Element Properties command.
    std::function<void(wxShape&)> edit;
};

// Attributes and operations are given one per line, separated by "\n".
struct ClassText
{
    const char* name;
    const char* attributes;
    const char* operations;
};

AX_DiagramView& CurrentView(AppHarness& harness)
{
    // The result is dereferenced without a check, so the current view must be a diagram view when
    // this is called.
    return *dynamic_cast<AX_DiagramView*>(harness.App().docManager->GetCurrentView());
}

// Selects shape alone and edits it through Edit > Element Properties.
void EditProperties(AX_DiagramView& view, wxShape& shape, EditingDialogs& dialogs, std::function<void(wxShape&)> edit)
{
    // Deselecting everything first makes shape the only target of the command, and deselecting
    // again afterwards keeps selection handles out of later edits and pictures.
    view.SelectAll(false);
    shape.Select(true);
    // Select marks the shape itself, and SelectShape records it in the view; both are done.
    view.SelectShape(&shape);
    // The edit is moved into dialogs before the command runs, so the command's dialog call finds
    // it.
    dialogs.edit = std::move(edit);
    AppHarness::Command(AX_ID_ELEMENT_PROPERTIES);
    view.SelectAll(false);
}

wxPoint CentreOf(const wxShape& shape)
{
    return wxPoint(static_cast<int>(shape.GetX()), static_cast<int>(shape.GetY()));
}

// The area of the window's picture where shape lies, inside its frame.
wxRect ShapeArea(wxWindow& canvas, wxShape& shape, const wxPoint& pictureOrigin)
{
    double width = 0, height = 0;
    // The shape's position is its centre, so the box spans half the width and half the height on
    // each side of it.
    shape.GetBoundingBoxMax(&width, &height);
    const wxPoint centre =
        canvas.ClientToScreen(wxPoint(static_cast<int>(shape.GetX()), static_cast<int>(shape.GetY())));
    // The box is pulled in by 3 pixels on each side to leave the frame's stroke out; for example,
    // a 100 by 60 shape centred at screen point (250, 230) gives x 203, y 203, width 94, height
    // 54.
    wxRect area(centre.x - static_cast<int>(width / 2) + 3, centre.y - static_cast<int>(height / 2) + 3,
                static_cast<int>(width) - 6, static_cast<int>(height) - 6);
    // Screen coordinates are moved into the picture's own coordinates, which start at the window's
    // top left corner.
    area.Offset(-pictureOrigin);
    return area;
}

// The main window's picture once every shape's area shows strokes besides its
// frame (a busy display may take a while to paint); the last one taken when
// that does not come within a few seconds, with each missing shape reported.
wxImage PictureShowingShapes(wxWindow& canvas, const std::vector<wxShape*>& shapes)
{
    const wxRect window = AX_TheMainFrame->GetScreenRect();
    wxImage picture;
    // The screen is grabbed up to 100 times, 50 ms apart, so the wait is about five seconds plus
    // the time spent flushing.
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        AppHarness::Flush();
        picture = ScreenPicture(window);
        // An image that failed to load is never searched for ink.
        if (picture.IsOk() && std::all_of(shapes.begin(), shapes.end(), [&](wxShape* shape) {
                return HoldsInk(picture, ShapeArea(canvas, *shape, window.GetPosition()));
            }))
            return picture;
        wxMilliSleep(50);
    }
    // After the last attempt, each shape still without ink fails an expectation that names its
    // class; the last picture is still returned, so the caller can save it.
    for (wxShape* shape : shapes)
        EXPECT_TRUE(picture.IsOk() && HoldsInk(picture, ShapeArea(canvas, *shape, window.GetPosition())))
            << shape->GetClassInfo()->GetClassName();
    return picture;
}
} // namespace

TEST(ReadmePictureTest, ShopModelAsClassAndSequenceDiagram)
{
    AppHarness harness;
    // Written before Start, so the window keeps a fixed size and shows the tree in the pictures.
    ASSERT_TRUE(WriteFileBytes(harness.SettingsFile(), "frameWidth=980\nframeHeight=620\nptreeVisi=1\n"));
    harness.Start();
    EditingDialogs dialogs;
    // The previous dialogs are kept, to be put back at 828 before dialogs, a local object, goes
    // out of scope.
    AX_PropertyDialogs* appDialogs = AX_SetPropertyDialogs(&dialogs);
    harness.NewClassDiagram("Shop.tpf");
    AX_DiagramView& classView = CurrentView(harness);

    // texts[i] is given to the i-th class that ShapesOfType returns; names are read back by that
    // same index after the save.
    const ClassText texts[] = {
        {"Customer", "- name : string\n- email : string", "+ placeOrder() : Order"},
        {"Order", "- id : int\n- total : double = 0",
         "+ addLine(product : Product, count : int)\n+ pay(amount : double) : bool"},
        {"Product", "- name : string\n- price : double", "+ priceFor(count : int) : double"},
    };
    const wxPoint places[] = {{130, 110}, {450, 110}, {450, 330}};
    for (const wxPoint& at : places)
    {
        // The first-kind tool is chosen anew before each element is placed.
        harness.App().currentPalette->SelectTool(AX_TOOL_FIRST_KIND);
        classView.CreateElementAt(at.x, at.y);
    }
    const std::vector<AX_ClassShape*> classes = ShapesOfType<AX_ClassShape>(*classView.GetAXDiagram());
    ASSERT_EQ(classes.size(), 3u);
    for (size_t i = 0; i < classes.size(); ++i)
    {
        const ClassText& text = texts[i];
        EditProperties(classView, *classes[i], dialogs, [&text](wxShape& shape) {
            auto& named = dynamic_cast<AX_ClassShape&>(shape);
            named.SetElementName(text.name);
            named.Element().attributesText = text.attributes;
            named.Element().operationsText = text.operations;
        });
    }
    const struct
    {
        size_t from, to;
        const char *roleFrom, *multiFrom, *roleTo, *multiTo;
    } ends[] = {{0, 1, "buyer", "1", "orders", "0..*"}, {1, 2, "", "", "items", "1..*"}};
    // Drawn with the association tool from class to class, as the user draws them.
    const AX_MouseSender classSend = SenderTo(*classView.GetCanvas());
    for (const auto& end : ends)
    {
        PressTool(*harness.App().currentPalette, 207);
        const wxPoint from = CentreOf(*classes[end.from]);
        // The press on the first class, a move of 12 pixels each way that starts the drag, and the
        // release on the second class.
        AX_LeftGesture(classSend, {from, from + wxPoint(12, 12), CentreOf(*classes[end.to])});
    }
    const std::vector<AX_RelationshipShape*> lines = ShapesOfType<AX_RelationshipShape>(*classView.GetAXDiagram());
    ASSERT_EQ(lines.size(), 2u);
    for (size_t i = 0; i < lines.size(); ++i)
    {
        const auto& end = ends[i];
        EditProperties(classView, *lines[i], dialogs, [&end](wxShape& shape) {
            auto& edited = dynamic_cast<AX_RelationshipShape&>(shape);
            edited.SetRoleFrom(end.roleFrom);
            edited.SetMultiFrom(end.multiFrom);
            edited.SetRoleTo(end.roleTo);
            edited.SetMultiTo(end.multiTo);
        });
        // The edit was made on a clone, so reading the role back from the diagram's own line
        // checks that the change reached it.
        EXPECT_EQ(lines[i]->GetRoleTo(), end.roleTo);
    }
    AppHarness::Command(wxID_SAVE);
    for (size_t i = 0; i < classes.size(); ++i)
        EXPECT_EQ(ShapesOfType<AX_ClassShape>(*classView.GetAXDiagram())[i]->GetElementName(), texts[i].name);

    // The sequence diagram beside it, in the same package.
    AX_ProjectTree& tree = *harness.App().projectTree;
    // The new diagram goes into the folder selected in the tree, and prompt.choice answers the
    // question about which kind of diagram.
    tree.SelectItem(tree.FindItemByName(tree.GetRootItem(), AX_TheConfigHandler.projDir + "/DesignView"));
    harness.prompt.choice = "Sequence Diagram";
    wxCommandEvent newDiagram(wxEVT_MENU, AX_ID_NEW_DIAGRAM);
    tree.ProcessWindowEvent(newDiagram);
    AppHarness::Flush();
    AX_DiagramView& sequenceView = CurrentView(harness);
    ASSERT_NE(&sequenceView, &classView);
    wxWindow& canvas = *sequenceView.GetCanvas();
    const AX_MouseSender send = SenderTo(canvas);
    const struct
    {
        const char *name, *className;
        wxPoint at;
    } objects[] = {{"aCustomer", "Customer", {100, 60}}, {"anOrder", "Order", {290, 60}}, {"", "Product", {480, 60}}};
    for (const auto& object : objects)
    {
        PressTool(*harness.App().currentPalette, 204);
        AX_LeftGesture(send, {object.at});
    }
    const std::vector<AX_ObjectShape*> placed = ShapesOfType<AX_ObjectShape>(*sequenceView.GetAXDiagram());
    ASSERT_EQ(placed.size(), 3u);
    // Dragged from lifeline to lifeline: two calls and a return.
    const struct
    {
        int tool;
        wxPoint press, release;
        const char* label;
    } messages[] = {{205, {100, 150}, {290, 150}, "placeOrder()"},
                    {205, {290, 190}, {480, 190}, "priceFor(2)"},
                    {206, {290, 230}, {100, 230}, "order"}};
    for (const auto& message : messages)
    {
        PressTool(*harness.App().currentPalette, message.tool);
        // The move step is the midpoint of press and release; for the first message, ((100, 150) +
        // (290, 150)) / 2 = (195, 150).
        AX_LeftGesture(send, {message.press, (message.press + message.release) / 2, message.release});
    }
    const std::vector<AX_MessageShape*> drawn = ShapesOfType<AX_MessageShape>(*sequenceView.GetAXDiagram());
    ASSERT_EQ(drawn.size(), 3u);
    // objects[i] is given to placed[i], in the order that ShapesOfType returns them.
    for (size_t i = 0; i < placed.size(); ++i)
    {
        const auto& object = objects[i];
        EditProperties(sequenceView, *placed[i], dialogs, [&object](wxShape& shape) {
            auto& edited = dynamic_cast<AX_ObjectShape&>(shape);
            edited.SetElementName(object.name);
            edited.SetClassName(object.className);
        });
    }
    for (size_t i = 0; i < drawn.size(); ++i)
    {
        const char* label = messages[i].label;
        EditProperties(sequenceView, *drawn[i], dialogs,
                       [label](wxShape& shape) { dynamic_cast<AX_MessageShape&>(shape).SetLineName(label); });
    }
    AppHarness::Command(wxID_SAVE);
    AX_SetPropertyDialogs(appDialogs);

    harness.App().projectTree->ExpandAll();
    // The picture is kept only once every object shows strokes inside its frame, so a window that
    // is still being painted does not end up in the picture.
    const wxImage sequencePicture = PictureShowingShapes(canvas, std::vector<wxShape*>(placed.begin(), placed.end()));
    ASSERT_TRUE(sequencePicture.IsOk());
    EXPECT_TRUE(SavePicture(sequencePicture, "readme-sequence-diagram"));

    // Activating the class diagram's child frame brings it to the front before its picture; the
    // reference cast throws std::bad_cast if the frame is not an MDI child.
    dynamic_cast<wxMDIChildFrame&>(*classView.GetFrame()).Activate();
    const wxImage classPicture =
        PictureShowingShapes(*classView.GetCanvas(), std::vector<wxShape*>(classes.begin(), classes.end()));
    ASSERT_TRUE(classPicture.IsOk());
    EXPECT_TRUE(SavePicture(classPicture, "readme-class-diagram"));
    harness.Stop();
}
