// AX_StateAdvancedPanel: layout and transfers of the state's Advanced page.
#include "dialogs/state/StateAdvancedPanel.h"

#include "dialogs/base/PageLayout.h"
#include "dialogs/base/TextCtrl.h"

#include "shapes/nodes/StateShape.h"

#include <wx/checkbox.h>

// Registers the class with the wxWidgets run-time type system as derived from AX_Panel.
wxIMPLEMENT_CLASS(AX_StateAdvancedPanel, AX_Panel);

AX_StateAdvancedPanel::AX_StateAdvancedPanel(wxWindow* notebook, AX_StateShape* shape)
    : AX_Panel(notebook), m_shape(shape)
{
    AX_PageLayout layout(this);
    m_visible =
        new wxCheckBox(this, wxID_ANY, "Visible", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "check");
    layout.Add(m_visible);
    layout.Gap(3);
    layout.Label("Actions, activities and events");
    m_actions = new AX_TextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(300, 160), wxTE_MULTILINE,
                                wxDefaultValidator, "actions");
    layout.Add(m_actions, true);
    layout.Finish(m_actions);
    // The check state set here follows CanShow alone, and TransferToControls later replaces it.
    // The enabled state is set only here, so it stays fixed while the dialog is open.
    m_visible->SetValue(CanShow());
    m_visible->Enable(CanShow());
}

bool AX_StateAdvancedPanel::CanShow() const
{
    // A null shape counts as not showable, so its box stays clear and disabled.
    return m_shape && !m_shape->IsPseudoState();
}

void AX_StateAdvancedPanel::TransferToControls()
{
    if (!m_shape)
        return;
    m_actions->ChangeValue(m_shape->GetStateActions());
    // Masking with CanShow keeps the box clear for a pseudo-state even when its stored flag is
    // set.
    m_visible->SetValue(m_shape->GetShowExtras() && CanShow());
}

void AX_StateAdvancedPanel::TransferFromControls()
{
    if (!m_shape)
        return;
    // The text is saved for pseudo-states too, although they never show it.
    m_shape->SetStateActions(m_actions->GetValue());
    // Because of the mask, OK writes false for a pseudo-state, even if the shape held true before.
    m_shape->SetShowExtras(m_visible->GetValue() && CanShow());
}
