// Double clicks in a diagram frame of the running program: a note, a constraint and the background open their dialogs.
#include "AppHarness.h"

#include "app/App.h"
#include "app/child/MDIChildFrame.h"
#include "app/palette/EditorToolPalette.h"
#include "diagram/document/Diagram.h"
#include "diagram/manager/DocManager.h"
#include "diagram/view/DiagramView.h"
#include "diagram/view/ViewCommandIds.h"
#include "dialogs/base/TextCtrl.h"
#include "dialogs/diagram/DiagramDialog.h"
#include "dialogs/text/NoteDialog.h"
#include "dialogs/text/TextDialog.h"
#include "shapelib/canvas/ShapeCanvas.h"
#include "shapes/nodes/NoteShape.h"
#include "shapes/nodes/TextShape.h"

#include <gtest/gtest.h>
#include <wx/accel.h>
#include <wx/cmdproc.h>

#include <functional>

namespace
{

// Scans the diagram's whole shape list and keeps the last shape of type T, so with one such shape
// it returns that one; null when the diagram holds none.
template <class T>
T* OnlyShape(AX_DiagramView& view)
{
    T* found = nullptr;
    for (wxShape* shape : view.GetAXDiagram()->GetShapeList())
        if (auto* t = dynamic_cast<T*>(shape))
            found = t;
    return found;
}

// What a double click opened, seen from inside the dialog.
struct Opened
{
    wxString title;
    bool isExpectedClass = false;
    // True only when the dialog's parent is a diagram child frame whose accelerator table is not
    // valid while the dialog is up, that is, the frame's keys are switched off during the dialog.
    bool frameKeysOff = false;
};

// Double-clicks at (x, y) and types text into the dialog's field named field, then OK.
Opened DoubleClick(AX_DiagramView& view, const wxPoint& at, const std::function<bool(wxDialog&)>& isExpected,
                   const char* field, const wxString& text)
{
    Opened opened;
    // The action is registered before the double click because the click itself opens the dialog
    // and enters its modal loop; the action runs inside that loop, reads the dialog, fills the
    // field and confirms.
    WhenModal([&](wxDialog& dialog) {
        opened.title = dialog.GetTitle();
        opened.isExpectedClass = isExpected(dialog);
        auto* frame = dynamic_cast<AX_MDIChildFrame*>(dialog.GetParent());
        opened.frameKeysOff = frame && !frame->GetAcceleratorTable()->IsOk();
        // An empty field name skips typing, as for the diagram dialog; ChangeValue sets the text
        // without sending a text-change event.
        auto* edit = *field ? dynamic_cast<AX_TextCtrl*>(dialog.FindWindowByName(field, &dialog)) : nullptr;
        if (edit)
            edit->ChangeValue(text);
        // OK is pressed by sending a button event to the OK button's own handler, so the dialog's
        // own OK handling applies the values and ends the modal loop.
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        ok.SetEventObject(dialog.FindWindow(wxID_OK));
        dialog.FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(ok);
    });
    // Flushing afterwards lets the events the dialog's close left pending run before the caller
    // checks the shapes and the history.
    SenderTo (*view.GetCanvas())(wxEVT_LEFT_DCLICK, at.x, at.y, true);
    AppHarness::Flush();
    return opened;
}

} // namespace

TEST(PropertyDialogsTest, DoubleClicksOpenTheNoteConstraintAndDiagramDialogs)
{
    AppHarness harness;
    harness.Start();
    harness.NewClassDiagram("Dialogs.tpf");
    auto* view = dynamic_cast<AX_DiagramView*>(harness.App().docManager->GetCurrentView());
    ASSERT_NE(view, nullptr);
    const AX_MouseSender send = SenderTo(*view->GetCanvas());
    // The background point lies away from both shapes, so its double click hits no shape and opens
    // the diagram's own dialog.
    const wxPoint note(120, 120), constraint(360, 260), background(600, 420);
    PressTool(*harness.App().currentPalette, AX_TOOL_NOTE);
    AX_LeftGesture(send, {note});
    PressTool(*harness.App().currentPalette, AX_TOOL_TEXT_BOX);
    AX_LeftGesture(send, {constraint});
    ASSERT_NE(OnlyShape<AX_NoteShape>(*view), nullptr);
    ASSERT_NE(OnlyShape<AX_TextShape>(*view), nullptr);
    auto* frame = dynamic_cast<AX_MDIChildFrame*>(view->GetCanvas()->GetParent());
    ASSERT_NE(frame, nullptr);

    // Two lines and non-ASCII letters check that the note keeps a multi-line UTF-8 text unchanged.
    const wxString noteText = wxString::FromUTF8("Zwei Zeilen\nmit Größe");
    Opened opened = DoubleClick(
        *view, note, [](wxDialog& d) { return dynamic_cast<AX_NoteDialog*>(&d) != nullptr; }, "textCtrl", noteText);
    EXPECT_EQ(opened.title, "Note");
    EXPECT_TRUE(opened.isExpectedClass);
    EXPECT_TRUE(opened.frameKeysOff);
    // Once the dialog has closed, the frame's accelerators are on again.
    EXPECT_TRUE(frame->GetAcceleratorTable()->IsOk());
    EXPECT_EQ(OnlyShape<AX_NoteShape>(*view)->GetText(), noteText);
    // The note's edit is one step of the document's history, named "Edit properties".
    EXPECT_EQ(view->GetDocument()->GetCommandProcessor()->GetCurrentCommand()->GetName(), "Edit properties");

    opened = DoubleClick(
        *view, constraint, [](wxDialog& d) { return dynamic_cast<AX_TextDialog*>(&d) != nullptr; }, "textCtrl",
        "{ordered}");
    EXPECT_EQ(opened.title, "Constraint");
    EXPECT_TRUE(opened.isExpectedClass);
    EXPECT_TRUE(opened.frameKeysOff);
    EXPECT_EQ(OnlyShape<AX_TextShape>(*view)->GetText(), "{ordered}");

    opened = DoubleClick(
        *view, background, [](wxDialog& d) { return dynamic_cast<AX_DiagramDialog*>(&d) != nullptr; }, "", "");
    EXPECT_EQ(opened.title, "Class Diagram");
    EXPECT_TRUE(opened.isExpectedClass);
    EXPECT_TRUE(opened.frameKeysOff);
    EXPECT_TRUE(frame->GetAcceleratorTable()->IsOk());

    // The document is marked unmodified before the harness stops the program.
    view->GetDocument()->Modify(false);
    harness.Stop();
}
