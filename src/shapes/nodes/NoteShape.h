// AX_NoteShape: a framed note with a folded top-right corner.
#pragma once

#include "shapes/nodes/FreeTextShape.h"

// Starts 64 x 40; keeps the size the user gives it and grows (around its
// centre) when the text needs more room. With autoSize it fits the text
// exactly and keeps its top-left corner. Keys "notetext", "autosize".
class AX_NoteShape : public AX_FreeTextShape
{
    wxDECLARE_DYNAMIC_CLASS(AX_NoteShape);

public:
    // Side of the folded corner.
    static constexpr int kFold = 12;

    AX_NoteShape();

    static const AX_Style& GetStyle();
    // Replaces the class-wide note style; existing shapes keep theirs until restyled.
    static void SetStyle(const AX_Style& style);

    bool GetAutoSize() const { return m_autoSize; }
    void SetAutoSize(bool on) { m_autoSize = on; }

    void FitToText() override;
    void OnDraw(wxDC& dc) override;
    void WriteAttributes(wxExpr* clause) override;
    void ReadAttributes(wxExpr* clause) override;
    void Copy(wxShape& copy) override;

private:
    bool m_autoSize = false;
};
