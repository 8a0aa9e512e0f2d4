// AX_TextCtrl: the text field of every dialog, with its own editing keys and undo history.
#pragma once

#include <wx/textctrl.h>

#include <vector>

// Keys, active while the field has the focus: Ctrl+X cut, Ctrl+C copy,
// Ctrl+V paste, Ctrl+Z undo, Ctrl+Y redo, Delete. Positions and texts are
// the control's own (a line break is one character, line ends are LF).
// Undo and redo step through the field's earlier texts since it was last
// filled by SetValue or ChangeValue (GTK's widgets keep no history).
class AX_TextCtrl : public wxTextCtrl
{
    wxDECLARE_DYNAMIC_CLASS(AX_TextCtrl);

public:
    // The command the Delete key sends.
    static constexpr int kDeleteKeyId = wxID_BACKWARD;

    AX_TextCtrl() = default;
    AX_TextCtrl(wxWindow* parent, wxWindowID id, const wxString& value = wxString(),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                const wxValidator& validator = wxDefaultValidator, const wxString& name = "text");
    bool Create(wxWindow* parent, wxWindowID id, const wxString& value = wxString(),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                const wxValidator& validator = wxDefaultValidator, const wxString& name = "text");

    // Makes the field at least wide enough to show count digits.
    void SetMinDigits(int count);

    // The selected text, LF line ends; empty without a selection.
    wxString GetSelectedText() const;

    // Delete: the selection, else the character after the insertion point
    // (a line break is one); nothing at the end or in a read-only field.
    // The system clipboard is left alone.
    void OnDeleteKey(wxCommandEvent& event);
    // Remember a non-empty selection in SavedClipText, then the library's cut
    // (only in an editable field) or copy.
    void OnCut(wxCommandEvent& event);
    void OnCopy(wxCommandEvent& event);

    bool CanUndo() const override { return !m_undo.empty(); }
    bool CanRedo() const override { return !m_redo.empty(); }
    void Undo() override;
    void Redo() override;

    // The text last cut or copied from any dialog field, LF line ends.
    static wxString SavedClipText;

protected:
    // A new value from the program starts a new history.
    void DoSetValue(const wxString& value, int flags) override;

private:
    void InstallAccelerators();
    void OnTextChanged(wxCommandEvent& event);
    // Shows text (from the history), the caret where it differs from before.
    void Restore(const wxString& text);

    std::vector<wxString> m_undo;
    std::vector<wxString> m_redo;
    wxString m_current;
    bool m_restoring = false;

    wxDECLARE_EVENT_TABLE();
};
