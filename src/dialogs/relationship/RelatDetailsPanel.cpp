// AX_RelatDetailsPanel: layout and transfers of a relationship's Details page.
#include "dialogs/relationship/RelatDetailsPanel.h"

#include "dialogs/base/PageLayout.h"

#include "model/kinds/ElementKinds.h"
#include "shapes/lines/RelationshipShape.h"

#include <wx/checkbox.h>
#include <wx/radiobox.h>

wxIMPLEMENT_CLASS(AX_RelatDetailsPanel, AX_Panel);

AX_RelatDetailsPanel::AX_RelatDetailsPanel(wxWindow* notebook, AX_RelationshipShape* line)
    : AX_Panel(notebook), m_line(line)
{
    AX_PageLayout layout(this);
    m_navigable = new wxCheckBox(this, wxID_ANY, "Navigable", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                                 "navigable");
    // The item order must follow the kind codes. Index i stands for AX_RelationAssociation + i, so
    // the three items map to association, aggregation and composition.
    const wxString kinds[] = {"none", "aggregation", "composition"};
    m_kind = new wxRadioBox(this, wxID_ANY, "Aggregation type", wxDefaultPosition, wxDefaultSize, WXSIZEOF(kinds),
                            kinds, 1, wxRA_SPECIFY_COLS, wxDefaultValidator, "aggreType");
    layout.Add(m_navigable);
    layout.Gap(5);
    layout.Add(m_kind);
    layout.Finish(m_navigable);
}

void AX_RelatDetailsPanel::TransferToControls()
{
    if (!m_line)
        return;
    m_navigable->SetValue(m_line->IsNavigable());
    // For example, a composition gives index 2. A kind outside the three leaves the radio box's
    // selection as it was.
    const int choice = m_line->GetRelationKind() - AX_RelationAssociation;
    if (choice >= 0 && static_cast<unsigned>(choice) < m_kind->GetCount())
        m_kind->SetSelection(choice);
}

// The navigability arrow and the diamond sit at different ends: neither
// setter disturbs the other's arrowhead.
void AX_RelatDetailsPanel::TransferFromControls()
{
    if (!m_line)
        return;
    // SetNavigable is called only when the box differs from the line.
    if (m_navigable->GetValue() != m_line->IsNavigable())
        m_line->SetNavigable(m_navigable->GetValue());
    const int kind = AX_RelationAssociation + m_kind->GetSelection();
    // An unchanged kind returns here and leaves the diamond end untouched.
    if (kind == m_line->GetRelationKind())
        return;
    // Composition is set on its own. Otherwise SetAggregation gets true for aggregation and false
    // for "none".
    if (kind == AX_RelationComposition)
        m_line->SetComposition(true);
    else
        m_line->SetAggregation(kind == AX_RelationAggregation);
}
