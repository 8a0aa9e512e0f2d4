// AX_ElementDetailsPanel: the "Details" page of an element: its tagged value.
#pragma once

#include "dialogs/base/Panel.h"

class AX_ElementShape;
class AX_PageLayout;
class AX_TextCtrl;

class AX_ElementDetailsPanel : public AX_Panel
{
    wxDECLARE_CLASS(AX_ElementDetailsPanel);

public:
    // The shape may be null. pos and size are ignored: the page's layout sizes it.
    AX_ElementDetailsPanel(wxWindow* notebook, AX_ElementShape* shape, const wxPoint& pos = wxDefaultPosition,
                           const wxSize& size = wxDefaultSize);

    void TransferToControls() override;
    void TransferFromControls() override;

    // The "Tagged value" label and its multi-line field ("taggedValue") as
    // the first rows of a page; the field, which the page should focus.
    static AX_TextCtrl* AddTaggedValue(wxWindow* page, AX_PageLayout& layout);

private:
    AX_TextCtrl* m_taggedValue;
    AX_ElementShape* m_shape;
};
