// AX_PageLayout: rows of controls in a vertical box sizer.
#include "dialogs/base/PageLayout.h"

#include "dialogs/base/Panel.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

namespace
{
constexpr int kMargin = 10;
constexpr int kRowGap = 5;
} // namespace

// The column opens with a kMargin (10 pixel) spacer at the top; the page takes the sizer only in
// Finish, so rows may be added until then.
AX_PageLayout::AX_PageLayout(wxWindow* page) : m_page(page), m_column(new wxBoxSizer(wxVERTICAL))
{
    m_column->AddSpacer(kMargin);
}

wxStaticText* AX_PageLayout::MakeLabel(const wxString& text)
{
    return new wxStaticText(m_page, wxID_ANY, text);
}

wxStaticText* AX_PageLayout::Label(const wxString& text)
{
    wxStaticText* label = MakeLabel(text);
    Add(label);
    return label;
}

void AX_PageLayout::Add(wxWindow* control, bool expand, int proportion)
{
    // Half the margin on left, right and bottom: each row sits 5 pixels in from the sides and 5
    // pixels above the next.
    m_column->Add(control, proportion, wxLEFT | wxRIGHT | wxBOTTOM | (expand ? wxEXPAND : 0), kMargin / 2);
}

void AX_PageLayout::Row(std::initializer_list<wxWindow*> controls)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    bool first = true;
    for (wxWindow* control : controls)
    {
        // The first control has no left border, so a row starts flush with the column; each later
        // one sits kRowGap (5) pixels after the one before.
        row->Add(control, 0, wxALIGN_CENTER_VERTICAL | (first ? 0 : wxLEFT), kRowGap);
        first = false;
    }
    m_column->Add(row, 0, wxLEFT | wxRIGHT | wxBOTTOM, kMargin / 2);
}

void AX_PageLayout::Grid(std::initializer_list<std::pair<wxWindow*, wxWindow*>> rows)
{
    // Two columns, 5 pixels between rows and 10 between label and field; each pair fills one row,
    // label on the left.
    auto* grid = new wxFlexGridSizer(2, kRowGap, kRowGap * 2);
    for (const auto& [label, field] : rows)
    {
        grid->Add(label, 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(field, 0, wxALIGN_CENTER_VERTICAL);
    }
    m_column->Add(grid, 0, wxLEFT | wxRIGHT | wxBOTTOM, kMargin / 2);
}

void AX_PageLayout::Gap(int pixels)
{
    m_column->AddSpacer(pixels);
}

void AX_PageLayout::Finish(wxWindow* focus)
{
    m_page->SetSizer(m_column);
    // An AX_Panel keeps the control until AX_Dialog's init handler focuses it for the page shown;
    // any other window focuses it at once.
    if (auto* panel = dynamic_cast<AX_Panel*>(m_page))
        panel->SetInitialFocus(focus);
    else if (focus)
        focus->SetFocus();
}
