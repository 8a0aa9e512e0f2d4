// AX_StateDetailsPanel: layout and transfers of the state's Details page.
#include "dialogs/state/StateDetailsPanel.h"

#include "dialogs/base/PageLayout.h"
#include "dialogs/base/TextCtrl.h"
#include "dialogs/element/ElementDetailsPanel.h"

#include "shapes/nodes/StateShape.h"

// Registers the class with the wxWidgets run-time type system as derived from AX_Panel.
wxIMPLEMENT_CLASS(AX_StateDetailsPanel, AX_Panel);

AX_StateDetailsPanel::AX_StateDetailsPanel(wxWindow* notebook, AX_StateShape* shape)
    : AX_Panel(notebook), m_shape(shape)
{
    AX_PageLayout layout(this);
    // The tagged-value control and its label come from the element Details page's helper, so both
    // pages share one layout.
    m_taggedValue = AX_ElementDetailsPanel::AddTaggedValue(this, layout);
    layout.Finish(m_taggedValue);
}

void AX_StateDetailsPanel::TransferToControls()
{
    // With no shape, both transfers do nothing: the field stays empty and the element is left
    // untouched.
    if (m_shape)
        m_taggedValue->ChangeValue(m_shape->Element().taggedValues);
}

void AX_StateDetailsPanel::TransferFromControls()
{
    // The whole field replaces taggedValues as one string, with no parsing here.
    if (m_shape)
        m_shape->Element().taggedValues = m_taggedValue->GetValue();
}
