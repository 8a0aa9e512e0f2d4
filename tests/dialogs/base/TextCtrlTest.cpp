// AX_TextCtrl: the Delete key, cut, copy and paste on multi-line non-ASCII texts, and undo and redo.
#include "DialogTestSupport.h"

#include "dialogs/base/TextCtrl.h"

#include "support/SystemClipboardLock.h"

#include <gtest/gtest.h>

#include <wx/clipbrd.h>
#include <wx/frame.h>

namespace
{
// Each test gets a shown multi-line AX_TextCtrl in its own frame. The static SavedClipText is
// shared by all controls, so it is emptied here to keep one test's copy out of the next.
class TextCtrlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "Text", wxPoint(20, 20), wxSize(400, 300));
        text = new AX_TextCtrl(frame, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
        frame->Show();
        // Settle lets the frame show and lay out before any keys are simulated on it.
        Settle();
        AX_TextCtrl::SavedClipText.clear();
    }
    void TearDown() override { frame->Destroy(); }

    // Sends a menu command straight to the control's event handler, as a menu or accelerator
    // would. No keys or display are involved.
    void Send(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        text->GetEventHandler()->ProcessEvent(event);
    }

    wxFrame* frame = nullptr;
    AX_TextCtrl* text = nullptr;
};

// Three lines with non-ASCII letters. "Grüße" takes positions 0 to 4, its line break 5, and "Жук
// и" 6 to 10.
const wxString kText = wxString::FromUTF8("Grüße\nЖук и\nend");

// Positions count a line break as one character and non-ASCII letters as one.
TEST_F(TextCtrlTest, DeleteRemovesExactlyTheSelectionOrOneCharacter)
{
    struct Case
    {
        long from, to; // equal: the insertion point
        const char* expected;
    };
    const Case cases[] = {
        {5, 5, "GrüßeЖук и\nend"},     // at a line end: only the line break goes
        {0, 0, "rüße\nЖук и\nend"},    // at the start
        {16, 16, "Grüße\nЖук и\nend"}, // at the very end: nothing
        {3, 8, "Grüк и\nend"},         // a selection across a line break
        {6, 11, "Grüße\n\nend"},       // a whole line's text
    };
    for (const Case& c : cases)
    {
        // Every case starts again from the full three-line text.
        text->ChangeValue(kText);
        text->SetSelection(c.from, c.to);
        // For an empty range, the insertion point is also set explicitly: it is the place from
        // which Delete removes one character.
        if (c.from == c.to)
            text->SetInsertionPoint(c.from);
        Send(AX_TextCtrl::kDeleteKeyId);
        EXPECT_EQ(text->GetValue(), wxString::FromUTF8(c.expected)) << c.from << ".." << c.to;
    }
}

TEST_F(TextCtrlTest, DeleteKeyReachesTheFieldAndLeavesTheClipboardAlone)
{
    // The lock is held for the whole test, while the system clipboard is written and read back.
    SystemClipboardLock lock;
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject("from elsewhere"));
    wxTheClipboard->Close();
    text->ChangeValue("ab\ncd");
    text->SetInsertionPoint(2);
    // Delete at position 2 removes the line break and joins the lines. The clipboard must still
    // hold the text put there before.
    PressKey(*text, WXK_DELETE);
    EXPECT_EQ(text->GetValue(), "abcd");
    wxTextDataObject data;
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->GetData(data);
    wxTheClipboard->Close();
    EXPECT_EQ(data.GetText(), "from elsewhere");
}

TEST_F(TextCtrlTest, ClipboardKeysCopyCutAndPasteMultiLineNonAsciiText)
{
    SystemClipboardLock lock;
    text->ChangeValue(kText);
    // Positions 3 to 9 cover "ße", the line break and "Жук": six characters.
    text->SetSelection(3, 9); // "ße\nЖук"
    PressKey(*text, 'C', wxMOD_CONTROL);
    const wxString copied = wxString::FromUTF8("ße\nЖук");
    // A copy fills the shared saved text and leaves the field unchanged.
    EXPECT_EQ(AX_TextCtrl::SavedClipText, copied);
    EXPECT_EQ(text->GetValue(), kText);

    // The field still holds the full text, so positions 6 to 10 are "Жук " on the second line.
    text->SetSelection(6, 10); // "Жук "
    PressKey(*text, 'X', wxMOD_CONTROL);
    EXPECT_EQ(AX_TextCtrl::SavedClipText, wxString::FromUTF8("Жук "));
    EXPECT_EQ(text->GetValue(), wxString::FromUTF8("Grüße\nи\nend"));

    // A paste at the end inserts the last cut, not the earlier copy, because the cut replaced the
    // saved text.
    text->SetInsertionPoint(text->GetLastPosition());
    PressKey(*text, 'V', wxMOD_CONTROL);
    EXPECT_EQ(text->GetValue(), wxString::FromUTF8("Grüße\nи\nendЖук "));
}

TEST_F(TextCtrlTest, EmptySelectionAndReadOnlyFieldKeepTheSavedText)
{
    // The saved text is preset so that a copy of an empty selection, and a cut or delete in a
    // read-only field, can be seen to leave it alone.
    AX_TextCtrl::SavedClipText = "kept";
    text->ChangeValue(kText);
    text->SetInsertionPoint(2);
    Send(wxID_COPY);
    EXPECT_EQ(AX_TextCtrl::SavedClipText, "kept");
    // With the field read-only and a real selection, neither cut nor delete may change the text or
    // the saved text.
    text->SetEditable(false);
    text->SetSelection(0, 3);
    Send(wxID_CUT);
    Send(AX_TextCtrl::kDeleteKeyId);
    EXPECT_EQ(AX_TextCtrl::SavedClipText, "kept");
    EXPECT_EQ(text->GetValue(), kText);
}

TEST_F(TextCtrlTest, UndoAndRedoStepThroughTypedText)
{
    // ChangeValue fills the field without an undo step, so "x" is the oldest state undo can reach.
    text->ChangeValue("x");
    text->SetInsertionPointEnd();
    TypeInto(*text, "ab");
    ASSERT_EQ(text->GetValue(), "xab");
    // Each typed key is its own undo step: the first Ctrl+Z takes back only "b".
    PressKey(*text, 'Z', wxMOD_CONTROL);
    EXPECT_EQ(text->GetValue(), "xa");
    PressKey(*text, 'Z', wxMOD_CONTROL);
    PressKey(*text, 'Z', wxMOD_CONTROL); // nothing older than the filled value
    EXPECT_EQ(text->GetValue(), "x");
    PressKey(*text, 'Y', wxMOD_CONTROL);
    EXPECT_EQ(text->GetValue(), "xa");
    // After redo the caret sits after the restored "a", at position 2.
    EXPECT_EQ(text->GetInsertionPoint(), 2);
    // Typing after an undo drops the redo history. Setting a new value with ChangeValue drops the
    // undo history.
    TypeInto(*text, "c");
    EXPECT_FALSE(text->CanRedo());
    text->ChangeValue("new");
    EXPECT_FALSE(text->CanUndo());
}

// The keys through the display: each cut and paste is one step back and forth,
// line breaks and non-ASCII letters included.
TEST_F(TextCtrlTest, UndoAndRedoTakeBackCutAndPasteOfMultiLineNonAsciiText)
{
    SystemClipboardLock lock;
    // This is kText with the six characters at positions 3 to 9 removed, so the first and second
    // lines join.
    const wxString cutOut = wxString::FromUTF8("Grü и\nend");
    text->ChangeValue(kText);
    text->SetSelection(3, 9); // "ße\nЖук"
    PressKey(*text, 'X', wxMOD_CONTROL);
    ASSERT_EQ(text->GetValue(), cutOut);
    PressKey(*text, 'Z', wxMOD_CONTROL);
    EXPECT_EQ(text->GetValue(), kText);
    PressKey(*text, 'Y', wxMOD_CONTROL);
    EXPECT_EQ(text->GetValue(), cutOut);
    PressKey(*text, 'Z', wxMOD_CONTROL);
    ASSERT_EQ(text->GetValue(), kText);

    text->SetInsertionPointEnd();
    PressKey(*text, 'V', wxMOD_CONTROL);
    // The paste inserts the cut text, which the undo and redo in between left in the saved text.
    const wxString pasted = kText + wxString::FromUTF8("ße\nЖук");
    EXPECT_EQ(text->GetValue(), pasted);
    PressKey(*text, 'Z', wxMOD_CONTROL);
    EXPECT_EQ(text->GetValue(), kText);
    PressKey(*text, 'Y', wxMOD_CONTROL);
    EXPECT_EQ(text->GetValue(), pasted);
}
} // namespace
