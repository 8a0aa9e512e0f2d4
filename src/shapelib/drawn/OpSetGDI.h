// Operations that select a drawing tool or set a text colour or background mode.
#pragma once

#include "shapelib/drawn/DrawOp.h"

#include <cstdint>

// Kinds 1 to 6. Kinds 1 to 3 refer to a tool of the owning image by its index in the
// image's tool list; the image owns this operation and outlives it.
class wxOpSetGDI : public wxDrawOp
{
public:
    wxOpSetGDI(int kind, wxPseudoMetaFile* image, int gdiIndex, int mode = 0);

    void Do(wxDC& dc, double xoffset, double yoffset) override;
    std::unique_ptr<wxDrawOp> Copy(wxPseudoMetaFile* newImage) const override;
    std::unique_ptr<wxExpr> WriteExpr(const wxPseudoMetaFile* image) const override;
    void ReadExpr(wxPseudoMetaFile* image, const wxExpr& expr) override;

    void SetColour(uint8_t r, uint8_t g, uint8_t b);

    int m_mode;     // background mode of kind 6 (100 solid, 106 transparent)
    int m_gdiIndex; // tool index of kinds 1 to 3
    wxPseudoMetaFile* m_image;
    uint8_t m_r = 0; // colour of kinds 4 and 5
    uint8_t m_g = 0;
    uint8_t m_b = 0;

private:
    void SelectPen(wxDC& dc) const;
    void SelectBrush(wxDC& dc) const;
};
