// The list box that grows to show all its rows.
#include "app/ChoiceList.h"

AX_ChoiceList::AX_ChoiceList(wxWindow* parent, wxWindowID id, int count, const wxString* choices, long style)
    : wxListBox(parent, id, wxDefaultPosition, wxDefaultSize, count, choices, style)
{}

int AX_ChoiceList::RowHeight() const
{
    if (GetCount() < 2 || HitTest(wxPoint(2, 0)) != 0)
        return 0;
    // The second row starts where the first one ends.
    const int limit = GetClientSize().y;
    for (int y = 1; y < limit; ++y)
        if (HitTest(wxPoint(2, y)) == 1)
            return y;
    return 0;
}

bool AX_ChoiceList::FitRows()
{
    if (m_fitted || !IsShownOnScreen())
        return false;
    const int row = RowHeight();
    if (row <= 0)
        return false;
    m_fitted = true;
    const int rows = row * static_cast<int>(GetCount()) + GetSize().y - GetClientSize().y;
    if (rows > GetSize().y)
        SetMinSize(wxSize(GetMinSize().x, rows));
    return true;
}
