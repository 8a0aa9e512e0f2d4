// AX_OptionsCodePanel: the code-engineering settings (language, C++ extension, editor, ignored macros).
#pragma once

#include "dialogs/base/Panel.h"

class AX_TextCtrl;
class wxCheckBox;
class wxChoice;
struct AX_ConfigRec;

// A stored language the choice does not offer (plain C) selects nothing and
// is kept unless the user picks another.
class AX_OptionsCodePanel : public AX_Panel
{
    wxDECLARE_CLASS(AX_OptionsCodePanel);

public:
    AX_OptionsCodePanel(wxWindow* notebook, AX_ConfigRec* record);

    void TransferToControls() override;
    void TransferFromControls() override;

private:
    wxChoice* m_language;
    AX_TextCtrl* m_cppExt;
    wxCheckBox* m_supportCImport;
    wxCheckBox* m_fullMarkers;
    AX_TextCtrl* m_editor;
    AX_TextCtrl* m_macros;
    AX_ConfigRec* m_record;
};
