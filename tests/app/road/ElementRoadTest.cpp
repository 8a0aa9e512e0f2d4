// The view's element and property commands from the running program's menus, on a drawn class diagram.
#include "AppHarness.h"
#include "support/ShapesOfType.h"

#include "app/App.h"
#include "app/frame/Frame.h"
#include "app/menus/CommandIds.h"
#include "app/palette/EditorToolPalette.h"
#include "diagram/command/DiagramCommand.h"
#include "diagram/document/Diagram.h"
#include "diagram/document/DiagramDocument.h"
#include "diagram/manager/DocManager.h"
#include "diagram/view/DiagramView.h"
#include "diagram/view/ViewCommandIds.h"
#include "model/repository/ElementRepository.h"
#include "shapelib/line/LineShape.h"
#include "shapes/PropertyEditor.h"
#include "shapes/lines/LinePrototypes.h"
#include "shapes/nodes/ClassShape.h"

#include <gtest/gtest.h>
#include <wx/cmdproc.h>

#include <memory>
#include <vector>

namespace
{
// Answers the property dialogs: a shape gets a new name, the diagram a text.
class NamingDialogs : public AX_PropertyDialogs
{
public:
    // Renames only element shapes, to "Order", and reports the dialog as accepted just when the
    // shape was one, so any other shape counts as cancelled.
    bool ShowShapeDialog(wxShape* shape, wxDiagram*) override
    {
        auto* element = dynamic_cast<AX_ElementShape*>(shape);
        if (element)
            element->SetElementName("Order");
        return element != nullptr;
    }
    // Always accepts and writes the documentation text into the record, which the test later reads
    // back through GetDiagramRec.
    bool ShowDiagramDialog(wxDiagram*, AX_DiagramRec& record) override
    {
        record.documentation = "Orders and their lines";
        return true;
    }
};

// Yields the name of the command processor's current command, or an empty string when there is
// none, so a test can tell which command a menu item submitted.
wxString LastCommand(AX_DiagramView& view)
{
    const wxCommand* command = view.GetDocument()->GetCommandProcessor()->GetCurrentCommand();
    return command ? command->GetName() : wxString();
}

// Clears the whole selection first so the next menu command acts on this one shape alone.
void SelectOnly(AX_DiagramView& view, wxShape& shape)
{
    view.SelectAll(false);
    shape.Select(true);
    view.SelectShape(&shape);
}
} // namespace

TEST(ElementRoadTest, EveryElementCommandWorksFromTheMenus)
{
    AppHarness harness;
    harness.Start();
    harness.NewClassDiagram("Shop.tpf");
    auto* view = dynamic_cast<AX_DiagramView*>(harness.App().docManager->GetCurrentView());
    ASSERT_NE(view, nullptr);
    AX_Diagram& diagram = *view->GetAXDiagram();
    AX_DiagramDocument& document = *view->GetDiagramDocument();
    NamingDialogs dialogs;
    // The previous dialogs are kept and set back before Stop, so the answering dialogs apply only
    // within this test.
    AX_PropertyDialogs* appDialogs = AX_SetPropertyDialogs(&dialogs);
    for (double x : {100.0, 400.0})
    {
        harness.App().currentPalette->SelectTool(AX_TOOL_FIRST_KIND);
        view->CreateElementAt(x, 120);
    }
    ASSERT_EQ(ShapesOfType<AX_ClassShape>(diagram).size(), 2u);
    AX_ClassShape& first = *ShapesOfType<AX_ClassShape>(diagram)[0];
    AX_ClassShape& second = *ShapesOfType<AX_ClassShape>(diagram)[1];
    std::unique_ptr<wxLineShape> made = AX_NewLinePrototype("Generalization");
    wxLineShape* line = made.get();
    // Three control points give the line a middle point; it is bent to (250, 300) after the submit
    // so that straightening has something to change and undo something to restore.
    line->MakeLineControlPoints(3);
    line->SetFrom(&first);
    line->SetTo(&second);
    // The unique_ptr releases the line into the command state, while the raw pointer `line` keeps
    // being used for the steps below.
    document.GetCommandProcessor()->Submit(
        new AX_DiagramCommand("Line", &document, new AX_CommandState(AX_StepAddLine, made.release(), nullptr)));
    line->EditLineControlPoints().at(1) = wxRealPoint(250, 300);

    SelectOnly(*view, first);
    AppHarness::Command(AX_ID_ELEMENT_PROPERTIES);
    EXPECT_EQ(first.GetElementName(), "Order");

    AppHarness::Command(AX_ID_DIAGRAM_PROPERTIES);
    AX_DiagramRec record;
    diagram.GetDiagramRec(record);
    EXPECT_EQ(record.documentation, "Orders and their lines");
    EXPECT_TRUE(document.IsModified());

    AppHarness::Command(AX_ID_HIDE_DETAILS);
    EXPECT_TRUE(diagram.GetHideDetails());
    AppHarness::Command(AX_ID_HIDE_DETAILS);
    EXPECT_FALSE(diagram.GetHideDetails());

    // Auto-size toggles, so the check compares against the value read before the command rather
    // than a fixed one.
    const bool autoSize = first.GetAutoSize();
    AppHarness::Command(AX_ID_AUTOSIZE);
    EXPECT_NE(first.GetAutoSize(), autoSize);

    SelectOnly(*view, *line);
    AppHarness::Command(AX_ID_STRAIGHTEN);
    EXPECT_EQ(LastCommand(*view), "Straighten lines");
    EXPECT_NE(line->GetLineControlPoints().at(1), wxRealPoint(250, 300));
    AppHarness::Command(wxID_UNDO);
    EXPECT_EQ(line->GetLineControlPoints().at(1), wxRealPoint(250, 300));

    // The second class is bound to the first one's element.
    SelectOnly(*view, second);
    // The prompt's choice answers the repository pick by element name, binding the second class to
    // the first one's element.
    harness.prompt.choice = "Order";
    AppHarness::Command(AX_ID_SELECT_FROM_REPOSITORY);
    EXPECT_EQ(second.GetElementId(), first.GetElementId());
    EXPECT_EQ(second.GetElementName(), "Order");

    SelectOnly(*view, first);
    AppHarness::Command(AX_ID_DEEP_COPY);
    EXPECT_EQ(LastCommand(*view), "Deep copy");
    ASSERT_EQ(ShapesOfType<AX_ClassShape>(diagram).size(), 3u);
    AX_ClassShape& copy = *ShapesOfType<AX_ClassShape>(diagram)[2];
    // The copy's id is kept so the repository can be probed for it after the deep delete.
    const int32_t copyId = copy.GetElementId();
    EXPECT_NE(copyId, first.GetElementId());

    // A true answer confirms the deep delete's question.
    harness.prompt.answer = true;
    AppHarness::Command(AX_ID_DEEP_DELETE);
    EXPECT_EQ(LastCommand(*view), "Cut");
    EXPECT_EQ(ShapesOfType<AX_ClassShape>(diagram).size(), 2u);
    // A fresh class shape carrying only the copy's id; LoadElement failing shows that the element
    // left the repository, not just the shape the diagram.
    AX_ClassShape probe;
    probe.Element().elementId = copyId;
    EXPECT_FALSE(AX_NewElementRepository(diagram.GetRepositoryPath())->LoadElement(&probe));

    AX_SetPropertyDialogs(appDialogs);
    harness.Stop();
}
