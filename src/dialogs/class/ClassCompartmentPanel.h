// AX_ClassCompartmentPanel: the page of one class compartment (attributes, operations or extra data), and its three
// pages.
#pragma once

#include "dialogs/base/Panel.h"

class AX_ClassShape;
class AX_TextCtrl;
class wxCheckBox;

// One compartment's text, kept exactly as typed (one member a line, nothing
// parsed), and whether the shape shows the compartment.
class AX_ClassCompartmentPanel : public AX_Panel
{
    wxDECLARE_ABSTRACT_CLASS(AX_ClassCompartmentPanel);

public:
    // What tells the three pages apart: label, window names and the shape's fields.
    struct Compartment
    {
        const char* label;
        const char* checkName;
        const char* textName;
        wxString& (*text)(AX_ClassShape& shape);
        bool (*visible)(const AX_ClassShape& shape);
        void (*setVisible)(AX_ClassShape& shape, bool on);
    };

    void TransferToControls() override;
    void TransferFromControls() override;

protected:
    // shape may be null: then the transfers do nothing.
    AX_ClassCompartmentPanel(wxWindow* notebook, AX_ClassShape* shape, const Compartment& compartment);

private:
    const Compartment& m_compartment;
    wxCheckBox* m_visible;
    AX_TextCtrl* m_text;
    AX_ClassShape* m_shape;
};

class AX_ClassAttributesPanel : public AX_ClassCompartmentPanel
{
    wxDECLARE_CLASS(AX_ClassAttributesPanel);

public:
    AX_ClassAttributesPanel(wxWindow* notebook, AX_ClassShape* shape);
};

class AX_ClassOperationsPanel : public AX_ClassCompartmentPanel
{
    wxDECLARE_CLASS(AX_ClassOperationsPanel);

public:
    AX_ClassOperationsPanel(wxWindow* notebook, AX_ClassShape* shape);
};

class AX_ClassExtraCompPanel : public AX_ClassCompartmentPanel
{
    wxDECLARE_CLASS(AX_ClassExtraCompPanel);

public:
    AX_ClassExtraCompPanel(wxWindow* notebook, AX_ClassShape* shape);
};
