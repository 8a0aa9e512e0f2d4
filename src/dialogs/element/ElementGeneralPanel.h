// AX_ElementGeneralPanel: the "General" page of actors, use cases, system boundaries, packages and components.
#pragma once

#include "dialogs/base/Panel.h"

class AX_Diagram;
class AX_ElementShape;
class AX_TextCtrl;
class wxCheckBox;
class wxChoice;
class wxDialog;

// Name, stereotype, icon mode and documentation of an element shape, and the
// "rep" button (made only for a shape shared when the page is made), which
// binds the shape to a repository element at once and refreshes every page of
// the owning dialog.
//
// The stereotype choice offers what the shape's kind may carry: an actor
// only "actor", a system boundary only "<none>", both disabled; the other
// kinds "<none>" and their registered stereotypes, with "new". A stereotype
// the shape holds that the list lacks is shown and kept, also in the
// disabled choices: the page never replaces a stereotype the user did not pick.
class AX_ElementGeneralPanel : public AX_Panel
{
    wxDECLARE_CLASS(AX_ElementGeneralPanel);

public:
    // dialog is refreshed after "rep"; diagram gives the repository. Any may
    // be null. pos and size are ignored: the page's layout sizes it.
    AX_ElementGeneralPanel(wxWindow* notebook, wxDialog* dialog, AX_Diagram* diagram, AX_ElementShape* shape,
                           const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

    void TransferToControls() override;
    void TransferFromControls() override;

private:
    void OnNewStereotype(wxCommandEvent& event);
    void OnRepositoryAccess(wxCommandEvent& event);
    void FillStereotypes();
    // Icon mode as the check box says, for shapes that switch it; switching
    // it on gives the shape the default size of its icon.
    void TakeIconMode();

    AX_TextCtrl* m_name;
    wxWindow* m_repository = nullptr;
    wxChoice* m_stereotype;
    wxWindow* m_newStereotype;
    wxCheckBox* m_iconMode;
    AX_TextCtrl* m_documentation;
    AX_Diagram* m_diagram;
    AX_ElementShape* m_shape;
    wxDialog* m_dialog;

    wxDECLARE_EVENT_TABLE();
};
