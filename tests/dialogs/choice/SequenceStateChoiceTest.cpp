// Objects, lifelines, messages and states open their dialogs; a message's OK is one undoable edit.
#include "DialogFixture.h"
#include "DialogTestSupport.h"

#include "dialogs/base/TextCtrl.h"
#include "dialogs/message/MessageShapeDialog.h"
#include "dialogs/object/ObjectDialog.h"
#include "dialogs/state/StateDialog.h"

#include "diagram/canvas/Canvas.h"
#include "model/kinds/ElementKinds.h"
#include "shapes/handler/ShapeEditSink.h"
#include "shapes/lines/LineEditSink.h"
#include "shapes/nodes/StateShape.h"
#include "shapes/sequence/LifeLineShape.h"
#include "shapes/sequence/MessageShape.h"
#include "shapes/sequence/ObjectShape.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <wx/cmdproc.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>

namespace
{
// CreateShapeDialog picks the dialog class and its title from the kind of shape. The fixture
// supplies the parent window and the diagram.
TEST(SequenceStateChoiceTest, PicksTheDialogAndTitle)
{
    DialogFixture fixture;
    AX_Diagram& diagram = *fixture.document->GetAXDiagram();
    wxWindow* parent = fixture.frame;
    // An object added at the object row gets a lifeline, and the second lookup below opens the
    // dialog through that lifeline.
    auto* object = static_cast<AX_ObjectShape*>(fixture.Add(new AX_ObjectShape, 100, AX_ObjectShape::kRowY));
    ASSERT_NE(object->GetLifeLine(), nullptr);
    // Neither shape is on the diagram. A lifeline built on its own belongs to no object.
    AX_LifeLineShape ownerless;
    AX_MessageShape message;

    auto dialog = AX_PropertyDialogSet::CreateShapeDialog(parent, *object, diagram);
    ASSERT_NE(dynamic_cast<AX_ObjectDialog*>(dialog.get()), nullptr);
    EXPECT_EQ(dialog->GetTitle(), "Object");
    // Opening the object's lifeline must give the same Object dialog as opening the object.
    dialog = AX_PropertyDialogSet::CreateShapeDialog(parent, *object->GetLifeLine(), diagram);
    ASSERT_NE(dynamic_cast<AX_ObjectDialog*>(dialog.get()), nullptr);
    EXPECT_EQ(dialog->GetTitle(), "Object");
    dialog = AX_PropertyDialogSet::CreateShapeDialog(parent, message, diagram);
    ASSERT_NE(dynamic_cast<AX_MessageShapeDialog*>(dialog.get()), nullptr);
    EXPECT_EQ(dialog->GetTitle(), "Message");
    // A lifeline of no object opens nothing and says nothing.
    EXPECT_EQ(AX_PropertyDialogSet::CreateShapeDialog(parent, ownerless, diagram), nullptr);
    // The ownerless lifeline opened no prompt, unlike a shape class the program does not know.
    EXPECT_TRUE(fixture.documents.prompt.shown.empty());

    // Each state type, paired with the title its dialog must carry.
    const std::pair<int32_t, const char*> states[] = {{AX_StateShape::Initial, "Initial state"},
                                                      {AX_StateShape::Normal, "State"},
                                                      {AX_StateShape::Final, "Final state"},
                                                      {AX_StateShape::History, "History state"},
                                                      {AX_StateShape::Action, "Action state"}};
    for (const auto& [type, title] : states)
    {
        // A fresh state for each type, so no setting carries over from the previous type.
        AX_StateShape state;
        state.SetStateType(type);
        dialog = AX_PropertyDialogSet::CreateShapeDialog(parent, state, diagram);
        ASSERT_NE(dynamic_cast<AX_StateDialog*>(dialog.get()), nullptr) << title;
        EXPECT_EQ(dialog->GetTitle(), title);
    }
}

// One case: the button that closes the dialog, the radio entry picked before that, and the synch
// type the shape must end with.
struct MessageShapeCase
{
    int button;
    int pickedType; // -1: none picked
    uint8_t expectedType;
};

class MessageShapeDialogTest : public ::testing::TestWithParam<MessageShapeCase>
{};

TEST_P(MessageShapeDialogTest, OkWritesTheShapeCancelLeavesIt)
{
    const MessageShapeCase& c = GetParam();
    DialogFixture fixture;
    AX_MessageShape message;
    message.SetLineName("open()");
    message.SetDocumentation("old");
    // Synch type 2 shows as radio entry 1, as the selection check below requires. Entry 0 stands
    // for type 1.
    message.SetSynchType(2);
    // The shape is made a message, and its relation kind is checked at the end to stay a message
    // after either button.
    message.SetMessage();
    auto dialog = AX_PropertyDialogSet::CreateShapeDialog(fixture.frame, message, *fixture.document->GetAXDiagram());
    ASSERT_NE(dialog, nullptr);
    auto* label = dynamic_cast<AX_TextCtrl*>(NamedChild(dialog.get(), "messName"));
    auto* type = dynamic_cast<wxRadioBox*>(NamedChild(dialog.get(), "messType"));
    ASSERT_TRUE(label && type);
    EXPECT_EQ(label->GetValue(), "open()");
    EXPECT_EQ(type->GetSelection(), 1);
    // The fields are changed without keys. OK must read them back into the shape; Cancel must
    // ignore them.
    label->ChangeValue("close()");
    dynamic_cast<AX_TextCtrl*>(NamedChild(dialog.get(), "textDocum"))->ChangeValue("new\nlines");
    if (c.pickedType >= 0)
    {
        type->SetSelection(c.pickedType);
        // SetSelection raises no event, so the radio-box event a click would send is built by
        // hand, with the picked index as its int.
        wxCommandEvent picked(wxEVT_RADIOBOX, type->GetId());
        picked.SetInt(c.pickedType);
        type->GetEventHandler()->ProcessEvent(picked);
    }
    Press(*dialog, c.button);
    // Only OK copies the name and documentation. Cancel keeps the values set before the dialog
    // opened.
    const bool ok = c.button == wxID_OK;
    EXPECT_EQ(message.GetLineName(), ok ? "close()" : "open()");
    EXPECT_EQ(message.GetDocumentation(), ok ? "new\nlines" : "old");
    EXPECT_EQ(message.GetSynchType(), c.expectedType);
    EXPECT_EQ(message.GetRelationKind(), AX_RelationMessage);
}

// The cases trace the type mapping. OK after picking entry 0 gives type 1. OK with nothing picked
// keeps type 2. Cancel after picking entry 0 keeps type 2.
INSTANTIATE_TEST_SUITE_P(Cases, MessageShapeDialogTest,
                         ::testing::Values(MessageShapeCase{wxID_OK, 0, 1}, MessageShapeCase{wxID_OK, -1, 2},
                                           MessageShapeCase{wxID_CANCEL, 0, 2}),
                         [](const ::testing::TestParamInfo<MessageShapeCase>& paramInfo) {
                             // Each instance is named from its button and its pick, such as
                             // "picked 0", so a failing case is readable.
                             const MessageShapeCase& c = paramInfo.param;
                             return CaseName({ButtonWord(c.button), c.pickedType < 0
                                                                        ? "none picked"
                                                                        : "picked " + std::to_string(c.pickedType)});
                         });

// A message drawn between two objects as the line tool draws it, then
// edited through its handler as a double click does.
TEST(MessageShapeDialogTest, OkOnADrawnMessageIsOneUndoableEdit)
{
    DialogFixture fixture;
    // Installs the maker that AX_GetMessageMaker hands out, which builds the message line between
    // the two objects.
    AX_InstallMessageMaker();
    wxShape* sender = fixture.Add(new AX_ObjectShape, 80, AX_ObjectShape::kRowY);
    wxShape* receiver = fixture.Add(new AX_ObjectShape, 240, AX_ObjectShape::kRowY);
    const wxRealPoint placeholder(-999.0, -999.0);
    AX_NewMessage made{AX_RelationMessage, sender, receiver, 0, 0, {placeholder, placeholder}, 150.0};
    std::unique_ptr<wxLineShape> line = AX_GetMessageMaker()(*fixture.canvas, made);
    auto* message = dynamic_cast<AX_MessageShape*>(line.get());
    ASSERT_NE(message, nullptr);
    message->SetLineName("open()");
    // The line is added through the line edit sink as one command, as drawing does. Ownership
    // moves into the command, while message still points at the same shape.
    AX_LineCommand command{"Line", {}, {}};
    command.steps.push_back({AX_StepAddLine, std::move(line), nullptr});
    ASSERT_TRUE(AX_GetLineEditSink().Submit(*fixture.canvas, std::move(command)));
    const std::string path = fixture.documents.dir.File("saved.tsc");
    auto* commands = fixture.document->GetCommandProcessor();
    // The count is taken after the line's own command, so the dialog's OK must add exactly one
    // more.
    const size_t count = commands->GetCommands().GetCount();
    // Registered before the double click that opens the dialog modally. The lambda runs inside
    // that modal loop and ends it with OK.
    WhenModal([&](wxDialog& dialog) {
        dynamic_cast<AX_TextCtrl*>(NamedChild(&dialog, "messName"))->ChangeValue("close()");
        auto* type = dynamic_cast<wxRadioBox*>(NamedChild(&dialog, "messType"));
        type->SetSelection(1);
        wxCommandEvent picked(wxEVT_RADIOBOX, type->GetId());
        picked.SetInt(1);
        type->GetEventHandler()->ProcessEvent(picked);
        Press(dialog, wxID_OK);
    });
    // The double click goes through the shape's own handler, the way the canvas delivers it.
    message->GetEventHandler()->OnLeftDoubleClick(message->GetX(), message->GetY());
    ASSERT_EQ(commands->GetCommands().GetCount(), count + 1);
    EXPECT_EQ(commands->GetCurrentCommand()->GetName(), "Edit properties");
    // The edit must change the existing message in place, leaving one message shape, not a copy.
    ASSERT_EQ(ShapesOf<AX_MessageShape>(*fixture.document).size(), 1u);
    EXPECT_EQ(message->GetLineName(), "close()");
    EXPECT_EQ(message->GetSynchType(), 2);
    // Picking entry 1 gives synch type 2, and the saved file must carry it.
    EXPECT_NE(SavedBytes(*fixture.document, path).find("synchtype = 2"), std::string::npos);
    // Undo must restore the name, a synch type of 0 and the empty documentation the drawn message
    // had.
    ASSERT_TRUE(fixture.Undo());
    EXPECT_EQ(message->GetLineName(), "open()");
    // Not byte-identical: a line's undo copy numbers its arrowheads anew.
    const std::string undone = SavedBytes(*fixture.document, path);
    // Each key is searched for on its own in the saved text.
    for (const char* key : {"name = \"open()\"", "synchtype = 0", "textdocum = \"\""})
        EXPECT_NE(undone.find(key), std::string::npos) << key;
}
} // namespace
