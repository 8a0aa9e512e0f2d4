// AX_ComponentDetailsPanel: the "Details" page of a component: its tagged value.
#pragma once

#include "dialogs/element/ElementDetailsPanel.h"

// The element's tagged-value page under the component's name.
class AX_ComponentDetailsPanel : public AX_ElementDetailsPanel
{
    wxDECLARE_CLASS(AX_ComponentDetailsPanel);

public:
    using AX_ElementDetailsPanel::AX_ElementDetailsPanel;
};
