// AX_ElementDetailsPanel: layout and transfers of the tagged-value page.
#include "dialogs/element/ElementDetailsPanel.h"

#include "dialogs/base/PageLayout.h"
#include "dialogs/base/TextCtrl.h"

#include "shapes/element/ElementShape.h"

// Builds a page with one multi-line tagged-value field and copies it to and from the shape's
// element data. A null shape makes both transfers do nothing. AddTaggedValue is static, so another
// page can put the same label and field into its own layout.
wxIMPLEMENT_CLASS(AX_ElementDetailsPanel, AX_Panel);

AX_ElementDetailsPanel::AX_ElementDetailsPanel(wxWindow* notebook, AX_ElementShape* shape, const wxPoint&,
                                               const wxSize&)
    : AX_Panel(notebook), m_shape(shape)
{
    AX_PageLayout layout(this);
    m_taggedValue = AddTaggedValue(this, layout);
    layout.Finish(m_taggedValue);
}

AX_TextCtrl* AX_ElementDetailsPanel::AddTaggedValue(wxWindow* page, AX_PageLayout& layout)
{
    layout.Gap(10);
    layout.Label("Tagged value");
    auto* field = new AX_TextCtrl(page, wxID_ANY, wxString(), wxDefaultPosition, wxSize(300, 100), wxTE_MULTILINE,
                                  wxDefaultValidator, "taggedValue");
    // The field is added so that it can stretch across the page width.
    layout.Add(field, true);
    return field;
}

void AX_ElementDetailsPanel::TransferToControls()
{
    if (m_shape)
        m_taggedValue->ChangeValue(m_shape->Element().taggedValues);
}

void AX_ElementDetailsPanel::TransferFromControls()
{
    if (m_shape)
        m_shape->Element().taggedValues = m_taggedValue->GetValue();
}
