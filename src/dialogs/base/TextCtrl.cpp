// AX_TextCtrl: accelerators, clipboard keys, Delete and the undo history.
#include "dialogs/base/TextCtrl.h"

#include <wx/accel.h>

wxIMPLEMENT_DYNAMIC_CLASS(AX_TextCtrl, wxTextCtrl);

// clang-format off
wxBEGIN_EVENT_TABLE(AX_TextCtrl, wxTextCtrl)
    EVT_MENU(AX_TextCtrl::kDeleteKeyId, AX_TextCtrl::OnDeleteKey)
    EVT_MENU(wxID_CUT, AX_TextCtrl::OnCut)
    EVT_MENU(wxID_COPY, AX_TextCtrl::OnCopy)
    EVT_TEXT(wxID_ANY, AX_TextCtrl::OnTextChanged)
wxEND_EVENT_TABLE()
// clang-format on

wxString AX_TextCtrl::SavedClipText;

namespace
{
// Enough to take back a long edit; the oldest steps go first.
constexpr size_t kHistoryLimit = 200;
} // namespace

AX_TextCtrl::AX_TextCtrl(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos, const wxSize& size,
                         long style, const wxValidator& validator, const wxString& name)
{
    // Calls this class's Create, so a field built by the constructor also gets its history base
    // and its keys.
    Create(parent, id, value, pos, size, style, validator, name);
}

bool AX_TextCtrl::Create(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos, const wxSize& size,
                         long style, const wxValidator& validator, const wxString& name)
{
    if (!wxTextCtrl::Create(parent, id, value, pos, size, style, validator, name))
        return false;
    // The text the field starts with is the history's base; the first real change pushes it onto
    // m_undo.
    m_current = GetValue();
    InstallAccelerators();
    return true;
}

void AX_TextCtrl::InstallAccelerators()
{
    wxAcceleratorEntry entries[] = {
        {wxACCEL_CTRL, 'X', wxID_CUT},  {wxACCEL_CTRL, 'C', wxID_COPY}, {wxACCEL_CTRL, 'V', wxID_PASTE},
        {wxACCEL_CTRL, 'Z', wxID_UNDO}, {wxACCEL_CTRL, 'Y', wxID_REDO}, {wxACCEL_NORMAL, WXK_DELETE, kDeleteKeyId},
    };
    // Cut, copy and Delete reach this class's event table; the other ids are left to the base
    // class.
    SetAcceleratorTable(wxAcceleratorTable(WXSIZEOF(entries), entries));
}

void AX_TextCtrl::SetMinDigits(int count)
{
    // Measures count zeros in the field's font and adds the control's border and padding; count 5
    // measures "00000".
    const wxSize needed = GetSizeFromTextSize(GetTextExtent(wxString(count, '0')).x);
    // Only widens: a larger minimum width already set stays, and the minimum height is kept.
    SetMinSize(wxSize(std::max(GetMinSize().x, needed.x), GetMinSize().y));
}

wxString AX_TextCtrl::GetSelectedText() const
{
    return GetStringSelection();
}

void AX_TextCtrl::OnDeleteKey(wxCommandEvent&)
{
    if (!IsEditable())
        return;
    long from = 0, to = 0;
    GetSelection(&from, &to);
    // With no selection the range becomes the one character after the caret, from to from + 1; at
    // GetLastPosition there is none.
    if (from == to)
    {
        from = GetInsertionPoint();
        if (from >= GetLastPosition())
            return;
        to = from + 1;
    }
    // Guards against a negative position or an empty range coming from GetSelection or
    // GetInsertionPoint.
    if (from >= 0 && to > from)
        Remove(from, to);
}

void AX_TextCtrl::OnCut(wxCommandEvent&)
{
    const wxString selected = GetSelectedText();
    if (selected.empty() || !IsEditable())
        return;
    // Taken before Cut, because Cut removes the selection.
    SavedClipText = selected;
    Cut();
}

void AX_TextCtrl::OnCopy(wxCommandEvent&)
{
    const wxString selected = GetSelectedText();
    if (!selected.empty())
        SavedClipText = selected;
    // Copy runs even without a selection; SavedClipText then keeps its earlier text.
    Copy();
}

void AX_TextCtrl::DoSetValue(const wxString& value, int flags)
{
    // m_restoring keeps OnTextChanged from recording the program's change as an edit step.
    m_restoring = true;
    wxTextCtrl::DoSetValue(value, flags);
    m_restoring = false;
    // Dropping both stacks and rebasing on the new value keeps undo from stepping back past a
    // filled value into another object's text.
    m_undo.clear();
    m_redo.clear();
    m_current = GetValue();
}

void AX_TextCtrl::OnTextChanged(wxCommandEvent& event)
{
    // Skipped first, so the event still reaches other handlers even when no step is recorded.
    event.Skip();
    if (m_restoring)
        return;
    const wxString now = GetValue();
    // An event that leaves the text as it was adds no step.
    if (now == m_current)
        return;
    // At kHistoryLimit entries the oldest is erased before the push, so m_undo never holds more
    // than 200.
    if (m_undo.size() >= kHistoryLimit)
        m_undo.erase(m_undo.begin());
    m_undo.push_back(m_current);
    // A new edit ends any redo chain.
    m_redo.clear();
    m_current = now;
}

void AX_TextCtrl::Undo()
{
    if (m_undo.empty())
        return;
    // The shown text moves to the other stack, so undo followed by redo comes back to it.
    m_redo.push_back(m_current);
    wxString text = std::move(m_undo.back());
    m_undo.pop_back();
    Restore(text);
}

void AX_TextCtrl::Redo()
{
    if (m_redo.empty())
        return;
    m_undo.push_back(m_current);
    wxString text = std::move(m_redo.back());
    m_redo.pop_back();
    Restore(text);
}

// The caret goes after the part that the step brought back, which is where
// the two texts stop agreeing from their ends.
void AX_TextCtrl::Restore(const wxString& text)
{
    const wxString before = m_current;
    size_t head = 0;
    // Common prefix: before "abcXdef" and text "abcdef" agree on "abc", so head is 3.
    while (head < before.length() && head < text.length() && before[head] == text[head])
        ++head;
    // Common suffix, bounded by the lengths past head so it never overlaps the prefix: the example
    // gives tail 3 ("def"), and "aa" to "aaa" gives head 2, tail 0.
    size_t tail = 0;
    while (tail < before.length() - head && tail < text.length() - head &&
           before[before.length() - 1 - tail] == text[text.length() - 1 - tail])
        ++tail;
    m_restoring = true;
    // The base DoSetValue is called directly because this class's override would clear the
    // history; the event it sends is ignored through m_restoring.
    wxTextCtrl::DoSetValue(text, SetValue_SendEvent);
    m_restoring = false;
    m_current = text;
    // Caret at text.length() - tail: 6 - 3 = 3, just after "abc" where the "X" was; in "aaa" it
    // goes to 3, after the restored character.
    SetInsertionPoint(static_cast<long>(text.length() - tail));
}
