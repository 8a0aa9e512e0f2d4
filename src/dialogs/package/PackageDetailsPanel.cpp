// AX_PackageDetailsPanel: layout and transfers of the package's Details page.
#include "dialogs/package/PackageDetailsPanel.h"

#include "dialogs/base/PageLayout.h"
#include "dialogs/base/TextCtrl.h"
#include "dialogs/element/ElementDetailsPanel.h"

#include "shapes/nodes/PackageShape.h"

#include <wx/checkbox.h>

wxIMPLEMENT_CLASS(AX_PackageDetailsPanel, AX_Panel);

AX_PackageDetailsPanel::AX_PackageDetailsPanel(wxWindow* notebook, AX_PackageShape* shape, const wxPoint&,
                                               const wxSize&)
    : AX_Panel(notebook), m_shape(shape)
{
    AX_PageLayout layout(this);
    // The tagged-value label and field come from the element details page's helper, so both pages
    // lay them out alike. The returned field is kept for the transfers.
    m_taggedValue = AX_ElementDetailsPanel::AddTaggedValue(this, layout);
    m_global =
        new wxCheckBox(this, wxID_ANY, "Global", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "global");
    layout.Gap(10);
    layout.Add(m_global);
    layout.Finish(m_taggedValue);
}

void AX_PackageDetailsPanel::TransferToControls()
{
    // Without a shape both transfers do nothing.
    if (!m_shape)
        return;
    // The tagged values belong to the shape's element, while the global flag is read from the
    // shape itself.
    m_taggedValue->ChangeValue(m_shape->Element().taggedValues);
    m_global->SetValue(m_shape->IsGlobal());
}

void AX_PackageDetailsPanel::TransferFromControls()
{
    if (!m_shape)
        return;
    // Both values are written straight to the shape on OK, with no check of the tagged-value text.
    m_shape->Element().taggedValues = m_taggedValue->GetValue();
    m_shape->SetGlobal(m_global->GetValue());
}
