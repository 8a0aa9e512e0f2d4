// AX_ClassCompartmentPanel: layout and transfers of the compartment pages, and the three compartments.
#include "dialogs/class/ClassCompartmentPanel.h"

#include "dialogs/base/PageLayout.h"
#include "dialogs/base/TextCtrl.h"

#include "shapes/nodes/ClassShape.h"

#include <wx/checkbox.h>

// The base is abstract; each of the three registered pages only picks one of the Compartment
// records below.
wxIMPLEMENT_ABSTRACT_CLASS(AX_ClassCompartmentPanel, AX_Panel);
wxIMPLEMENT_CLASS(AX_ClassAttributesPanel, AX_ClassCompartmentPanel);
wxIMPLEMENT_CLASS(AX_ClassOperationsPanel, AX_ClassCompartmentPanel);
wxIMPLEMENT_CLASS(AX_ClassExtraCompPanel, AX_ClassCompartmentPanel);

namespace
{
// These records live for the whole run, which keeps the m_compartment reference valid for as long
// as any page exists. The text accessor returns a reference into the element data, so one function
// serves both loading and storing.
const AX_ClassCompartmentPanel::Compartment kAttributes{
    "Attributes",
    "attrVisible",
    "attributes",
    [](AX_ClassShape& shape) -> wxString& { return shape.Element().attributesText; },
    [](const AX_ClassShape& shape) { return shape.GetShowAttributes(); },
    [](AX_ClassShape& shape, bool on) { shape.SetShowAttributes(on); },
};

const AX_ClassCompartmentPanel::Compartment kOperations{
    "Operations",
    "operVisible",
    "operations",
    [](AX_ClassShape& shape) -> wxString& { return shape.Element().operationsText; },
    [](const AX_ClassShape& shape) { return shape.GetShowOperations(); },
    [](AX_ClassShape& shape, bool on) { shape.SetShowOperations(on); },
};

const AX_ClassCompartmentPanel::Compartment kExtraData{
    "ExtraData",
    "extrVisible",
    "extraComp",
    [](AX_ClassShape& shape) -> wxString& { return shape.Element().extraData; },
    [](const AX_ClassShape& shape) { return shape.GetShowExtras(); },
    [](AX_ClassShape& shape, bool on) { shape.SetShowExtras(on); },
};
} // namespace

// compartment is held by reference, not copied, so it must outlive the panel; only the namespace
// constants above are passed in.
AX_ClassCompartmentPanel::AX_ClassCompartmentPanel(wxWindow* notebook, AX_ClassShape* shape,
                                                   const Compartment& compartment)
    : AX_Panel(notebook), m_compartment(compartment), m_shape(shape)
{
    AX_PageLayout layout(this);
    // Created label, text, check box (the tab order); shown check box first.
    wxStaticText* label = layout.MakeLabel(compartment.label);
    // No wrapping: one member a line, as the shape shows them.
    m_text = new AX_TextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(430, 250),
                             wxTE_MULTILINE | wxTE_DONTWRAP, wxDefaultValidator, compartment.textName);
    m_visible = new wxCheckBox(this, wxID_ANY, "Visible", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                               compartment.checkName);
    // The sizer order differs from the creation order, so the visual order and the tab order
    // differ.
    layout.Add(m_visible);
    layout.Add(label);
    layout.Add(m_text, true, 1);
    layout.Gap(25);
    layout.Finish(m_text);
}

void AX_ClassCompartmentPanel::TransferToControls()
{
    if (!m_shape)
        return;
    // ChangeValue sets the text without raising a text event.
    m_text->ChangeValue(m_compartment.text(*m_shape));
    m_visible->SetValue(m_compartment.visible(*m_shape));
}

void AX_ClassCompartmentPanel::TransferFromControls()
{
    if (!m_shape)
        return;
    // The assignment goes through the returned reference and writes straight into the element's
    // field; visibility goes through the shape's setter instead.
    m_compartment.text(*m_shape) = m_text->GetValue();
    m_compartment.setVisible(*m_shape, m_visible->GetValue());
}

// Each page differs only in the record it passes; the layout and transfers all come from the base.
AX_ClassAttributesPanel::AX_ClassAttributesPanel(wxWindow* notebook, AX_ClassShape* shape)
    : AX_ClassCompartmentPanel(notebook, shape, kAttributes)
{}

AX_ClassOperationsPanel::AX_ClassOperationsPanel(wxWindow* notebook, AX_ClassShape* shape)
    : AX_ClassCompartmentPanel(notebook, shape, kOperations)
{}

AX_ClassExtraCompPanel::AX_ClassExtraCompPanel(wxWindow* notebook, AX_ClassShape* shape)
    : AX_ClassCompartmentPanel(notebook, shape, kExtraData)
{}
