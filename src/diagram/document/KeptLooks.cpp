// AX_KeptLooks: pens, brushes and region fonts of a diagram's shapes, compared as the diagram file writes them.
#include "diagram/document/KeptLooks.h"

#include "shapelib/canvas/Diagram.h"
#include "shapelib/shape/OglFonts.h"
#include "shapelib/shape/ShapeRegion.h"

#include <wx/brush.h>
#include <wx/font.h>
#include <wx/pen.h>

namespace
{
// Equal as a clause writes them: width, style and colour.
bool SamePen(const wxPen* a, const wxPen* b)
{
    if (a == b)
        return true;
    const bool okA = a && a->IsOk(), okB = b && b->IsOk();
    if (!okA || !okB)
        return okA == okB;
    return a->GetWidth() == b->GetWidth() && a->GetStyle() == b->GetStyle() &&
           a->GetColour().GetRGBA() == b->GetColour().GetRGBA();
}

// Equal as a clause writes them: colour and style (a brush without data as
// white with style 0, no brush as nothing).
bool SameBrush(const wxBrush* a, const wxBrush* b)
{
    if (a == b)
        return true;
    if (!a || !b)
        return false;
    if (!a->IsOk() || !b->IsOk())
        return a->IsOk() == b->IsOk();
    return a->GetStyle() == b->GetStyle() && a->GetColour().GetRGBA() == b->GetColour().GetRGBA();
}

// Equal as a region list writes them: the four font numbers.
bool SameFont(const wxFont* a, const wxFont* b)
{
    if (a == b)
        return true;
    if (!a || !b)
        return false;
    const oglFontNumbers x = oglGetFontNumbers(*a), y = oglGetFontNumbers(*b);
    return x.pointSize == y.pointSize && x.family == y.family && x.style == y.style && x.weight == y.weight;
}
} // namespace

AX_KeptLooks::AX_KeptLooks(const wxDiagram& diagram)
{
    m_looks.reserve(diagram.GetShapeList().size());
    for (const wxShape* shape : diagram.GetShapeList())
        Take(*shape);
}

void AX_KeptLooks::Take(const wxShape& shape)
{
    m_looks.push_back({shape.GetPen(), shape.GetBrush(), static_cast<std::uint32_t>(shape.GetRegions().size())});
    for (const auto& region : shape.GetRegions())
        m_fonts.push_back(region->GetFont());
    for (const wxShape* child : shape.GetChildren())
        if (child)
            Take(*child);
}

bool AX_KeptLooks::Match(const wxDiagram& diagram) const
{
    std::size_t look = 0, font = 0;
    for (const wxShape* shape : diagram.GetShapeList())
        if (!Matches(*shape, look, font))
            return false;
    return look == m_looks.size() && font == m_fonts.size();
}

bool AX_KeptLooks::Matches(const wxShape& shape, std::size_t& look, std::size_t& font) const
{
    if (look >= m_looks.size())
        return false;
    const Look& kept = m_looks[look++];
    if (!SamePen(kept.pen, shape.GetPen()) || !SameBrush(kept.brush, shape.GetBrush()) ||
        kept.fontCount != shape.GetRegions().size() || font + kept.fontCount > m_fonts.size())
        return false;
    for (const auto& region : shape.GetRegions())
        if (!SameFont(m_fonts[font++], region->GetFont()))
            return false;
    for (const wxShape* child : shape.GetChildren())
        if (child && !Matches(*child, look, font))
            return false;
    return true;
}
