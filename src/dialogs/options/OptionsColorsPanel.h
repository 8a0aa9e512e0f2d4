// AX_OptionsColorsPanel: the colours of the diagram background, elements, notes and relationships.
#pragma once

#include "dialogs/base/Panel.h"

#include <array>

class AX_TextCtrl;
struct AX_ConfigRec;

// Each colour is a text "red,green,blue" of decimal numbers; OK takes the
// page only when every one of them holds three numbers from 0 to 255.
class AX_OptionsColorsPanel : public AX_Panel
{
    wxDECLARE_CLASS(AX_OptionsColorsPanel);

public:
    static constexpr size_t kColourCount = 8;

    AX_OptionsColorsPanel(wxWindow* notebook, AX_ConfigRec* record);

    void TransferToControls() override;
    void TransferFromControls() override;
    bool CheckControls() override;

    // Whether text is three comma-separated decimal numbers from 0 to 255
    // (blanks around a number allowed).
    static bool IsColourText(const wxString& text);

private:
    // In the order of creation (the tab order), which is not the order on the page.
    std::array<AX_TextCtrl*, kColourCount> m_texts{};
    AX_ConfigRec* m_record;
};
