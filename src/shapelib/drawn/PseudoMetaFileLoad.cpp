// Filling a recorded drawing from a Windows metafile.
#include "shapelib/drawn/PseudoMetaFile.h"

#include "shapelib/drawn/MetaFile.h"
#include "shapelib/drawn/OpDraw.h"
#include "shapelib/drawn/OpPolyDraw.h"
#include "shapelib/drawn/OpSetGDI.h"

#include <wx/brush.h>
#include <wx/filename.h>
#include <wx/font.h>
#include <wx/pen.h>

#include <cmath>

namespace
{

// Turns the records of a metafile into operations of a drawing, in order.
class RecordConverter
{
public:
    // Holds references to the drawing and the metafile, so both must outlive the converter; the
    // current position starts at (0, 0).
    RecordConverter(wxPseudoMetaFile& image, const wxXMetaFile& meta) : m_image(image), m_meta(meta) {}
    void Convert(const wxMetaRecord& rec);

private:
    bool ConvertTools(const wxMetaRecord& rec);
    void Select(const wxMetaRecord& rec);
    void Colour(int kind, const wxMetaRecord& rec);
    void Add(int kind, double x1, double y1, double x2, double y2, double radius = 0.0,
             const wxString& text = wxString())
    {
        m_image.AddOp(std::make_unique<wxOpDraw>(kind, x1, y1, x2, y2, radius, text));
    }

    wxPseudoMetaFile& m_image;
    const wxXMetaFile& m_meta;
    // The current position, set by moves and lines, so a line before any move starts at (0, 0).
    double m_lastX = 0.0;
    double m_lastY = 0.0;
};

void RecordConverter::Select(const wxMetaRecord& rec)
{
    // An index outside the metafile's tool list records nothing. Inside it, the index also fits
    // the drawing's tool list, because ConvertTools adds a place for every creation record.
    if (rec.param2 < 0 || rec.param2 >= static_cast<long>(m_meta.gdiObjects.size()))
        return;
    wxGDIObject* tool = m_meta.gdiObjects[rec.param2]->gdiObject;
    const int index = static_cast<int>(rec.param2);
    int kind = 0;
    // Tools other than pens, brushes and fonts (palettes, regions, bitmaps) leave kind at 0, so
    // selecting them records no operation.
    if (dynamic_cast<wxPen*>(tool))
        kind = DRAWOP_SET_PEN;
    else if (dynamic_cast<wxBrush*>(tool))
        kind = DRAWOP_SET_BRUSH;
    else if (dynamic_cast<wxFont*>(tool))
        kind = DRAWOP_SET_FONT;
    if (kind)
        m_image.AddOp(std::make_unique<wxOpSetGDI>(kind, &m_image, index));
}

void RecordConverter::Colour(int kind, const wxMetaRecord& rec)
{
    // Colour operations refer to no tool, so they take index 0 and carry their three colour
    // parameters themselves.
    auto op = std::make_unique<wxOpSetGDI>(kind, &m_image, 0);
    op->SetColour(rec.param1, rec.param2, rec.param3);
    m_image.AddOp(std::move(op));
}

// Tools and tool state; false for the records that draw.
bool RecordConverter::ConvertTools(const wxMetaRecord& rec)
{
    switch (rec.metaFunction)
    {
    case META_CREATEPENINDIRECT:
    case META_CREATEFONTINDIRECT:
    case META_CREATEBRUSHINDIRECT:
    case META_CREATEPALETTE:
    case META_CREATEBRUSH:
    case META_CREATEPATTERNBRUSH:
    case META_DIBCREATEPATTERNBRUSH:
    case META_CREATEBITMAPINDIRECT:
    case META_CREATEBITMAP:
    case META_CREATEREGION:
        // Every creation takes a place, so tool indexes stay those of the metafile.
        m_image.AddGDIObject(rec.gdiObject);
        return true;
    case META_SELECTOBJECT: Select(rec); return true;
    case META_SETBKCOLOR: Colour(DRAWOP_SET_BK_COLOUR, rec); return true;
    case META_SETTEXTCOLOR: Colour(DRAWOP_SET_TEXT_COLOUR, rec); return true;
    case META_SETBKMODE:
        m_image.AddOp(std::make_unique<wxOpSetGDI>(DRAWOP_SET_BK_MODE, &m_image, 0, rec.param1));
        return true;
    default: return false;
    }
}

void RecordConverter::Convert(const wxMetaRecord& rec)
{
    if (ConvertTools(rec))
        return;
    // Boxes are given by two corners and recorded as corner plus size: a rectangle from (10, 20)
    // to (40, 60) gives x 10, y 20, w 30, h 40.
    const double w = rec.param3 - rec.param1;
    const double h = rec.param4 - rec.param2;
    switch (rec.metaFunction)
    {
    // A move draws nothing; it only sets the current position after the switch.
    case META_MOVETO: break;
    case META_LINETO: Add(DRAWOP_DRAW_LINE, m_lastX, m_lastY, rec.param1, rec.param2); break;
    case META_ELLIPSE: Add(DRAWOP_DRAW_ELLIPSE, rec.param1, rec.param2, w, h); break;
    case META_RECTANGLE: Add(DRAWOP_DRAW_RECT, rec.param1, rec.param2, w, h); break;
    // The fifth parameter becomes the corner radius.
    case META_ROUNDRECT: Add(DRAWOP_DRAW_ROUNDED_RECT, rec.param1, rec.param2, w, h, rec.param5); break;
    case META_SETPIXEL: Add(DRAWOP_DRAW_POINT, rec.param1, rec.param2, 0.0, 0.0); break;
    case META_TEXTOUT: Add(DRAWOP_DRAW_TEXT, rec.param1, rec.param2, 0.0, 0.0, 0.0, rec.stringParam); break;
    case META_POLYGON:
    case META_POLYLINE:
    {
        const int kind = rec.metaFunction == META_POLYGON ? DRAWOP_DRAW_POLYGON : DRAWOP_DRAW_POLYLINE;
        m_image.AddOp(std::make_unique<wxOpPolyDraw>(kind, rec.points));
        break;
    }
    // Unknown records return here, so they neither draw nor move the current position.
    default: return;
    }
    // A line moves the current position to its end, as a move does.
    if (rec.metaFunction == META_MOVETO || rec.metaFunction == META_LINETO)
    {
        m_lastX = rec.param1;
        m_lastY = rec.param2;
    }
}

} // namespace

bool wxPseudoMetaFile::LoadFromMetaFile(const wxString& filename, double* w, double* h)
{
    if (!wxFileName::FileExists(filename))
        return false;
    wxXMetaFile meta;
    if (!meta.ReadFile(filename))
        return false;
    // The metafile's tool indexes count from 0, so it replaces what was recorded.
    Clear();
    RecordConverter converter(*this, meta);
    for (const auto& rec : meta.metaRecords)
        converter.Convert(*rec);

    // fabs keeps the extents positive whichever way the bounds run.
    const double actualWidth = std::fabs(meta.right - meta.left);
    const double actualHeight = std::fabs(meta.bottom - meta.top);
    // Centres the drawing on the origin: left 0 and right 100 move it by -50 across.
    Translate(-(meta.left + meta.right) * 0.5, -(meta.top + meta.bottom) * 0.5);
    double scale = 1.0;
    // The drawing is scaled evenly to the caller's width, and *h receives the matching height:
    // with a requested width of 200 and an actual width of 100, scale is 2 and *h is twice the
    // actual height. With zero width, w and h are not read or written, and the scale stays 1.
    if (actualWidth != 0.0)
    {
        scale = *w / actualWidth;
        *h = scale * actualHeight;
    }
    Scale(scale, scale);
    m_width = actualWidth * scale;
    // m_height keeps its earlier value when the width is zero, while m_width becomes 0.
    if (actualWidth != 0.0)
        m_height = *h;
    return true;
}
