// AX_ChoiceList: a list box that grows until all its rows show.
#pragma once

#include <wx/listbox.h>

// The toolkit's list box guesses its rows smaller than it draws them, so a
// list sized by that guess hides its last rows behind a scroll bar. Once on
// screen, this one measures a drawn row and asks for the height of all rows.
class AX_ChoiceList : public wxListBox
{
public:
    AX_ChoiceList(wxWindow* parent, wxWindowID id, int count, const wxString* choices, long style);

    // True once the rows were measured; the list's minimum size then holds
    // them all, and the caller lays its window out again.
    bool FitRows();

private:
    // The drawn height of one row; 0 while the toolkit has not laid the rows out.
    int RowHeight() const;

    bool m_fitted = false;
};
