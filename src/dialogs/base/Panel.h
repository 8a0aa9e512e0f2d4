// AX_Panel: a notebook page of a tabbed dialog that moves its data through two transfers.
#pragma once

#include <wx/panel.h>

// How a page is built on it:
// - Construct it on the dialog's notebook (AX_Dialog::GetNotebook) with a
//   pointer to the object it edits (the shape, record or settings copy, owned
//   by the dialog's caller; the page keeps only the pointer, which may be null:
//   then both transfers do nothing).
// - Create the controls in tab order, each text field an AX_TextCtrl, labels
//   as static texts with the program's exact words, and place them with an
//   AX_PageLayout, which also gives the named control the focus.
// - TransferToControls fills the controls from the object; TransferFromControls
//   writes them back and runs only after CheckControls passed on every page,
//   so that an OK either takes every field or none.
// - Hand it to AX_Dialog::AddPage; the dialog calls the transfers in page order.
class AX_Panel : public wxPanel
{
    wxDECLARE_ABSTRACT_CLASS(AX_Panel);

public:
    // A borderless page with keyboard traversal, window name "panel".
    explicit AX_Panel(wxWindow* notebook);

    // Copies the controls' values into the edited object.
    virtual void TransferFromControls() = 0;
    // Fills the controls from the edited object.
    virtual void TransferToControls() = 0;
    // Checks what OK would take before anything is taken. On a field that
    // cannot be taken: tells the user why (through the prompt), focuses the
    // field and returns false, so that the dialog stays open.
    virtual bool CheckControls() { return true; }

    // The control that gets the keyboard focus when the dialog opens on this page.
    void SetInitialFocus(wxWindow* control) { m_initialFocus = control; }
    wxWindow* GetInitialFocus() const { return m_initialFocus; }

private:
    wxWindow* m_initialFocus = nullptr;
};
