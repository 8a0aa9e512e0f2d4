// AX_RelatEndGroup: layout and transfers of one relationship end.
#include "dialogs/relationship/RelatEndGroup.h"

#include "dialogs/base/TextCtrl.h"

#include <wx/combobox.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace
{
// Spacing between the controls inside the group box.
constexpr int kGap = 5;
}

// The controls are children of the group box, as GTK wants for a framed group.
AX_RelatEndGroup::AX_RelatEndGroup(wxWindow* page, const wxString& title, const wxString& suffix)
{
    auto* box = new wxStaticBox(page, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, 0, "groupBox");
    auto* multiLabel = new wxStaticText(box, wxID_ANY, "Multiplicity");
    // The combo box is a dropdown, so the user may also type a multiplicity that is not in the
    // five listed.
    const wxString multiplicities[] = {"0", "1", "0..1", "1..*", "*"};
    m_multiplicity =
        new wxComboBox(box, wxID_ANY, wxString(), wxDefaultPosition, wxSize(54, -1), WXSIZEOF(multiplicities),
                       multiplicities, wxCB_DROPDOWN, wxDefaultValidator, "multi" + suffix);
    auto* roleLabel = new wxStaticText(box, wxID_ANY, "Role");
    // The role is a 146 by 54 multi-line field, so a role may span several lines.
    m_role = new AX_TextCtrl(box, wxID_ANY, wxString(), wxDefaultPosition, wxSize(146, 54), wxTE_MULTILINE,
                             wxDefaultValidator, "role" + suffix);
    const wxString visibilities[] = {"undefined", "public", "protected", "private"};
    m_visibility = new wxRadioBox(box, wxID_ANY, "Visibility", wxDefaultPosition, wxDefaultSize, WXSIZEOF(visibilities),
                                  visibilities, 1, wxRA_SPECIFY_COLS, wxDefaultValidator, "visi" + suffix);
    // Any pick by the user marks the radio box as valid. GetVisibility then returns the pick, even
    // after Show was given a code it could not display.
    m_visibility->Bind(wxEVT_RADIOBOX, [this](wxCommandEvent&) { m_visibilityShown = true; });

    auto* multiRow = new wxBoxSizer(wxHORIZONTAL);
    multiRow->Add(multiLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, kGap);
    multiRow->Add(m_multiplicity, 1, wxALIGN_CENTER_VERTICAL);
    // The box sizer wraps the group box. Only the sizer is handed out, through GetSizer, for the
    // page to place.
    auto* sizer = new wxStaticBoxSizer(box, wxVERTICAL);
    sizer->Add(multiRow, 0, wxEXPAND | wxALL, kGap);
    sizer->Add(roleLabel, 0, wxLEFT | wxRIGHT, kGap);
    sizer->Add(m_role, 0, wxEXPAND | wxALL, kGap);
    sizer->Add(m_visibility, 0, wxEXPAND | wxALL, kGap);
    m_sizer = sizer;
}

void AX_RelatEndGroup::Show(const wxString& multiplicity, const wxString& role, int visibility)
{
    m_multiplicity->ChangeValue(multiplicity);
    m_role->ChangeValue(role);
    // A code of 2 selects "protected" and marks the box valid. A code of 7 or -1 leaves the
    // selection as it was and marks it invalid.
    m_visibilityShown = visibility >= 0 && static_cast<unsigned>(visibility) < m_visibility->GetCount();
    if (m_visibilityShown)
        m_visibility->SetSelection(visibility);
}

wxString AX_RelatEndGroup::GetMultiplicity() const
{
    return m_multiplicity->GetValue();
}

wxString AX_RelatEndGroup::GetRole() const
{
    return m_role->GetValue();
}

int AX_RelatEndGroup::GetVisibility(int stored) const
{
    // Returns the stored code unchanged when nothing valid was shown or picked. For example, a
    // stored 7 stays 7.
    return m_visibilityShown ? m_visibility->GetSelection() : stored;
}
