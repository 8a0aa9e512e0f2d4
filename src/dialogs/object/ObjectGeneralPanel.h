// AX_ObjectGeneralPanel: an object's name, classifier, stereotype, icon mode and documentation.
#pragma once

#include "dialogs/base/Panel.h"

#include <cstdint>

class AX_Diagram;
class AX_ElementRepository;
class AX_ObjectShape;
class AX_TextCtrl;
class wxButton;
class wxCheckBox;
class wxChoice;

// An object either names a classifier of the repository (a class or an
// actor, by element id; picked with "rep") or is independent of any (id 0),
// when its class name is typed freely and its stereotype chosen here.
// The class pick and "Independent" write into the shape at once, not at OK.
class AX_ObjectGeneralPanel : public AX_Panel
{
    wxDECLARE_CLASS(AX_ObjectGeneralPanel);

public:
    // The diagram (may be null: no class pick) gives the repository.
    AX_ObjectGeneralPanel(wxWindow* notebook, AX_Diagram* diagram, AX_ObjectShape* shape);

    void TransferToControls() override;
    void TransferFromControls() override;

    void OnNewStereotype(wxCommandEvent& event);
    // Lists the repository's classes and actors; the chosen one (or
    // "<empty>", no classifier) binds the object by name and id, and its
    // stereotype is selected. A repository that cannot be reached or read is
    // said so and leaves the shape as it was.
    void OnSelectClass(wxCommandEvent& event);
    // Either way: no class name, no classifier, stereotype "<none>".
    void OnIndependentClicked(wxCommandEvent& event);

private:
    // "<none>" and the Class stereotypes, with "actor" among them.
    void FillStereotypes();
    // The class pick for a bound object; class text, choice and "new" for an independent one.
    void EnableFor(bool independent);
    // The stereotype of the repository's element id in the choice ("<none>" when it cannot be read).
    void SelectStereotypeOf(AX_ElementRepository& repository, int32_t elementId);

    AX_TextCtrl* m_name;
    AX_TextCtrl* m_className;
    wxButton* m_pickClass;
    wxChoice* m_stereotype;
    wxButton* m_newStereotype;
    wxCheckBox* m_iconMode;
    wxCheckBox* m_independent;
    AX_TextCtrl* m_documentation;
    AX_Diagram* m_diagram;
    AX_ObjectShape* m_shape;

    wxDECLARE_EVENT_TABLE();
};
