// AX_TransDetailsPanel: layout and transfers of a transition's Details page.
#include "dialogs/transition/TransDetailsPanel.h"

#include "dialogs/base/PageLayout.h"

#include "shapes/lines/TransitionShape.h"

#include <wx/checkbox.h>

// Registers the class with the wxWidgets run-time type system as derived from AX_Panel.
wxIMPLEMENT_CLASS(AX_TransDetailsPanel, AX_Panel);

AX_TransDetailsPanel::AX_TransDetailsPanel(wxWindow* notebook, AX_TransitionShape* transition)
    : AX_Panel(notebook), m_transition(transition)
{
    AX_PageLayout layout(this);
    // This check box is the page's only control, and it is the one passed to Finish.
    m_navigable = new wxCheckBox(this, wxID_ANY, "Navigable", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                                 "navigable");
    layout.Add(m_navigable);
    layout.Finish(m_navigable);
}

void AX_TransDetailsPanel::TransferToControls()
{
    // With a null transition, the box keeps the unchecked state a new wxCheckBox starts in.
    if (m_transition)
        m_navigable->SetValue(m_transition->IsNavigable());
}

void AX_TransDetailsPanel::TransferFromControls()
{
    // The null check comes first, so IsNavigable is never called through a null pointer. An
    // unchanged box skips SetNavigable completely.
    if (m_transition && m_navigable->GetValue() != m_transition->IsNavigable())
        m_transition->SetNavigable(m_navigable->GetValue());
}
