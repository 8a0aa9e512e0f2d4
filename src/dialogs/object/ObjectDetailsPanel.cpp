// AX_ObjectDetailsPanel: layout and transfers of the object's Details page.
#include "dialogs/object/ObjectDetailsPanel.h"

#include "dialogs/base/PageLayout.h"
#include "dialogs/base/TextCtrl.h"
#include "dialogs/element/ElementDetailsPanel.h"

#include "shapes/sequence/ObjectShape.h"

#include <wx/checkbox.h>

wxIMPLEMENT_CLASS(AX_ObjectDetailsPanel, AX_Panel);

AX_ObjectDetailsPanel::AX_ObjectDetailsPanel(wxWindow* notebook, AX_ObjectShape* shape)
    : AX_Panel(notebook), m_shape(shape)
{
    AX_PageLayout layout(this);
    // The tagged-value field comes from AX_ElementDetailsPanel's helper, which is given this page
    // and its layout, and it sits above the three checkboxes.
    m_taggedValue = AX_ElementDetailsPanel::AddTaggedValue(this, layout);
    m_showClass = new wxCheckBox(this, wxID_ANY, "show class name", wxDefaultPosition, wxDefaultSize, 0,
                                 wxDefaultValidator, "showClass");
    m_multiObject = new wxCheckBox(this, wxID_ANY, "Multiobject", wxDefaultPosition, wxDefaultSize, 0,
                                   wxDefaultValidator, "multiObject");
    m_activeClass = new wxCheckBox(this, wxID_ANY, "Active class", wxDefaultPosition, wxDefaultSize, 0,
                                   wxDefaultValidator, "activeClass");
    layout.Gap(10);
    layout.Add(m_showClass);
    layout.Gap(5);
    layout.Add(m_multiObject);
    layout.Gap(5);
    layout.Add(m_activeClass);
    layout.Finish(m_taggedValue);
}

void AX_ObjectDetailsPanel::TransferToControls()
{
    // With no shape the controls keep their start values, and TransferFromControls writes nothing
    // either.
    if (!m_shape)
        return;
    // The tagged values and the active flag live on the shape's element, while showing the class
    // name and multiobject are settings of the shape itself.
    m_taggedValue->ChangeValue(m_shape->Element().taggedValues);
    m_showClass->SetValue(m_shape->GetShowClass());
    m_multiObject->SetValue(m_shape->IsMultiObject());
    m_activeClass->SetValue(m_shape->Element().isActive);
}

void AX_ObjectDetailsPanel::TransferFromControls()
{
    if (!m_shape)
        return;
    // Each value is written straight into the shape; on Cancel the caller discards the copy it
    // handed in.
    m_shape->Element().taggedValues = m_taggedValue->GetValue();
    m_shape->SetShowClass(m_showClass->GetValue());
    m_shape->SetMultiObject(m_multiObject->GetValue());
    m_shape->Element().isActive = m_activeClass->GetValue();
}
