// The free-text shapes' common part: region, style, text formatting, selection and clause keys.
#include "shapes/nodes/FreeTextShape.h"

#include "shapelib/canvas/CanvasDC.h"

#include "shapes/StatusLine.h"
#include "shapes/handler/EvtHandler.h"

#include "shapelib/canvas/ShapeCanvas.h"
#include "shapelib/shape/DrawTools.h"
#include "shapelib/shape/KeptRegionTexts.h"
#include "shapelib/shape/OglStock.h"
#include "shapelib/shape/ShapeHelpers.h"

#include "model/clause/Expr.h"

#include <wx/brush.h>
#include <wx/pen.h>

#include <optional>

// The size is zero until Init sets it.
AX_FreeTextShape::AX_FreeTextShape() : wxRectangleShape(0.0, 0.0) {}

void AX_FreeTextShape::Init(const AX_Style& style, double width, double height)
{
    ClearRegions();
    // The style is applied twice: the first call finds no region after ClearRegions, and the
    // second also reaches the new region's font, colour and pen.
    ApplyStyle(style);
    auto* region = new wxShapeRegion;
    region->SetFormatMode(FORMAT_NONE);
    region->SetName("0");
    AddRegion(region);
    // SetSize is the override below, so the shape is refitted to its text.
    SetSize(width, height);
    ApplyStyle(style);
    // Lines attach without attachment points, and resizing does not keep the centre fixed.
    m_attachmentMode = ATTACHMENT_MODE_NONE;
    m_centreResize = false;
}

void AX_FreeTextShape::ApplyStyle(const AX_Style& style)
{
    SetPen(style.GetPen());
    SetBrush(style.GetBrush());
    // A null style font falls back to the OGL normal font, for the shape and the region alike.
    wxFont* const font = style.font ? style.font : g_oglNormalFont;
    SetFont(font, 0);
    if (wxShapeRegion* region = GetRegion(0))
    {
        region->SetFont(font);
        region->SetColourObject(style.textColour);
        region->SetPenObject(style.GetPen());
    }
}

void AX_FreeTextShape::ResizeTo(double width, double height)
{
    // Unlike SetSize, this does not refit to the text.
    SetAttachmentSize(width, height);
    SetBoxSize(width, height);
}

bool AX_FreeTextShape::MeasureText(wxDC& dc, double* width, double* height)
{
    wxShapeRegion* region = GetRegion(0);
    // Without a region the result is false, and width and height are left unset.
    if (!region)
        return false;
    if (region->GetFont())
        oglSetFont(dc, *region->GetFont());
    oglGetCentredTextExtent(dc, region->GetFormattedText(), GetX(), GetY(), region->GetWidth(), region->GetHeight(),
                            width, height);
    return true;
}

void AX_FreeTextShape::SetSize(double width, double height, bool)
{
    // The third argument is ignored; FitToText runs after resizing, so the final size follows it.
    ResizeTo(width, height);
    FitToText();
}

void AX_FreeTextShape::UpdateTexts(wxDC& dc)
{
    if (wxShapeRegion* region = GetRegion(0))
    {
        region->SetText(m_text);
        // Lines break only where the text does, not at the shape's width.
        region->SetSize(1000.0, region->GetHeight());
        if (region->GetFont())
            oglSetFont(dc, *region->GetFont());
        // Formatting comes after the region font is set on dc, so the lines are measured in that
        // font.
        FormatText(dc, m_text, 0);
    }
    FitToText();
}

void AX_FreeTextShape::OnDrawContents(wxDC& dc)
{
    if (m_pen)
        oglSetPen(dc, *m_pen);
    if (m_textColour.IsOk())
        dc.SetTextForeground(m_textColour);
    if (m_brush)
        dc.SetTextBackground(m_brush->GetColour());
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    wxShapeRegion* region = GetRegion(0);
    if (!region)
        return;
    if (region->GetFont())
        oglSetFont(dc, *region->GetFont());
    // The region's colour overrides the text colour set above.
    dc.SetTextForeground(region->GetActualColourObject());
    // The text is laid out within the size less the margins on each side.
    oglDrawFormattedText(dc, region->GetFormattedText(), GetX(), GetY(), GetWidth() - 2.0 * m_marginX,
                         GetHeight() - 2.0 * m_marginY, region->GetFormatMode());
}

void AX_FreeTextShape::Select(bool select, wxDC* dc)
{
    wxRectangleShape::Select(select, dc);
    // The status text is cleared on selection and deselection alike.
    AX_SetStatusText(wxEmptyString, 0);
}

void AX_FreeTextShape::Copy(wxShape& copy)
{
    wxRectangleShape::Copy(copy);
    if (auto* target = dynamic_cast<AX_FreeTextShape*>(&copy))
        target->m_text = m_text;
}

void AX_FreeTextShape::WriteTextAttributes(wxExpr& clause, const char* key)
{
    LayOutForWriting();
    // Off a canvas the shape is written with its texts cleared and left so.
    std::optional<wxKeptRegionTexts> kept;
    if (GetCanvas())
        kept.emplace(*this);
    // The base writer sees empty region texts, and the text itself goes under key.
    AX_ClearShapeTexts(*this);
    wxRectangleShape::WriteAttributes(&clause);
    clause.AddAttributeValueString(key, m_text);
    if (kept)
        kept->PutBack();
}

void AX_FreeTextShape::ReadTextAttributes(wxExpr& clause, const char* key)
{
    wxRectangleShape::ReadAttributes(&clause);
    // A missing key leaves m_text unchanged; the region text changes only at the next UpdateTexts.
    clause.GetAttributeValue(key, m_text);
    AX_AttachEvtHandler(*this);
}
