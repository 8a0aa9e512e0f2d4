// AX_StateGeneralPanel: a state's name, stereotype and documentation.
#pragma once

#include "dialogs/base/Panel.h"

class AX_StateShape;
class AX_TextCtrl;
class wxChoice;

// The stereotypes offered are those of the state's kind; initial, final and
// history states share the list of "State", action states have none, and a
// stereotype the list lacks is kept. "new" registers under the kind at once;
// the shape changes on OK only.
class AX_StateGeneralPanel : public AX_Panel
{
    wxDECLARE_CLASS(AX_StateGeneralPanel);

public:
    AX_StateGeneralPanel(wxWindow* notebook, AX_StateShape* shape);

    void TransferToControls() override;
    void TransferFromControls() override;

    void OnNewStereotype(wxCommandEvent& event);

private:
    AX_TextCtrl* m_name;
    wxChoice* m_stereotype;
    AX_TextCtrl* m_documentation;
    AX_StateShape* m_shape;
    // The element-kind name of the shape: the stereotype list's name.
    wxString m_kindName;

    wxDECLARE_EVENT_TABLE();
};
