// Helpers of the dialog tests: acting inside a modal dialog, finding controls, simulated keys and pictures.
#pragma once

#include <wx/dialog.h>
#include <wx/string.h>

#include <functional>
#include <string>
#include <vector>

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
// Saves a picture of the dialog as it shows on screen under artefacts/.
void SaveDialogPicture(wxWindow& window, const std::string& name);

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
