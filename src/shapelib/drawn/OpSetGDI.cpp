// Operations that select a drawing tool or set a text colour or background mode.
#include "shapelib/drawn/OpSetGDI.h"

#include "shapelib/drawn/PseudoMetaFile.h"
#include "shapelib/shape/DrawTools.h"

#include "model/clause/Expr.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/pen.h>

#include <algorithm>

wxOpSetGDI::wxOpSetGDI(int kind, wxPseudoMetaFile* image, int gdiIndex, int mode)
    : wxDrawOp(kind), m_mode(mode), m_gdiIndex(gdiIndex), m_image(image)
{}

// Only kinds 4 and 5 use this colour when they are drawn and saved.
void wxOpSetGDI::SetColour(uint8_t r, uint8_t g, uint8_t b)
{
    m_r = r;
    m_g = g;
    m_b = b;
}

void wxOpSetGDI::SelectPen(wxDC& dc) const
{
    // The outline pens give way to the pen the showing shape asks for.
    if (m_image->IsOutlineColour(m_gdiIndex))
    {
        // With no outline pen set, nothing is selected and the context keeps its current pen.
        if (m_image->GetOutlinePen())
            dc.SetPen(*m_image->GetOutlinePen());
        return;
    }
    if (wxPen* pen = m_image->GetPen(m_gdiIndex))
        dc.SetPen(*pen);
}

void wxOpSetGDI::SelectBrush(wxDC& dc) const
{
    // An outline index paints with a solid brush in the outline pen's colour; with no outline pen
    // set, the brush is left as it is.
    if (m_image->IsOutlineColour(m_gdiIndex))
    {
        if (const wxPen* pen = m_image->GetOutlinePen())
            dc.SetBrush(*wxTheBrushList->FindOrCreateBrush(pen->GetColour(), wxBRUSHSTYLE_SOLID));
        return;
    }
    // A fill index uses the shape's fill brush only when one is set; otherwise it falls through to
    // its own recorded brush.
    if (m_image->IsFillColour(m_gdiIndex) && m_image->GetFillBrush())
    {
        dc.SetBrush(*m_image->GetFillBrush());
        return;
    }
    if (wxBrush* brush = m_image->GetBrush(m_gdiIndex))
        dc.SetBrush(*brush);
}

void wxOpSetGDI::Do(wxDC& dc, double, double)
{
    switch (m_op)
    {
    case DRAWOP_SET_PEN: SelectPen(dc); break;
    case DRAWOP_SET_BRUSH: SelectBrush(dc); break;
    case DRAWOP_SET_FONT:
        if (wxFont* font = m_image->GetFont(m_gdiIndex))
            dc.SetFont(*font);
        break;
    case DRAWOP_SET_TEXT_COLOUR: dc.SetTextForeground(wxColour(m_r, m_g, m_b)); break;
    case DRAWOP_SET_BK_COLOUR: dc.SetTextBackground(wxColour(m_r, m_g, m_b)); break;
    case DRAWOP_SET_BK_MODE:
        // Any mode other than wxSOLID, such as 106, makes text backgrounds transparent.
        dc.SetBackgroundMode(m_mode == wxSOLID ? wxBRUSHSTYLE_SOLID : wxBRUSHSTYLE_TRANSPARENT);
        break;
    default: break;
    }
}

std::unique_ptr<wxDrawOp> wxOpSetGDI::Copy(wxPseudoMetaFile* newImage) const
{
    // The copy refers to newImage, so its tool index is looked up in the new drawing's list, which
    // the drawing's Copy fills with the same tools in the same order.
    auto op = std::make_unique<wxOpSetGDI>(m_op, newImage, m_gdiIndex, m_mode);
    op->SetColour(m_r, m_g, m_b);
    return op;
}

std::unique_ptr<wxExpr> wxOpSetGDI::WriteExpr(const wxPseudoMetaFile*) const
{
    auto expr = oglNewOpExpr(m_op);
    switch (m_op)
    {
    case DRAWOP_SET_PEN:
    case DRAWOP_SET_BRUSH:
    // Tool kinds save only their index; the tool itself is saved separately by the owning drawing.
    case DRAWOP_SET_FONT: oglAppendInteger(*expr, m_gdiIndex); break;
    case DRAWOP_SET_TEXT_COLOUR:
    case DRAWOP_SET_BK_COLOUR:
        oglAppendInteger(*expr, m_r);
        oglAppendInteger(*expr, m_g);
        oglAppendInteger(*expr, m_b);
        break;
    case DRAWOP_SET_BK_MODE: oglAppendInteger(*expr, m_mode); break;
    default: break;
    }
    return expr;
}

void wxOpSetGDI::ReadExpr(wxPseudoMetaFile*, const wxExpr& expr)
{
    // Reads the same elements WriteExpr writes, starting after the kind at element 0.
    switch (m_op)
    {
    case DRAWOP_SET_PEN:
    case DRAWOP_SET_BRUSH:
    case DRAWOP_SET_FONT:
        // Out-of-range indexes select nothing when drawn.
        m_gdiIndex = static_cast<int>(std::clamp(oglIntegerAt(expr, 1), -1L, 1L << 30));
        break;
    case DRAWOP_SET_TEXT_COLOUR:
    case DRAWOP_SET_BK_COLOUR:
    {
        // The three saved integers go through oglColourFromInts before being kept as bytes.
        const wxColour c = oglColourFromInts(oglIntegerAt(expr, 1), oglIntegerAt(expr, 2), oglIntegerAt(expr, 3));
        SetColour(c.Red(), c.Green(), c.Blue());
        break;
    }
    // The mode is kept as read, without clamping.
    case DRAWOP_SET_BK_MODE: m_mode = static_cast<int>(oglIntegerAt(expr, 1)); break;
    default: break;
    }
}
