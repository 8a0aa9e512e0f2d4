// AX_PageLayout: the sizer layout of a dialog page, rows top to bottom with the house margins.
#pragma once

#include <wx/stattext.h>

#include <initializer_list>
#include <utility>

class wxBoxSizer;

// Rows start at the page's left margin and follow each other down the page;
// every control keeps at least its own size, so nothing is cut off at any
// text scale. The layout order is the display order; the tab order is the
// order in which the page created its controls.
//
//   AX_PageLayout layout(this);
//   layout.Label("&Diagram name");
//   layout.Add(m_name, true);                 // stretched to the page width
//   layout.Row({m_hideDetails, widthLabel, m_width});
//   layout.Finish(m_name);                    // sizer set, initial focus
class AX_PageLayout
{
public:
    explicit AX_PageLayout(wxWindow* page);

    // A static text of the page on a row of its own; an "&" marks its mnemonic.
    wxStaticText* Label(const wxString& text);
    // A static text of the page, placed by the caller.
    wxStaticText* MakeLabel(const wxString& text);
    // A control on a row of its own, stretched across the page with expand,
    // taking the page's spare height with proportion 1.
    void Add(wxWindow* control, bool expand = false, int proportion = 0);
    // Controls side by side, vertically centred, a small gap between them.
    void Row(std::initializer_list<wxWindow*> controls);
    // Pairs of a label and its field in two columns, fields aligned.
    void Grid(std::initializer_list<std::pair<wxWindow*, wxWindow*>> rows);
    // Extra space before the next row.
    void Gap(int pixels);
    // Gives the page its sizer and, for an AX_Panel, the control focused first.
    void Finish(wxWindow* focus);

private:
    wxWindow* m_page;
    wxBoxSizer* m_column;
};
