// AX_ClassDetailsPanel: layout, transfers and the parameterized switch of the class's Details page.
#include "dialogs/class/ClassDetailsPanel.h"

#include "dialogs/base/PageLayout.h"
#include "dialogs/base/TextCtrl.h"

#include "shapes/nodes/ClassShape.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>

// Only the "Parameterized class" check box has a handler; the other controls are read only by
// TransferFromControls.
wxIMPLEMENT_CLASS(AX_ClassDetailsPanel, AX_Panel);

// clang-format off
wxBEGIN_EVENT_TABLE(AX_ClassDetailsPanel, AX_Panel)
    EVT_CHECKBOX(AX_ClassDetailsPanel::kParametrizedId, AX_ClassDetailsPanel::OnParameterizedClicked)
wxEND_EVENT_TABLE()
// clang-format on

namespace
{
// id defaults to wxID_ANY; only the parameterized check box gets a fixed id, so that the event
// table can reach it.
wxCheckBox* MakeCheck(wxWindow* page, const wxString& label, const wxString& name, wxWindowID id = wxID_ANY)
{
    return new wxCheckBox(page, id, label, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, name);
}
} // namespace

AX_ClassDetailsPanel::AX_ClassDetailsPanel(wxWindow* notebook, AX_ClassShape* shape)
    : AX_Panel(notebook), m_shape(shape)
{
    AX_PageLayout layout(this);
    wxStaticText* taggedLabel = layout.MakeLabel("Tagged value");
    m_taggedValue = new AX_TextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(400, 100), wxTE_MULTILINE,
                                    wxDefaultValidator, "taggedValue");
    wxStaticText* cardinalityLabel = layout.MakeLabel("Multiplicity");
    m_cardinality = new AX_TextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(40, -1), 0,
                                    wxDefaultValidator, "cardinality");
    m_cardinality->SetMinDigits(4);
    m_abstract = MakeCheck(this, "Abstract", "abstract");
    m_leaf = MakeCheck(this, "Leaf", "leaf");
    m_active = MakeCheck(this, "Active class", "activeClass");
    m_parametrized = MakeCheck(this, "Parameterized class", "parametrized", kParametrizedId);
    m_parametersLabel = layout.MakeLabel("Parameters");
    m_parameters = new AX_TextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(400, 70), wxTE_MULTILINE,
                                   wxDefaultValidator, "parametres");

    layout.Row({cardinalityLabel, m_cardinality, m_abstract, m_leaf, m_active});
    layout.Add(taggedLabel);
    layout.Add(m_taggedValue, true);
    layout.Gap(10);
    layout.Add(m_parametrized);
    layout.Add(m_parametersLabel);
    layout.Add(m_parameters, true);
    layout.Finish(m_cardinality);
    // The flags stand apart from the multiplicity field.
    if (wxSizerItem* item = GetSizer()->GetItem(m_abstract, true))
        item->SetBorder(20);
}

void AX_ClassDetailsPanel::EnableParameters(bool on)
{
    m_parametersLabel->Enable(on);
    m_parameters->Enable(on);
}

void AX_ClassDetailsPanel::TransferToControls()
{
    if (!m_shape)
        return;
    const AX_ElementData& element = m_shape->Element();
    m_cardinality->ChangeValue(element.cardinality);
    m_taggedValue->ChangeValue(element.taggedValues);
    m_abstract->SetValue(element.isAbstract);
    // Leaf goes through the shape's IsLeaf/SetLeaf, while every other field here is read from and
    // written to the element data.
    m_leaf->SetValue(m_shape->IsLeaf());
    m_active->SetValue(element.isActive);
    m_parametrized->SetValue(element.isParametrized);
    // The enable state follows the stored flag, but the text is loaded either way, so stored
    // parameters with the flag off appear disabled yet filled.
    EnableParameters(element.isParametrized);
    m_parameters->ChangeValue(element.parameters);
}

void AX_ClassDetailsPanel::TransferFromControls()
{
    if (!m_shape)
        return;
    AX_ElementData& element = m_shape->Element();
    element.cardinality = m_cardinality->GetValue();
    element.taggedValues = m_taggedValue->GetValue();
    element.isAbstract = m_abstract->GetValue();
    m_shape->SetLeaf(m_leaf->GetValue());
    element.isActive = m_active->GetValue();
    element.isParametrized = m_parametrized->GetValue();
    // The parameters are written even when the box is unchecked; only a click that unchecks it
    // empties them.
    element.parameters = m_parameters->GetValue();
}

// Runs only on a user click: SetValue in TransferToControls does not send a check-box event, so
// loading never clears the text.
void AX_ClassDetailsPanel::OnParameterizedClicked(wxCommandEvent&)
{
    const bool on = m_parametrized->GetValue();
    if (!on)
        m_parameters->ChangeValue(wxString());
    EnableParameters(on);
}
