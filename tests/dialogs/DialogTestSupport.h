// Helpers of the dialog tests: acting inside a modal dialog, finding controls, simulated keys and pictures.
#pragma once

#include <wx/dialog.h>
#include <wx/string.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

class wxImage;
class wxTextCtrl;

// Runs act on the modal dialog as soon as one is shown, from inside its
// modal loop; act ends the dialog (Press). Call before the call that opens it.
void WhenModal(std::function<void(wxDialog&)> act);

// Every window below root, depth first, each before its children.
std::vector<wxWindow*> Descendants(wxWindow* root);

// The descendant of root that is a T, counted depth first: the
// index-th one (0 the first); null when there are fewer.
template <class T>
T* NthChild(wxWindow* root, int index);

// The descendant of root with that window name; null when there is none.
wxWindow* NamedChild(wxWindow* root, const wxString& name);
// The descendant of root named name, which must be a T (a test failure when
// it is missing: do not go on with the reference then).
template <class T>
T& Control(wxWindow& root, const wxString& name);
// The text of the AX_TextCtrl named name below root; "(none)" when there is none.
wxString NamedFieldValue(wxWindow* root, const wxString& name);
// The descendant control whose label (without mnemonic) is label.
wxWindow* LabelledChild(wxWindow* root, const wxString& label);

// Clicks the button with id in the dialog, as the user does.
void Press(wxDialog& dialog, int id);
// Lets the toolkit handle what is queued (painting, focus).
void Settle();
// Simulated keys on the display: moves the pointer over the control, gives
// it the focus and types text (ASCII; "\n" is Return; with modifiers each
// character is pressed with them).
void TypeInto(wxWindow& control, const wxString& text, int modifiers = 0);
// Presses one key (a wx key code) with modifiers on the focused control.
void PressKey(wxWindow& control, int keyCode, int modifiers = 0);
// Saves a picture of the dialog as it shows on screen under artefacts/, and
// checks that it shows what the dialog holds (ExpectFieldsShowTheirText) and
// is not the previous picture of the test again (call it once per page).
void SaveDialogPicture(wxWindow& window, const std::string& name);
// A test failure, naming the picture, for every text field shown on window
// that holds text while its area of picture (window's own picture, origin at
// its top left) shows none: no stroke that stands out from the field.
void ExpectFieldsShowTheirText(wxWindow& window, const wxImage& picture, const std::string& name);

template <class T>
T* NthChild(wxWindow* root, int index)
{
    for (wxWindow* window : Descendants(root))
    {
        if (auto* found = dynamic_cast<T*>(window); found && index-- == 0)
            return found;
    }
    return nullptr;
}

template <class T>
T& Control(wxWindow& root, const wxString& name)
{
    auto* control = dynamic_cast<T*>(NamedChild(&root, name));
    EXPECT_NE(control, nullptr) << name;
    return *control;
}
