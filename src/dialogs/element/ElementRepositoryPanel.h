// AX_ElementRepositoryPanel: the "Repository" page of actors and classes: shared flag, element id and location.
#pragma once

#include "dialogs/base/Panel.h"

#include <cstdint>

class AX_Diagram;
class AX_ElementShape;
class AX_TextCtrl;
class wxCheckBox;

// Checking "shared" changes the shape at once (also when the dialog is then
// cancelled); the id and the location reach it on OK. The id and location
// fields take input only while "shared" is checked.
//
// A typed element id is taken only when the repository holds an element of
// the shape's kind with that id: CheckControls refuses anything else (no
// whole number, negative, no such element, another kind, repository out of
// reach) with a "Problem" box, so that OK can never write this shape over
// another element. An id left as shown is taken without asking.
class AX_ElementRepositoryPanel : public AX_Panel
{
    wxDECLARE_CLASS(AX_ElementRepositoryPanel);

public:
    // The diagram gives the repository and the package path; both it and the
    // shape may be null. pos and size are ignored: the page's layout sizes it.
    AX_ElementRepositoryPanel(wxWindow* notebook, AX_Diagram* diagram, AX_ElementShape* shape,
                              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

    void TransferToControls() override;
    void TransferFromControls() override;
    bool CheckControls() override;

private:
    void OnSharedClicked(wxCommandEvent& event);
    void OnLocalize(wxCommandEvent& event);
    // Whether the id field still shows the shape's id.
    bool IdUnchanged() const;
    // Why the id typed cannot be taken; empty when it can.
    wxString RefuseId(long long id) const;

    wxCheckBox* m_shared;
    wxWindow* m_localize;
    AX_TextCtrl* m_elementId;
    AX_TextCtrl* m_location;
    AX_Diagram* m_diagram;
    AX_ElementShape* m_shape;

    wxDECLARE_EVENT_TABLE();
};
