// Helpers of the dialog tests.
#include "DialogTestSupport.h"

#include "dialogs/base/TextCtrl.h"
#include "support/ScreenPicture.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/control.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

namespace
{
// Windows are checked in wxTopLevelWindows order and the first one that is both modal and shown is
// returned; a dialog that is hidden or modeless never counts.
wxDialog* ShownModalDialog()
{
    for (wxWindow* window : wxTopLevelWindows)
    {
        auto* dialog = dynamic_cast<wxDialog*>(window);
        if (dialog && dialog->IsModal() && dialog->IsShown())
            return dialog;
    }
    return nullptr;
}

// Each retry is queued with CallAfter, so the event loop runs once between looks. Starting from
// 1000 this allows 1001 looks in all; after that act is dropped without being called.
void LookForModal(std::function<void(wxDialog&)> act, int triesLeft)
{
    if (wxDialog* dialog = ShownModalDialog())
    {
        act(*dialog);
        return;
    }
    if (triesLeft > 0)
        wxTheApp->CallAfter([act, triesLeft] { LookForModal(act, triesLeft - 1); });
}
} // namespace

void WhenModal(std::function<void(wxDialog&)> act)
{
    // The first look is queued too, so a test can call WhenModal and then open the dialog: the
    // blocking modal loop runs the queued looks and act runs inside it.
    wxTheApp->CallAfter([act] { LookForModal(act, 1000); });
}

// Pre-order and depth first: each child comes before its own descendants. The root itself is left
// out, and a window without children gives an empty list.
std::vector<wxWindow*> Descendants(wxWindow* root)
{
    std::vector<wxWindow*> all;
    for (wxWindow* child : root->GetChildren())
    {
        all.push_back(child);
        std::vector<wxWindow*> below = Descendants(child);
        all.insert(all.end(), below.begin(), below.end());
    }
    return all;
}

wxWindow* NamedChild(wxWindow* root, const wxString& name)
{
    for (wxWindow* window : Descendants(root))
    {
        if (window->GetName() == name)
            return window;
    }
    return nullptr;
}

wxString NamedFieldValue(wxWindow* root, const wxString& name)
{
    auto* field = dynamic_cast<AX_TextCtrl*>(NamedChild(root, name));
    // "(none)" covers both a missing child and a child that is not an AX_TextCtrl.
    return field ? field->GetValue() : "(none)";
}

wxWindow* LabelledChild(wxWindow* root, const wxString& label)
{
    for (wxWindow* window : Descendants(root))
    {
        auto* control = dynamic_cast<wxControl*>(window);
        // GetLabelText drops mnemonic markers, so "&OK" matches the label "OK".
        if (control && control->GetLabelText() == label)
            return window;
    }
    return nullptr;
}

void Press(wxDialog& dialog, int id)
{
    // Without a window of that id, the click goes to the dialog's own handler instead, so the
    // event is still processed.
    wxWindow* button = dialog.FindWindow(id);
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    (button ? button : &dialog)->GetEventHandler()->ProcessEvent(click);
}

void Settle()
{
    // Ten rounds of pending events, a yield and a 10 ms sleep each: at least 100 ms for the
    // toolkit to catch up.
    for (int i = 0; i < 10; ++i)
    {
        wxTheApp->ProcessPendingEvents();
        wxYield();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

namespace
{
// Without a window manager the keyboard goes to the window under the pointer.
void FocusUnderPointer(wxWindow& control)
{
    wxUIActionSimulator sim;
    sim.MouseMove(control.GetScreenRect().GetPosition() + wxPoint(3, 3));
    control.SetFocus();
    Settle();
}
} // namespace

void TypeInto(wxWindow& control, const wxString& text, int modifiers)
{
    FocusUnderPointer(control);
    wxUIActionSimulator sim;
    // The '\0' escape turns off escaping, so only newlines split. "a\nb" becomes Text("a"), a
    // Return with the same modifiers, then Text("b").
    const wxArrayString lines = wxSplit(text, '\n', '\0');
    for (size_t i = 0; i < lines.size(); ++i)
    {
        if (i > 0)
            sim.Char(WXK_RETURN, modifiers);
        // Text sends no modifiers, so with modifiers each character is sent alone through Char.
        if (modifiers == 0)
            sim.Text(lines[i].utf8_str());
        else
            for (wxUniChar c : lines[i])
                sim.Char(c, modifiers);
    }
    Settle();
}

void PressKey(wxWindow& control, int keyCode, int modifiers)
{
    FocusUnderPointer(control);
    wxUIActionSimulator sim;
    sim.Char(keyCode, modifiers);
    Settle();
}

void ExpectFieldsShowTheirText(wxWindow& window, const wxImage& picture, const std::string& name)
{
    // The picture starts at the window's screen position, so subtracting it turns screen
    // rectangles into picture coordinates.
    const wxPoint origin = window.GetScreenPosition();
    for (wxWindow* child : Descendants(&window))
    {
        auto* field = dynamic_cast<wxTextCtrl*>(child);
        // Hidden fields and fields holding only whitespace would rightly show no ink, so they are
        // skipped.
        if (!field || !field->IsShownOnScreen() || wxString(field->GetValue()).Trim().empty())
            continue;
        // Inside the frame, which is drawn whatever the field holds.
        wxRect area = field->GetScreenRect();
        area.Offset(-origin);
        // Three pixels come off each side: a 100 x 24 field is checked on a 94 x 18 area.
        area.Deflate(3);
        EXPECT_TRUE(HoldsInk(picture, area)) << name << ": the field \"" << field->GetName() << "\" holding \""
                                             << field->GetValue() << "\" shows no text";
    }
}

void SaveDialogPicture(wxWindow& window, const std::string& name)
{
    // In the screen's corner, where no other test window can cover it.
    window.Move(0, 0);
    // The window is raised and redrawn and the events settled before capture, so the picture shows
    // its current state.
    window.Raise();
    window.Refresh();
    window.Update();
    Settle();
    const wxImage image = ScreenPicture(window.GetScreenRect());
    ASSERT_TRUE(image.IsOk());
    // A smaller picture means part of the window lies off the screen.
    ASSERT_EQ(image.GetSize(), window.GetSize()) << name << ": the dialog reaches past the screen";
    ExpectFieldsShowTheirText(window, image, name);
    // Another dialog, or another page of this one, looks different: the same
    // pixels again are a stale picture of the screen.
    static wxImage previous;
    static std::string previousName;
    if (previous.IsOk() && previous.GetSize() == image.GetSize())
    {
        // The picture data holds three bytes per pixel. The comparison is only with the last
        // picture taken, and only when both have the same size.
        EXPECT_NE(std::memcmp(previous.GetData(), image.GetData(),
                              3 * static_cast<size_t>(image.GetWidth()) * image.GetHeight()),
                  0)
            << name << " shows the same pixels as " << previousName;
    }
    previous = image.Copy();
    previousName = name;
    // The folder is relative to the working directory and is created with any missing parents.
    wxFileName::Mkdir("artefacts", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    EXPECT_TRUE(image.SaveFile("artefacts/" + name + ".png", wxBITMAP_TYPE_PNG));
}
