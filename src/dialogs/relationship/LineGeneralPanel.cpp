// AX_LineGeneralPanel: layout and transfers of the stereotype and documentation of a line's General page.
#include "dialogs/relationship/LineGeneralPanel.h"

#include "dialogs/base/DocumentationField.h"
#include "dialogs/base/StereotypeChoice.h"
#include "dialogs/base/TextCtrl.h"

#include "shapes/lines/BaseRelationshipShape.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

// Abstract: only subclasses construct it, through the protected constructor.
wxIMPLEMENT_ABSTRACT_CLASS(AX_LineGeneralPanel, AX_Panel);

namespace
{
// This id links the "new" button created in FinishPage to OnNewStereotype.
constexpr int kNewStereotypeId = 6003;
// Used as the outer margin and, doubled, as the grid gaps and the top spacer.
constexpr int kMargin = 5;
} // namespace

// The rows are a grid of their own, so that the stereotype choice lines up
// with the text fields and keeps its "new" button beside it.
AX_LineGeneralPanel::AX_LineGeneralPanel(wxWindow* notebook, AX_BaseRelationshipShape* line, const wxString& listName)
    : AX_Panel(notebook), m_line(line), m_listName(listName), m_rows(new wxFlexGridSizer(2, 2 * kMargin, 2 * kMargin))
{
    // The column holds the top spacer and the grid now. FinishPage then adds the documentation
    // label and field.
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    column->AddSpacer(2 * kMargin);
    // With proportion 0 the grid keeps its natural height, leaving the remaining height to the
    // documentation field.
    column->Add(m_rows, 0, wxLEFT | wxRIGHT | wxBOTTOM, kMargin);
}

AX_TextCtrl* AX_LineGeneralPanel::AddTextRow(const wxString& label, const wxString& name)
{
    // Each call fills one grid row, label cell then field cell. The order of the calls is the tab
    // order.
    m_rows->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    auto* field =
        new AX_TextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(300, -1), 0, wxDefaultValidator, name);
    m_rows->Add(field, 0, wxALIGN_CENTER_VERTICAL);
    return field;
}

// Call this once, after every AddTextRow. Until then m_stereotype and m_documentation are null,
// and the transfers use them without a check.
void AX_LineGeneralPanel::FinishPage(wxWindow* focus)
{
    m_rows->Add(new wxStaticText(this, wxID_ANY, "&Stereotype"), 0, wxALIGN_CENTER_VERTICAL);
    m_stereotype = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(160, -1), 0, nullptr, 0, wxDefaultValidator,
                                "stereoType");
    // The choice lists the stereotypes of the page's list name.
    AX_StereotypeChoice::Fill(*m_stereotype, m_listName);
    auto* create = new wxButton(this, kNewStereotypeId, "new", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT,
                                wxDefaultValidator, "button");
    // The exact-fit button is given a minimum size so it does not shrink to its text.
    create->SetMinSize(wxSize(38, 22));
    auto* stereotypeRow = new wxBoxSizer(wxHORIZONTAL);
    stereotypeRow->Add(m_stereotype, 0, wxALIGN_CENTER_VERTICAL);
    stereotypeRow->Add(create, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, kMargin);
    // The stereotype row is the second cell of the last grid row, so the choice lines up with the
    // text fields.
    m_rows->Add(stereotypeRow, 0, wxALIGN_CENTER_VERTICAL);

    // This is the column sizer set in the constructor.
    wxSizer* column = GetSizer();
    column->Add(new wxStaticText(this, wxID_ANY, "&Documentation"), 0, wxLEFT | wxRIGHT | wxBOTTOM, kMargin);
    m_documentation = AX_NewDocumentationField(this);
    // Proportion 1 with wxEXPAND lets the documentation fill whatever height the page has left.
    column->Add(m_documentation, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kMargin);
    SetInitialFocus(focus);
    // The binding happens here because the button exists only from this point.
    Bind(wxEVT_BUTTON, &AX_LineGeneralPanel::OnNewStereotype, this, kNewStereotypeId);
}

void AX_LineGeneralPanel::TransferToControls()
{
    if (!m_line)
        return;
    AX_StereotypeChoice::Select(*m_stereotype, m_line->GetStereotype());
    m_documentation->ChangeValue(m_line->GetDocumentation());
}

void AX_LineGeneralPanel::TransferFromControls()
{
    if (!m_line)
        return;
    // The stereotype is written back together with the documentation whenever the line exists.
    m_line->SetStereotype(AX_StereotypeChoice::Selected(*m_stereotype));
    m_line->SetDocumentation(m_documentation->GetValue());
}

void AX_LineGeneralPanel::OnNewStereotype(wxCommandEvent&)
{
    // The check keeps a press from reaching AskNew before FinishPage has created the choice.
    if (m_stereotype)
        AX_StereotypeChoice::AskNew(*m_stereotype, m_listName);
}
