// AX_ClassDetailsPanel: a class's tagged value, multiplicity, flags and template parameters.
#pragma once

#include "dialogs/base/Panel.h"

class AX_ClassShape;
class AX_TextCtrl;
class wxCheckBox;
class wxStaticText;

// The parameters label and text are enabled only while "Parameterized class"
// is checked; unchecking it empties the text (checking again does not bring
// it back). The text is stored even while disabled.
class AX_ClassDetailsPanel : public AX_Panel
{
    wxDECLARE_CLASS(AX_ClassDetailsPanel);

public:
    static constexpr int kParametrizedId = 6002;

    // shape may be null: then the transfers do nothing.
    AX_ClassDetailsPanel(wxWindow* notebook, AX_ClassShape* shape);

    void TransferToControls() override;
    void TransferFromControls() override;

    void OnParameterizedClicked(wxCommandEvent& event);

private:
    void EnableParameters(bool on);

    AX_TextCtrl* m_taggedValue;
    AX_TextCtrl* m_cardinality;
    wxCheckBox* m_abstract;
    wxCheckBox* m_leaf;
    wxCheckBox* m_active;
    wxCheckBox* m_parametrized;
    wxStaticText* m_parametersLabel;
    AX_TextCtrl* m_parameters;
    AX_ClassShape* m_shape;

    wxDECLARE_EVENT_TABLE();
};
