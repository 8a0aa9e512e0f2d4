// AX_ComponentDetailsPanel: the class information of the component's Details page.
#include "dialogs/component/ComponentDetailsPanel.h"

wxIMPLEMENT_CLASS(AX_ComponentDetailsPanel, AX_ElementDetailsPanel);
