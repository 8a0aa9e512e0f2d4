// AX_RelatEndsPanel: the two end groups side by side.
#include "dialogs/relationship/RelatEndsPanel.h"

#include "dialogs/base/TextCtrl.h"

#include "shapes/lines/RelationshipShape.h"

#include <wx/sizer.h>

wxIMPLEMENT_CLASS(AX_RelatEndsPanel, AX_Panel);

// Both groups are built in the initializer list with this page as parent. The from-end is created
// first, so it comes first in tab order.
AX_RelatEndsPanel::AX_RelatEndsPanel(wxWindow* notebook, AX_RelationshipShape* line)
    : AX_Panel(notebook), m_line(line), m_from(this, "From-end", "From"), m_to(this, "To-end", "To")
{
    auto* groups = new wxBoxSizer(wxHORIZONTAL);
    // Proportion 1 gives the two groups equal shares of the row's width.
    groups->Add(m_from.GetSizer(), 1, wxALL, 5);
    groups->Add(m_to.GetSizer(), 1, wxALL, 5);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->AddSpacer(10);
    column->Add(groups, 0, wxEXPAND);
    SetSizer(column);
    // The from-end's role field takes the keyboard focus when the page opens.
    SetInitialFocus(m_from.GetRoleCtrl());
}

void AX_RelatEndsPanel::TransferToControls()
{
    if (!m_line)
        return;
    // Each group gets its end's multiplicity, role and visibility code.
    m_from.Show(m_line->GetMultiFrom(), m_line->GetRoleFrom(), m_line->GetVisiFrom());
    m_to.Show(m_line->GetMultiTo(), m_line->GetRoleTo(), m_line->GetVisiTo());
}

void AX_RelatEndsPanel::TransferFromControls()
{
    if (!m_line)
        return;
    m_line->SetMultiFrom(m_from.GetMultiplicity());
    m_line->SetRoleFrom(m_from.GetRole());
    // The current code is passed in, so an out-of-range code the user did not touch is written
    // back as it was. A picked index from 0 to 3 fits uint8_t.
    m_line->SetVisiFrom(static_cast<uint8_t>(m_from.GetVisibility(m_line->GetVisiFrom())));
    m_line->SetMultiTo(m_to.GetMultiplicity());
    m_line->SetRoleTo(m_to.GetRole());
    m_line->SetVisiTo(static_cast<uint8_t>(m_to.GetVisibility(m_line->GetVisiTo())));
}
