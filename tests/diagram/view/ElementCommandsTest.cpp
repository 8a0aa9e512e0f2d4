// The view's element commands: straighten (undone and redone), deep copy and deep delete against the repository,
// autosize and hide details.
#include "DiagramTestSupport.h"

#include "diagram/canvas/DiagramEditSink.h"
#include "diagram/view/ViewCommandIds.h"

#include "model/repository/ElementRepository.h"
#include "shapelib/shape/OglIds.h"
#include "shapes/handler/EvtHandler.h"
#include "shapes/nodes/ClassShape.h"
#include "shapes/nodes/NoteShape.h"

#include <gtest/gtest.h>

#include <wx/cmdproc.h>
#include <wx/menu.h>

#include <array>
#include <memory>

namespace
{
// The function returns by value, so a saved vector keeps its points after the line is changed.
std::vector<wxRealPoint> PointsOf(wxLineShape& line)
{
    return line.GetLineControlPoints();
}

// True when text was shown at any position since prompt.shown was last cleared.
bool Asked(const ScriptedPrompt& prompt, const wxString& text)
{
    return std::find(prompt.shown.begin(), prompt.shown.end(), text) != prompt.shown.end();
}

class ElementCommandsTest : public ::testing::Test
{
protected:
    // The shapes' handlers submit their edits through the diagram layer.
    void SetUp() override { AX_InstallDiagramEditSinks(); }

    // Clearing the whole selection first makes the view's command act on this one shape only.
    void SelectOnly(ShownDocument& shown, wxShape& shape)
    {
        shown.view->SelectAll(false);
        shown.Select(shape);
    }

    // The tests read the name of the processor's current command to see which command the view
    // submitted, and use the processor for Undo and Redo.
    wxCommandProcessor& Processor(AX_DiagramDocument& document) { return *document.GetCommandProcessor(); }

    SharedProject project;
    ScriptedPrompt& prompt = project.fixture.prompt;
};
} // namespace

TEST_F(ElementCommandsTest, StraightenIsUndoneAndRedone)
{
    AX_DiagramDocument& document = *project.first;
    ShownDocument& shown = *project.shownFirst;
    wxShape* a = AddBox(document, 100, 100);
    wxShape* b = AddBox(document, 400, 300);
    wxLineShape* line = AddLine(document, *a, *b);
    // A control point is inserted and moved to (100, 300), off the straight path between the boxes
    // at (100, 100) and (400, 300), so the line is bent.
    line->InsertLineControlPoint(nullptr);
    line->EditLineControlPoints().at(1) = wxRealPoint(100, 300);
    const std::vector<wxRealPoint> bent = PointsOf(*line);
    // A separate copy is straightened to get the expected points without touching line. ASSERT_NE
    // makes sure straightening changes something; otherwise the undo checks below would prove
    // nothing.
    std::unique_ptr<wxShape> probe(line->CreateNewCopy(true, true));
    static_cast<wxLineShape&>(*probe).Straighten(nullptr);
    const std::vector<wxRealPoint> straight = PointsOf(static_cast<wxLineShape&>(*probe));
    ASSERT_NE(straight, bent);
    SelectOnly(shown, *line);
    shown.view->OnStraightenLines(NoEvent);
    EXPECT_EQ(Processor(document).GetCurrentCommand()->GetName(), "Straighten lines");
    EXPECT_EQ(PointsOf(*line), straight);
    ASSERT_TRUE(Processor(document).Undo());
    EXPECT_EQ(PointsOf(*line), bent);
    ASSERT_TRUE(Processor(document).Redo());
    EXPECT_EQ(PointsOf(*line), straight);
    // A straight two-point line still gets a command that Undo offers.
    wxLineShape* plain = AddLine(document, *b, *a);
    SelectOnly(shown, *plain);
    shown.view->OnStraightenLines(NoEvent);
    EXPECT_EQ(Processor(document).GetCurrentCommand()->GetName(), "Straighten lines");
}

TEST_F(ElementCommandsTest, DeepCopyMakesANewElement)
{
    AX_DiagramDocument& document = *project.first;
    AX_ClassShape* source = project.AddClass(document, "Order", 100, 100);
    source->Element().attributesText = "id : int";
    wxShape* box = AddBox(document, 300, 100);
    AddLine(document, *source, *box);
    SelectOnly(*project.shownFirst, *source);
    wxString package, expected;
    document.GetAXDiagram()->GetPackagePath(package);
    // The expected name is made before the copy, from the diagram's package path and the source's
    // kind code. The copy must then be stored under that name.
    document.GetAXDiagram()->MakeNewElementName(expected, package, source->GetKindCode(), true);
    // These are the top left corner of the source, its centre minus half its size. The copy's
    // corner is checked at 20 more on each axis, within 1.0.
    const double left = source->GetX() - source->GetWidth() / 2, top = source->GetY() - source->GetHeight() / 2;
    project.shownFirst->view->OnDeepCopy(NoEvent);
    EXPECT_EQ(Processor(document).GetCurrentCommand()->GetName(), "Deep copy");
    const auto classes = ShapesOf<AX_ClassShape>(document);
    ASSERT_EQ(classes.size(), 2u);
    // The copy is taken as the second class, after the source that was added first.
    AX_ClassShape* copy = classes[1];
    // Placed 20 to the right and below; laid out for its own (longer) name
    // from its top left corner.
    EXPECT_NEAR(copy->GetX() - copy->GetWidth() / 2, left + 20.0, 1.0);
    EXPECT_NEAR(copy->GetY() - copy->GetHeight() / 2, top + 20.0, 1.0);
    EXPECT_TRUE(copy->IsShared());
    EXPECT_EQ(copy->GetElementName(), expected);
    EXPECT_EQ(copy->Element().attributesText, "id : int");
    // The source's line to the box is not copied, and the copy gets its own element id in the
    // repository.
    EXPECT_TRUE(copy->GetLines().empty());
    EXPECT_NE(copy->GetElementId(), source->GetElementId());
    EXPECT_EQ(StoredName(project.base, copy->GetElementId()), expected);
    EXPECT_EQ(project.shownFirst->view->GetSelection(), oglShapeList{copy});
    // A note is no element: nothing happens.
    const size_t commands = Processor(document).GetCommands().GetCount();
    auto* note = new AX_NoteShape;
    note->SetId(oglNewId());
    Submit(document, new AX_DiagramCommand("Note", &document, new AX_CommandState(AX_StepAddShape, note, nullptr)));
    SelectOnly(*project.shownFirst, *note);
    project.shownFirst->view->OnDeepCopy(NoEvent);
    // Only the "Note" submit adds a command. Deep copy of a note submits nothing, hence commands +
    // 1.
    EXPECT_EQ(Processor(document).GetCommands().GetCount(), commands + 1);
}

TEST_F(ElementCommandsTest, DeepDeleteAsksForSharedElements)
{
    AX_DiagramDocument& document = *project.first;
    ShownDocument& shown = *project.shownFirst;
    AX_ClassShape* shared = project.AddClass(document, "Order", 100, 100);
    wxShape* box = AddBox(document, 300, 100);
    AddLine(document, *shared, *box);
    const int32_t id = shared->GetElementId();
    ASSERT_EQ(StoredName(project.base, id), "Order");

    // No: nothing changes.
    SelectOnly(shown, *shared);
    // Answering No to the repository question leaves both the shape and the stored element in
    // place.
    prompt.yesNo = {false};
    shown.view->OnDeepDelete(NoEvent);
    EXPECT_TRUE(Asked(prompt, "Are you sure to delete the element from repository?"));
    EXPECT_EQ(ShapesOf<AX_ClassShape>(document).size(), 1u);
    EXPECT_EQ(StoredName(project.base, id), "Order");

    // Yes: the element leaves the repository, the shape and its line the diagram.
    prompt.yesNo = {true};
    // Answering Yes submits a "Cut" that takes the class and its line off the diagram. StoredName
    // then finds nothing under the old id.
    shown.view->OnDeepDelete(NoEvent);
    EXPECT_EQ(Processor(document).GetCurrentCommand()->GetName(), "Cut");
    EXPECT_TRUE(ShapesOf<AX_ClassShape>(document).empty());
    EXPECT_TRUE(ShapesOf<wxLineShape>(document).empty());
    EXPECT_EQ(StoredName(project.base, id), "");

    // An unshared shape is cut at once.
    prompt.shown.clear();
    SelectOnly(shown, *box);
    // An unshared shape is cut without any question, so prompt.shown stays empty.
    shown.view->OnDeepDelete(NoEvent);
    EXPECT_TRUE(prompt.shown.empty());
    EXPECT_TRUE(ShapesOf<wxRectangleShape>(document).empty());
}

TEST_F(ElementCommandsTest, AutosizeTogglesElementsAndNotesOnly)
{
    AX_DiagramDocument& document = *project.first;
    AX_ClassShape* element = project.AddClass(document, "Order", 100, 100);
    auto* note = new AX_NoteShape;
    note->SetId(oglNewId());
    Submit(document, new AX_DiagramCommand("Note", &document, new AX_CommandState(AX_StepAddShape, note, nullptr)));
    // Autosize toggles the flag, so each shape is checked only to differ from its state before its
    // own command.
    const bool elementWas = element->GetAutoSize(), noteWas = note->GetAutoSize();
    SelectOnly(*project.shownFirst, *element);
    project.shownFirst->view->OnAutosize(NoEvent);
    EXPECT_NE(element->GetAutoSize(), elementWas);
    SelectOnly(*project.shownFirst, *note);
    project.shownFirst->view->OnAutosize(NoEvent);
    EXPECT_NE(note->GetAutoSize(), noteWas);
}

// The popup item's check is the state last chosen, in any diagram.
TEST_F(ElementCommandsTest, HideDetailsFollowsThePopupItem)
{
    class PopupShell : public FakePalette
    {
    public:
        // The shell's popup menu carries the check item that OnHideDetails reads and sets.
        PopupShell() : FakePalette(2) { menu.AppendCheckItem(AX_ID_HIDE_DETAILS, "Hide details"); }
        wxMenu* GetDiagramPopupMenu() override { return &menu; }
        wxMenu menu;
    } shell;
    // Called without an event object, each call flips the shared check and copies it into its own
    // diagram. The first diagram gets true; the second then gets false, and the item ends
    // unchecked.
    project.shownFirst->view->OnHideDetails(NoEvent);
    EXPECT_TRUE(project.first->GetAXDiagram()->GetHideDetails());
    project.shownSecond->view->OnHideDetails(NoEvent);
    EXPECT_FALSE(project.second->GetAXDiagram()->GetHideDetails());
    EXPECT_FALSE(shell.menu.IsChecked(AX_ID_HIDE_DETAILS));
    // Chosen from the popup itself, the toolkit has toggled the item already.
    shell.menu.Check(AX_ID_HIDE_DETAILS, true);
    wxCommandEvent chosen(wxEVT_MENU, AX_ID_HIDE_DETAILS);
    // With the menu as event object, the check the menu has already set is taken as it is rather
    // than flipped. The second diagram therefore turns true.
    chosen.SetEventObject(&shell.menu);
    project.shownSecond->view->OnHideDetails(chosen);
    EXPECT_TRUE(project.second->GetAXDiagram()->GetHideDetails());
    EXPECT_TRUE(shell.menu.IsChecked(AX_ID_HIDE_DETAILS));
}

// The chosen element binds the shape; Cancel leaves it as it was.
TEST_F(ElementCommandsTest, SelectFromRepositoryBindsTheChosenElement)
{
    AX_DiagramDocument& document = *project.first;
    // The old shown document is destroyed before the new one is built for the same document.
    project.shownFirst.reset();
    project.shownFirst = std::make_unique<ShownDocument>(document, wxSize(500, 400), true);
    AX_ClassShape* order = project.AddClass(document, "Order", 100, 100);
    AX_ClassShape* invoice = project.AddClass(document, "Invoice", 300, 100);
    AX_AttachEvtHandler(*order);
    const int32_t invoiceId = invoice->GetElementId(), orderId = order->GetElementId();
    SelectOnly(*project.shownFirst, *order);
    // With no choice queued, nothing is bound, but the list of elements is still offered once.
    project.shownFirst->view->OnSelectFromRepository(NoEvent);
    EXPECT_EQ(order->GetElementId(), orderId);
    ASSERT_EQ(prompt.offered.size(), 1u);
    // Sorted by name.
    EXPECT_EQ(prompt.offered[0], (wxArrayString{2, std::array<wxString, 2>{"Invoice", "Order"}.data()}));
    // Choice 0 picks "Invoice", the first name in the sorted list. On failure, the last message
    // shown is printed.
    prompt.choices = {0};
    project.shownFirst->view->OnSelectFromRepository(NoEvent);
    EXPECT_EQ(order->GetElementId(), invoiceId) << prompt.shown.back();
    EXPECT_EQ(order->GetElementName(), "Invoice");
}
