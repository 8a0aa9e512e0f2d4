// AX_ClassGeneralPanel: a class's name, stereotype, icon mode, autosize and documentation.
#pragma once

#include "dialogs/base/Panel.h"

class AX_ClassShape;
class AX_Diagram;
class AX_TextCtrl;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxDialog;
class wxStaticText;

// The stereotypes offered are those of classes, for interfaces too (whose
// kind has no list of its own), with the shape's own one kept even when
// unregistered. OK leaves the stereotype as it was (its letter case
// included, on which the interface kind depends) unless another entry was
// picked, and switches icon mode only when the check box or the stereotype
// changed, so an interface keeps its icon.
class AX_ClassGeneralPanel : public AX_Panel
{
    wxDECLARE_CLASS(AX_ClassGeneralPanel);

public:
    static constexpr int kNewStereotypeId = 6003;
    static constexpr int kRepositoryId = 6005;

    // shape may be null: then the transfers and buttons do nothing. diagram
    // may be null (no repository then); dialog is the page's dialog, which
    // is refilled after the repository loaded the shape.
    AX_ClassGeneralPanel(wxWindow* notebook, AX_ClassShape* shape, AX_Diagram* diagram, wxDialog* dialog);

    void TransferToControls() override;
    void TransferFromControls() override;

    void OnNewStereotype(wxCommandEvent& event);
    // "rep": binds the shape to a class the user picks from the repository
    // and refills the dialog from it.
    void OnLoadFromRepository(wxCommandEvent& event);

private:
    void PlaceControls(wxStaticText* nameLabel, wxWindow* repository, wxStaticText* stereotypeLabel,
                       wxStaticText* documentationLabel);

    AX_TextCtrl* m_name;
    wxChoice* m_stereotype;
    wxCheckBox* m_iconMode;
    wxCheckBox* m_autosize;
    wxButton* m_newStereotype;
    AX_TextCtrl* m_documentation;
    AX_ClassShape* m_shape;
    AX_Diagram* m_diagram;
    wxDialog* m_dialog;

    wxDECLARE_EVENT_TABLE();
};
