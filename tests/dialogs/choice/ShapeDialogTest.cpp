// Double-clicking a shape opens its dialog; OK is one undoable "Edit properties" command, Cancel changes nothing.
#include "DialogFixture.h"
#include "DialogTestSupport.h"

#include "dialogs/base/TextCtrl.h"
#include "dialogs/text/NoteDialog.h"
#include "dialogs/text/TextDialog.h"

#include "shapes/nodes/ClassShape.h"
#include "shapes/nodes/NoteShape.h"
#include "shapes/nodes/TextShape.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <wx/accel.h>
#include <wx/cmdproc.h>
#include <wx/frame.h>

namespace
{
// The number of commands the document's command processor holds.
size_t CommandCount(AX_DiagramDocument& document)
{
    return document.GetCommandProcessor()->GetCommands().GetCount();
}

// Gives the text of the only T shape in the document. Any other count gives "(n shapes)", for
// example "(2 shapes)", so a lost or duplicated shape shows in the failure message.
template <class T>
wxString TextOf(AX_DiagramDocument& document)
{
    std::vector<T*> shapes = ShapesOf<T>(document);
    return shapes.size() == 1 ? shapes[0]->GetText() : "(" + wxString::Format("%zu", shapes.size()) + " shapes)";
}

struct FreeTextCase
{
    bool note;
    const char* typed; // simulated keys over the selected text; "\n" is Return, "" Delete
    int button;
    const char* expected;
    const char* picture; // null: none
};

class FreeTextDialogTest : public ::testing::TestWithParam<FreeTextCase>
{};

TEST_P(FreeTextDialogTest, EditsTheTextAsOneUndoableCommand)
{
    const FreeTextCase& c = GetParam();
    DialogFixture fixture;
    wxShape* shape = nullptr;
    if (c.note)
    {
        auto* note = new AX_NoteShape;
        note->SetText("old");
        shape = fixture.Add(note);
    }
    else
    {
        auto* text = new AX_TextShape;
        text->SetText("old");
        shape = fixture.Add(text);
    }
    const size_t before = CommandCount(*fixture.document);
    // A one-entry accelerator table on the frame lets the test see that accelerators are off while
    // the dialog is open and on again after it closes.
    fixture.frame->SetAcceleratorTable(wxAcceleratorTable(1, new wxAcceleratorEntry(wxACCEL_CTRL, 'A', 1)));
    bool acceleratorsOff = false;
    // Runs inside the modal loop that the double click below starts. The checks on the field
    // happen while the dialog is shown.
    WhenModal([&](wxDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), c.note ? "Note" : "Constraint");
        acceleratorsOff = !fixture.frame->GetAcceleratorTable()->IsOk();
        auto* field = dynamic_cast<AX_TextCtrl*>(NamedChild(&dialog, "textCtrl"));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->GetValue(), "old");
        // Selecting all first makes the typed keys, or Delete, replace "old".
        field->SelectAll();
        if (*c.typed)
            TypeInto(*field, c.typed);
        else
            PressKey(*field, WXK_DELETE);
        if (c.picture)
            SaveDialogPicture(dialog, c.picture);
        Press(dialog, c.button);
    });
    // The double click opens the dialog modally and returns only after the lambda has pressed a
    // button.
    shape->GetEventHandler()->OnLeftDoubleClick(0, 0);
    // The captured flag shows accelerators were off during the dialog, and the frame's table is
    // usable again now.
    EXPECT_TRUE(acceleratorsOff);
    EXPECT_TRUE(fixture.frame->GetAcceleratorTable()->IsOk());

    auto textNow = [&] {
        return c.note ? TextOf<AX_NoteShape>(*fixture.document) : TextOf<AX_TextShape>(*fixture.document);
    };
    EXPECT_EQ(textNow(), c.expected);
    // Cancel must leave "old" and add no command, so the undo steps below do not apply.
    if (c.button == wxID_CANCEL)
    {
        EXPECT_EQ(CommandCount(*fixture.document), before);
        return;
    }
    ASSERT_EQ(CommandCount(*fixture.document), before + 1);
    EXPECT_EQ(fixture.document->GetCommandProcessor()->GetCurrentCommand()->GetName(), "Edit properties");
    // Undo and redo move between "old" and the new text in a single step each, which proves the
    // edit was one command.
    ASSERT_TRUE(fixture.Undo());
    EXPECT_EQ(textNow(), "old");
    ASSERT_TRUE(fixture.Redo());
    EXPECT_EQ(textNow(), c.expected);
}

// The cases cover both shape kinds, text with "<" and line breaks kept as typed, a blank line, an
// emptied text, and Cancel for each kind.
INSTANTIATE_TEST_SUITE_P(
    Cases, FreeTextDialogTest,
    ::testing::Values(FreeTextCase{false, "x < y\nand more", wxID_OK, "x < y\nand more", "constraint-dialog"},
                      FreeTextCase{true, "a note\n\nend", wxID_OK, "a note\n\nend", "note-dialog"},
                      FreeTextCase{true, "", wxID_OK, "", nullptr}, // an empty text is kept
                      FreeTextCase{false, "lost", wxID_CANCEL, "old", nullptr},
                      FreeTextCase{true, "lost", wxID_CANCEL, "old", nullptr}),
    [](const ::testing::TestParamInfo<FreeTextCase>& paramInfo) {
        const FreeTextCase& c = paramInfo.param;
        return CaseName({c.note ? "note" : "constraint", *c.typed ? "typed" : "emptied", ButtonWord(c.button)});
    });

// A new constraint holds "{}" selected: what the user types replaces the
// braces, so "{ordered}" gives "{ordered}" (it gave "{ordered}{}").
TEST(FreeTextDialogNewConstraintTest, TypingReplacesTheBraces)
{
    DialogFixture fixture;
    auto* text = new AX_TextShape;
    text->SetText("{}");
    wxShape* shape = fixture.Add(text);
    WhenModal([&](wxDialog& dialog) {
        auto* field = dynamic_cast<AX_TextCtrl*>(NamedChild(&dialog, "textCtrl"));
        ASSERT_NE(field, nullptr);
        // A new constraint opens with its braces selected, so the typed text replaces them rather
        // than being added.
        EXPECT_EQ(field->GetStringSelection(), "{}");
        TypeInto(*field, "{ordered}");
        Press(dialog, wxID_OK);
    });
    shape->GetEventHandler()->OnLeftDoubleClick(0, 0);
    EXPECT_EQ(TextOf<AX_TextShape>(*fixture.document), "{ordered}");
}

// The dialog class follows from the shape's class alone. Known classes open their dialog without
// any prompt.
TEST(ShapeDialogChoiceTest, PicksTheDialogByShapeClass)
{
    DialogFixture fixture;
    AX_Diagram& diagram = *fixture.document->GetAXDiagram();
    wxWindow* parent = fixture.frame;
    AX_TextShape text;
    AX_NoteShape note;
    EXPECT_NE(dynamic_cast<AX_TextDialog*>(AX_PropertyDialogSet::CreateShapeDialog(parent, text, diagram).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<AX_NoteDialog*>(AX_PropertyDialogSet::CreateShapeDialog(parent, note, diagram).get()),
              nullptr);
    EXPECT_TRUE(fixture.documents.prompt.shown.empty());

    // A shape class the program does not know is said so.
    wxRectangleShape box;
    // An unknown shape class gives no dialog and exactly one "Unrecognised element" prompt.
    EXPECT_EQ(AX_PropertyDialogSet::CreateShapeDialog(parent, box, diagram), nullptr);
    ASSERT_EQ(fixture.documents.prompt.shown.size(), 1u);
    EXPECT_EQ(fixture.documents.prompt.shown[0], "Unrecognised element");
}

TEST(ShapeDialogChoiceTest, NoDialogWithoutCanvas)
{
    DocumentFixture documents;
    AX_PropertyDialogSet dialogs;
    // The document is made by a DocumentFixture without a frame. ShowShapeDialog returns false for
    // its diagram and also for a null diagram.
    AX_DiagramDocument* document = documents.NewDocument(documents.dir.File("Bare.tsc"));
    AX_TextShape text;
    EXPECT_FALSE(dialogs.ShowShapeDialog(&text, document->GetAXDiagram()));
    EXPECT_FALSE(dialogs.ShowShapeDialog(&text, nullptr));
}
} // namespace
