// AX_ClassDialog: the class pages on one notebook, or the repository page alone.
#include "dialogs/class/ClassDialog.h"

#include "dialogs/class/ClassCodePanel.h"
#include "dialogs/class/ClassCompartmentPanel.h"
#include "dialogs/class/ClassDetailsPanel.h"
#include "dialogs/class/ClassGeneralPanel.h"
#include "dialogs/element/ElementRepositoryPanel.h"

#include "shapes/nodes/ClassShape.h"

#include <wx/notebook.h>

#include <algorithm>

wxIMPLEMENT_CLASS(AX_ClassDialog, AX_Dialog);

namespace
{
const char* const kTabs[] = {"General", "Attributes", "Operations", "ExtraData", "Details", "Repository", "Code"};
// What GTK draws around a tab's label.
constexpr int kTabPadding = 36;
} // namespace

// Wide enough to show every tab: GTK scrolls tabs that do not fit out of sight.
int AX_ClassDialog::TabsWidth() const
{
    int width = 0;
    for (const char* tab : kTabs)
        width += GetTextExtent(tab).x + kTabPadding;
    return width;
}

AX_ClassDialog::AX_ClassDialog(wxWindow* parent, AX_Diagram* diagram, AX_ClassShape* shape)
    : AX_Dialog(parent, wxID_ANY, "Class"), m_diagram(diagram), m_shape(shape)
{
    CreateNotebook(1002, wxSize(std::max(442, TabsWidth()), 360));
    // Without the element's data (the caller could not read it) only its
    // binding is offered, so that nothing unread is shown or written back.
    if (shape && shape->IsShared() && !shape->IsInRepository())
        AddPage(new AX_ElementRepositoryPanel(GetNotebook(), diagram, shape), kTabs[5]);
    else
        AddClassPages();
    FinishLayout(wxSize(482, 400));
}

void AX_ClassDialog::AddClassPages()
{
    wxWindow* notebook = GetNotebook();
    m_general = new AX_ClassGeneralPanel(notebook, m_shape, m_diagram, this);
    AddPage(m_general, kTabs[0]);
    AddPage(new AX_ClassAttributesPanel(notebook, m_shape), kTabs[1]);
    AddPage(new AX_ClassOperationsPanel(notebook, m_shape), kTabs[2]);
    AddPage(new AX_ClassExtraCompPanel(notebook, m_shape), kTabs[3]);
    m_details = new AX_ClassDetailsPanel(notebook, m_shape);
    AddPage(m_details, kTabs[4]);
    AddPage(new AX_ElementRepositoryPanel(notebook, m_diagram, m_shape), kTabs[5]);
    m_code = new AX_ClassCodePanel(notebook, m_shape);
    AddPage(m_code, kTabs[6]);
}
