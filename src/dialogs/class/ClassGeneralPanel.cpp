// AX_ClassGeneralPanel: layout, transfers and the stereotype button of the class's General page.
#include "dialogs/class/ClassGeneralPanel.h"

#include "dialogs/base/DocumentationField.h"
#include "dialogs/base/StereotypeChoice.h"
#include "dialogs/base/TextCtrl.h"
#include "dialogs/element/RepositoryAccess.h"

#include "model/kinds/ElementKinds.h"
#include "shapes/nodes/ClassShape.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

// The two buttons are routed by their fixed ids; the check boxes and the choice have no handlers
// and are read only on OK.
wxIMPLEMENT_CLASS(AX_ClassGeneralPanel, AX_Panel);

// clang-format off
wxBEGIN_EVENT_TABLE(AX_ClassGeneralPanel, AX_Panel)
    EVT_BUTTON(AX_ClassGeneralPanel::kNewStereotypeId, AX_ClassGeneralPanel::OnNewStereotype)
    EVT_BUTTON(AX_ClassGeneralPanel::kRepositoryId, AX_ClassGeneralPanel::OnLoadFromRepository)
wxEND_EVENT_TABLE()
// clang-format on

namespace
{
// Interfaces are classes with the stereotype "interface": their stereotypes
// are the classes' ones.
const char* const kStereotypeKind = "Class";

// This page builds its own sizers in PlaceControls instead of using AX_PageLayout, so its labels
// are made here.
wxStaticText* MakeLabel(wxWindow* page, const wxString& text)
{
    return new wxStaticText(page, wxID_ANY, text);
}

wxCheckBox* MakeGeneralCheck(wxWindow* page, const wxString& label, const wxString& name)
{
    return new wxCheckBox(page, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, name);
}
} // namespace

AX_ClassGeneralPanel::AX_ClassGeneralPanel(wxWindow* notebook, AX_ClassShape* shape, AX_Diagram* diagram,
                                           wxDialog* dialog)
    : AX_Panel(notebook), m_shape(shape), m_diagram(diagram), m_dialog(dialog)
{
    wxStaticText* nameLabel = MakeLabel(this, "Class name");
    m_name = new AX_TextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(300, -1), 0, wxDefaultValidator,
                             "className");
    auto* repository = new wxButton(this, kRepositoryId, "rep", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT,
                                    wxDefaultValidator, "button");
    // At least 32 x 22, and as large as GTK needs to show the label.
    repository->SetMinSize(
        wxSize(std::max(32, repository->GetBestSize().x), std::max(22, repository->GetBestSize().y)));
    wxStaticText* stereotypeLabel = MakeLabel(this, "Stereotype");
    m_stereotype = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(160, -1), 0, nullptr, 0, wxDefaultValidator,
                                "stereoType");
    // The choice is filled once, at construction, with the stereotypes of the class kind.
    AX_StereotypeChoice::Fill(*m_stereotype, kStereotypeKind);
    m_iconMode = MakeGeneralCheck(this, "Icon mode", "iconMode");
    // Without a shape the box stays enabled; with one, it is enabled only if the shape allows icon
    // mode to be switched.
    m_iconMode->Enable(!shape || shape->IsIconModeSwitchable());
    m_autosize = MakeGeneralCheck(this, "Autosize", "autosize");
    m_newStereotype =
        new wxButton(this, kNewStereotypeId, "new", wxDefaultPosition, wxSize(38, 22), 0, wxDefaultValidator, "button");
    wxStaticText* documentationLabel = MakeLabel(this, "Documentation");
    m_documentation = AX_NewDocumentationField(this, 430);
    PlaceControls(nameLabel, repository, stereotypeLabel, documentationLabel);
    SetInitialFocus(m_name);
}

// A two-column grid of labels and rows. The name row carries the "rep" button; the stereotype row
// carries the "new" button and the two check boxes stacked. Below it comes the documentation,
// between a 15-pixel top spacer and a 35-pixel bottom spacer.
void AX_ClassGeneralPanel::PlaceControls(wxStaticText* nameLabel, wxWindow* repository, wxStaticText* stereotypeLabel,
                                         wxStaticText* documentationLabel)
{
    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    nameRow->Add(m_name, 0, wxALIGN_CENTER_VERTICAL);
    nameRow->Add(repository, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    auto* stereotypeRow = new wxBoxSizer(wxHORIZONTAL);
    stereotypeRow->Add(m_stereotype, 0, wxALIGN_CENTER_VERTICAL);
    stereotypeRow->Add(m_newStereotype, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    auto* checks = new wxBoxSizer(wxVERTICAL);
    checks->Add(m_iconMode);
    checks->Add(m_autosize, 0, wxTOP, 4);
    stereotypeRow->Add(checks, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 15);
    // Two columns, with 5 pixels between rows and between columns.
    auto* grid = new wxFlexGridSizer(2, 5, 5);
    grid->Add(nameLabel, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(nameRow);
    grid->Add(stereotypeLabel, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(stereotypeRow);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->AddSpacer(15);
    column->Add(grid, 0, wxLEFT | wxRIGHT, 5);
    column->Add(documentationLabel, 0, wxLEFT | wxTOP, 5);
    // Proportion 1 with wxEXPAND gives the documentation all the extra height and the full width.
    column->Add(m_documentation, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
    column->AddSpacer(35);
    SetSizer(column);
}

void AX_ClassGeneralPanel::TransferToControls()
{
    if (!m_shape)
        return;
    m_name->ChangeValue(m_shape->GetElementName());
    AX_StereotypeChoice::Select(*m_stereotype, m_shape->GetStereotype());
    m_iconMode->SetValue(m_shape->IsIconMode());
    m_autosize->SetValue(m_shape->GetAutoSize());
    m_documentation->ChangeValue(m_shape->Element().documentation);
}

void AX_ClassGeneralPanel::TransferFromControls()
{
    if (!m_shape)
        return;
    m_shape->SetElementName(m_name->GetValue());
    const wxString picked = AX_StereotypeChoice::Selected(*m_stereotype);
    // The comparison ignores case: a stored "Interface" against a picked "interface" counts as
    // unchanged, so the stored spelling is kept.
    const bool newStereotype = !picked.IsSameAs(m_shape->GetStereotype(), false);
    if (newStereotype)
        m_shape->SetStereotype(picked);
    // After a new stereotype, icon mode is written even if the check box was not touched, so the
    // shape gets it again together with the new stereotype.
    if (newStereotype || m_iconMode->GetValue() != m_shape->IsIconMode())
        m_shape->SetIconMode(m_iconMode->GetValue());
    m_shape->SetAutoSize(m_autosize->GetValue());
    m_shape->Element().documentation = m_documentation->GetValue();
}

// Only the choice changes here; the shape receives the new stereotype on OK, through
// TransferFromControls.
void AX_ClassGeneralPanel::OnNewStereotype(wxCommandEvent&)
{
    if (m_shape)
        AX_StereotypeChoice::AskNew(*m_stereotype, kStereotypeKind);
}

// The dialog is refilled only when a binding was made and the dialog is known, so the controls
// show what the binding loaded into the shape.
void AX_ClassGeneralPanel::OnLoadFromRepository(wxCommandEvent&)
{
    if (AX_RepositoryAccess::BindToPickedElement(this, m_diagram, m_shape, AX_KindClass) && m_dialog)
        m_dialog->TransferDataToWindow();
}
