// AX_RelatGeneralPanel: the label field of a relationship's General page.
#include "dialogs/relationship/RelatGeneralPanel.h"

#include "dialogs/base/TextCtrl.h"

#include "shapes/lines/RelationshipShape.h"

wxIMPLEMENT_CLASS(AX_RelatGeneralPanel, AX_LineGeneralPanel);

// The stereotype list is chosen by relation kind, with kind 0 when there is no line. The label row
// is added before FinishPage runs.
AX_RelatGeneralPanel::AX_RelatGeneralPanel(wxWindow* notebook, AX_RelationshipShape* line)
    : AX_LineGeneralPanel(notebook, line, AX_RelationshipShape::StereotypeListName(line ? line->GetRelationKind() : 0)),
      m_label(AddTextRow("&Label", "relatName")), m_relationship(line)
{
    // The stereotype row and documentation go after the label row, and the label field takes the
    // initial focus.
    FinishPage(m_label);
}

void AX_RelatGeneralPanel::TransferToControls()
{
    if (!m_relationship)
        return;
    m_label->ChangeValue(m_relationship->GetLineName());
    // The label is handled first, then the base class's stereotype and documentation, as the base
    // class asks.
    AX_LineGeneralPanel::TransferToControls();
}

void AX_RelatGeneralPanel::TransferFromControls()
{
    if (!m_relationship)
        return;
    // The label is stored as typed before the stereotype and documentation are written.
    m_relationship->SetLineName(m_label->GetValue());
    AX_LineGeneralPanel::TransferFromControls();
}
