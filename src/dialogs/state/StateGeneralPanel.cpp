// AX_StateGeneralPanel: layout and transfers of the state's General page.
#include "dialogs/state/StateGeneralPanel.h"

#include "dialogs/base/DocumentationField.h"
#include "dialogs/base/PageLayout.h"
#include "dialogs/base/StereotypeChoice.h"
#include "dialogs/base/TextCtrl.h"

#include "shapes/ElementKindTable.h"
#include "shapes/nodes/StateShape.h"

#include <wx/button.h>
#include <wx/choice.h>

#include <algorithm>

// Registers the class with the wxWidgets run-time type system as derived from AX_Panel.
wxIMPLEMENT_CLASS(AX_StateGeneralPanel, AX_Panel);

// clang-format off
wxBEGIN_EVENT_TABLE(AX_StateGeneralPanel, AX_Panel)
    EVT_BUTTON(6003, AX_StateGeneralPanel::OnNewStereotype)
wxEND_EVENT_TABLE()
// clang-format on

AX_StateGeneralPanel::AX_StateGeneralPanel(wxWindow* notebook, AX_StateShape* shape)
    : AX_Panel(notebook), m_shape(shape)
{
    AX_PageLayout layout(this);
    wxStaticText* nameLabel = layout.MakeLabel("Name");
    m_name = new AX_TextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(300, -1), 0, wxDefaultValidator,
                             "stateName");
    wxStaticText* stereotypeLabel = layout.MakeLabel("Stereotype");
    m_stereotype = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(160, -1), 0, nullptr, 0, wxDefaultValidator,
                                "stereoType");
    // The id 6003 is what the event table binds to OnNewStereotype, so changing one without the
    // other disconnects the button.
    auto* newStereotype =
        new wxButton(this, 6003, "new", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT, wxDefaultValidator, "button");
    // wxBU_EXACTFIT sizes the button to its text. The width is therefore raised to at least 38 and
    // the height set to 22: a best width of 30 becomes 38, while one of 45 stays 45.
    newStereotype->SetMinSize(wxSize(std::max(38, newStereotype->GetBestSize().x), 22));
    // Labels of one width keep the fields in one column.
    const int labelWidth = std::max(nameLabel->GetBestSize().x, stereotypeLabel->GetBestSize().x);
    // For example, best widths of 40 for "Name" and 70 for "Stereotype" give both labels a minimum
    // width of 70.
    nameLabel->SetMinSize(wxSize(labelWidth, -1));
    stereotypeLabel->SetMinSize(wxSize(labelWidth, -1));
    layout.Row({nameLabel, m_name});
    layout.Row({stereotypeLabel, m_stereotype, newStereotype});
    layout.Gap(5);
    layout.Label("Documentation");
    m_documentation = AX_NewDocumentationField(this);
    layout.Add(m_documentation, true, 1);
    layout.Finish(m_name);
    // The kind name is looked up once, here, and OnNewStereotype reuses it. A stereotype made with
    // "new" therefore registers under the same list the choice was filled from.
    if (m_shape)
        m_kindName = AX_GetElementKindName(m_shape->GetKindCode());
    // The choice is filled even when there is no shape, with whatever m_kindName holds at that
    // point.
    AX_StereotypeChoice::Fill(*m_stereotype, m_kindName);
}

void AX_StateGeneralPanel::TransferToControls()
{
    if (!m_shape)
        return;
    m_name->ChangeValue(m_shape->GetElementName());
    AX_StereotypeChoice::Select(*m_stereotype, m_shape->GetStereotype());
    m_documentation->ChangeValue(m_shape->Element().documentation);
}

void AX_StateGeneralPanel::TransferFromControls()
{
    if (!m_shape)
        return;
    // Name, stereotype and documentation reach the shape only here, on OK. Selected reads whatever
    // the choice holds, including an entry that "new" added.
    m_shape->SetElementName(m_name->GetValue());
    m_shape->SetStereotype(AX_StereotypeChoice::Selected(*m_stereotype));
    m_shape->Element().documentation = m_documentation->GetValue();
}

void AX_StateGeneralPanel::OnNewStereotype(wxCommandEvent&)
{
    // m_kindName is set only when a shape exists, so this guard keeps AskNew from running with an
    // unset kind name.
    if (m_shape)
        AX_StereotypeChoice::AskNew(*m_stereotype, m_kindName);
}
