// The message dialog: label, documentation and type reach the record on OK only.
#include "DialogTestSupport.h"

#include "dialogs/base/TextCtrl.h"
#include "dialogs/message/MessageDialog.h"
#include "dialogs/message/MessageRec.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <wx/notebook.h>
#include <wx/radiobox.h>

namespace
{
// One row: the stored type, the label typed, the radio entry picked, the button, and the name and
// type the record must hold afterwards.
struct MessageCase
{
    int8_t storedType;
    const char* label;
    int pickedType; // -1: none picked
    int button;
    const char* expectedLabel;
    int8_t expectedType;
};

class MessageDialogTest : public ::testing::TestWithParam<MessageCase>
{};

TEST_P(MessageDialogTest, OkTakesTheFieldsCancelKeepsTheRecord)
{
    const MessageCase& c = GetParam();
    // The record is handed to the dialog and read again after Press, so the dialog writes into
    // this object on OK.
    AX_MessageRec message{"open()", "first\nsecond", c.storedType};
    AX_MessageDialog dialog(nullptr, message);
    auto* label = dynamic_cast<AX_TextCtrl*>(NamedChild(&dialog, "messName"));
    auto* documentation = dynamic_cast<AX_TextCtrl*>(NamedChild(&dialog, "textDocum"));
    auto* type = dynamic_cast<wxRadioBox*>(NamedChild(&dialog, "messType"));
    ASSERT_TRUE(label && documentation && type);
    EXPECT_EQ(dialog.GetTitle(), "Message");
    EXPECT_EQ(label->GetValue(), "open()");
    EXPECT_EQ(documentation->GetValue(), "first\nsecond");
    // Only types 1 and 2 have a radio entry, at index type minus one; another stored type such as
    // 7 has no entry to check.
    if (c.storedType == 1 || c.storedType == 2)
    {
        EXPECT_EQ(type->GetSelection(), c.storedType - 1);
    }
    label->ChangeValue(c.label);
    documentation->ChangeValue("changed\nlines");
    if (c.pickedType >= 0)
    {
        // SetSelection sends no event, so the radio event is sent by hand with the entry index to
        // run the dialog's handler.
        type->SetSelection(c.pickedType);
        wxCommandEvent picked(wxEVT_RADIOBOX, type->GetId());
        picked.SetInt(c.pickedType);
        type->GetEventHandler()->ProcessEvent(picked);
    }
    Press(dialog, c.button);
    // Press ends the dialog with the button id as its return code.
    EXPECT_EQ(dialog.GetReturnCode(), c.button);
    EXPECT_EQ(message.name, c.expectedLabel);
    EXPECT_EQ(message.type, c.expectedType);
    EXPECT_EQ(message.documentation, c.button == wxID_OK ? "changed\nlines" : "first\nsecond");
}

// Entry 0 stores type 1 and entry 1 type 2; with Cancel the record keeps "open()", its
// documentation and its type.
INSTANTIATE_TEST_SUITE_P(Cases, MessageDialogTest,
                         ::testing::Values(MessageCase{2, "close()", 0, wxID_OK, "close()", 1},
                                           MessageCase{1, "", -1, wxID_OK, "", 1}, // an empty label is stored
                                           MessageCase{1, "lost", 1, wxID_CANCEL, "open()", 1},
                                           // A type neither call nor send is kept unless one is picked.
                                           MessageCase{7, "x", -1, wxID_OK, "x", 7},
                                           MessageCase{7, "x", 1, wxID_OK, "x", 2}),
                         [](const ::testing::TestParamInfo<MessageCase>& paramInfo) {
                             const MessageCase& c = paramInfo.param;
                             // Rows differ by stored type, picked entry or button, which keeps the
                             // generated names unique.
                             return CaseName(
                                 {"stored", std::to_string(c.storedType),
                                  c.pickedType < 0 ? "none picked" : "picked " + std::to_string(c.pickedType),
                                  ButtonWord(c.button)});
                         });

TEST(MessageDialogPictureTest, ShowsBothPages)
{
    AX_MessageRec message{"deliver(order)", "Sent when the order is paid.", AX_MessageRec::kSend};
    AX_MessageDialog dialog(nullptr, message);
    dialog.Show();
    SaveDialogPicture(dialog, "message-dialog-general");
    // Page 1 is the Details page, saved under that name; Cancel leaves the record untouched.
    dialog.GetNotebook()->SetSelection(1);
    SaveDialogPicture(dialog, "message-dialog-details");
    Press(dialog, wxID_CANCEL);
}
} // namespace
