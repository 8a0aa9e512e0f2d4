// AX_ElementGeneralPanel: layout, transfers, "new" and "rep" of the element General page.
#include "dialogs/element/ElementGeneralPanel.h"

#include "dialogs/base/DocumentationField.h"
#include "dialogs/base/PageLayout.h"
#include "dialogs/base/StereotypeChoice.h"
#include "dialogs/base/TextCtrl.h"
#include "dialogs/element/RepositoryAccess.h"

#include "model/kinds/ElementKinds.h"
#include "shapes/ElementKindTable.h"
#include "shapes/element/ElementShape.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>

#include <algorithm>

// Edits an element shape's name, stereotype, icon mode and documentation on one page. The
// constructor builds the rows, fills the stereotype list for the shape's kind and disables what
// the kind fixes. The two transfers copy between controls and shape, with TakeIconMode handling
// the icon switch. "new" adds a stereotype to the list; "rep" binds the shape to a repository
// element at once and asks the owning dialog to reload every page. A null shape leaves the
// transfers and "new" doing nothing.
wxIMPLEMENT_CLASS(AX_ElementGeneralPanel, AX_Panel);

namespace
{
constexpr int kNewStereotypeId = 6003;
constexpr int kRepositoryId = 6009;

// Actors and system boundaries carry a fixed stereotype.
bool HasFixedStereotype(const AX_ElementShape* shape)
{
    // A null shape counts as not fixed, so its stereotype controls stay enabled.
    return shape && (shape->GetKindCode() == AX_KindActor || shape->GetKindCode() == AX_KindSystemBoundary);
}

wxButton* NewButton(wxWindow* page, int id, const wxString& label, const wxSize& minSize)
{
    auto* button =
        new wxButton(page, id, label, wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT, wxDefaultValidator, "button");
    // wxBU_EXACTFIT sizes the button to its label; the minimum size stops short labels such as
    // "rep" from shrinking it below the given size.
    button->SetMinSize(minSize);
    return button;
}

// Both labels as wide as the wider, so that the fields right of them align.
void AlignLabels(wxWindow* first, wxWindow* second)
{
    // For example, labels with best widths of 40 and 70 both get a minimum width of 70.
    const int width = std::max(first->GetBestSize().x, second->GetBestSize().x);
    first->SetMinSize(wxSize(width, -1));
    second->SetMinSize(wxSize(width, -1));
}
} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(AX_ElementGeneralPanel, AX_Panel)
    EVT_BUTTON(kNewStereotypeId, AX_ElementGeneralPanel::OnNewStereotype)
    EVT_BUTTON(kRepositoryId, AX_ElementGeneralPanel::OnRepositoryAccess)
wxEND_EVENT_TABLE()
// clang-format on

AX_ElementGeneralPanel::AX_ElementGeneralPanel(wxWindow* notebook, wxDialog* dialog, AX_Diagram* diagram,
                                               AX_ElementShape* shape, const wxPoint&, const wxSize&)
    : AX_Panel(notebook), m_diagram(diagram), m_shape(shape), m_dialog(dialog)
{
    AX_PageLayout layout(this);
    wxWindow* nameLabel = layout.MakeLabel("Name");
    m_name = new AX_TextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(300, -1), 0, wxDefaultValidator,
                             "elemName");
    // The button is made only if the shape is shared when the page is built; checking "shared" on
    // the Repository page later does not add it.
    if (m_shape && m_shape->IsShared())
        m_repository = NewButton(this, kRepositoryId, "rep", wxSize(30, 20));
    wxWindow* stereotypeLabel = layout.MakeLabel("Stereotype");
    m_stereotype = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(160, -1), wxArrayString(), 0,
                                wxDefaultValidator, "stereoType");
    m_newStereotype = NewButton(this, kNewStereotypeId, "new", wxSize(38, 22));
    m_iconMode = new wxCheckBox(this, wxID_ANY, "Icon mode", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                                "iconMode");
    wxWindow* documentationLabel = layout.MakeLabel("Documentation");
    m_documentation = AX_NewDocumentationField(this);
    AlignLabels(nameLabel, stereotypeLabel);
    layout.Gap(10);
    // m_repository stays null when no button was made, so the name row then holds just the label
    // and the field.
    if (m_repository)
        layout.Row({nameLabel, m_name, m_repository});
    else
        layout.Row({nameLabel, m_name});
    layout.Row({stereotypeLabel, m_stereotype, m_newStereotype, m_iconMode});
    layout.Add(documentationLabel);
    layout.Add(m_documentation, true, 1);
    layout.Gap(25);
    layout.Finish(m_name);
    // The list is filled here, so it already holds the kind's entries when TransferToControls
    // selects the shape's stereotype in it.
    FillStereotypes();
    const bool fixed = HasFixedStereotype(m_shape);
    m_stereotype->Enable(!fixed);
    m_newStereotype->Enable(!fixed);
    // A null shape also disables the icon-mode box, since there is nothing to switch.
    m_iconMode->Enable(m_shape && m_shape->IsIconModeSwitchable());
}

void AX_ElementGeneralPanel::FillStereotypes()
{
    // An actor's list is cleared and given only "actor". Every other kind, and a null shape with
    // an empty kind name, goes through AX_StereotypeChoice::Fill.
    if (m_shape && m_shape->GetKindCode() == AX_KindActor)
    {
        m_stereotype->Clear();
        m_stereotype->Append("actor");
    }
    else
        AX_StereotypeChoice::Fill(*m_stereotype, m_shape ? AX_GetElementKindName(m_shape->GetKindCode()) : wxString());
}

void AX_ElementGeneralPanel::TransferToControls()
{
    if (!m_shape)
        return;
    m_name->ChangeValue(m_shape->GetElementName());
    AX_StereotypeChoice::Select(*m_stereotype, m_shape->GetStereotype());
    m_iconMode->SetValue(m_shape->IsIconMode());
    m_documentation->ChangeValue(m_shape->Element().documentation);
}

void AX_ElementGeneralPanel::TransferFromControls()
{
    if (!m_shape)
        return;
    m_shape->SetElementName(m_name->GetValue());
    m_shape->SetStereotype(AX_StereotypeChoice::Selected(*m_stereotype));
    // TakeIconMode uses m_shape without a check of its own; the null check above covers it.
    TakeIconMode();
    m_shape->Element().documentation = m_documentation->GetValue();
}

// A shape that does not switch (packages, components, ...) keeps its own
// flag: the disabled box must not turn off what the shape's class fixed.
void AX_ElementGeneralPanel::TakeIconMode()
{
    // For a shape that does not switch, the box's value is ignored entirely.
    if (!m_shape->IsIconModeSwitchable())
        return;
    const bool wasOn = m_shape->IsIconMode();
    m_shape->SetIconMode(m_iconMode->GetValue());
    // The size is reset only when icon mode goes from off to on. On to on, on to off, and off to
    // off all keep the shape's current size.
    if (wasOn || !m_shape->IsIconMode())
        return;
    double width = 0.0, height = 0.0;
    // The shape reports its default size through the two pointers, and that size is then applied.
    m_shape->GetDefaultSize(&width, &height);
    m_shape->SetSize(width, height);
}

void AX_ElementGeneralPanel::OnNewStereotype(wxCommandEvent&)
{
    if (m_shape)
        AX_StereotypeChoice::AskNew(*m_stereotype, AX_GetElementKindName(m_shape->GetKindCode()));
}

void AX_ElementGeneralPanel::OnRepositoryAccess(wxCommandEvent&)
{
    // On true, the refresh replaces every page's controls with the shape's values, so text typed
    // on any page but not yet applied is lost. A refused or cancelled pick returns false and
    // leaves the controls alone.
    if (AX_RepositoryAccess::BindToPickedElement(this, m_diagram, m_shape, m_shape ? m_shape->GetKindCode() : 0) &&
        m_dialog)
        m_dialog->TransferDataToWindow();
}
