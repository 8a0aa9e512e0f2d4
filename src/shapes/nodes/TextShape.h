// AX_TextShape: a frameless text box (constraints and free text) whose size follows its text.
#pragma once

#include "shapes/nodes/FreeTextShape.h"

// Starts 10 x 10 with an empty text; on a canvas it fits its text and keeps
// its top-left corner. Key "cntext".
class AX_TextShape : public AX_FreeTextShape
{
    wxDECLARE_DYNAMIC_CLASS(AX_TextShape);

public:
    AX_TextShape();

    static const AX_Style& GetStyle();
    // Replaces the class-wide text style; existing shapes keep theirs until restyled.
    static void SetStyle(const AX_Style& style);

    void FitToText() override;
    // Draws no frame and no fill, whatever style is applied.
    void OnDraw(wxDC& dc) override;
    void WriteAttributes(wxExpr* clause) override;
    void ReadAttributes(wxExpr* clause) override;
};
