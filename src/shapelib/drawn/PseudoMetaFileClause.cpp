// Saving a recorded drawing into a diagram-file clause and reading it back.
#include "shapelib/drawn/PseudoMetaFile.h"

#include "model/clause/Expr.h"
#include "shapelib/drawn/OpDraw.h"
#include "shapelib/drawn/OpPolyDraw.h"
#include "shapelib/drawn/OpSetClipping.h"
#include "shapelib/drawn/OpSetGDI.h"
#include "shapelib/shape/DrawTools.h"

#include <wx/brush.h>
#include <wx/font.h>
#include <wx/pen.h>

#include <cmath>

namespace
{

// First elements of the saved tool lists.
enum
{
    // Tags in element 0 of a saved tool list; any other tag reads back as an empty entry.
    kSavedPen = 40,
    kSavedBrush = 41,
    kSavedFont = 42
};

std::unique_ptr<wxExpr> IntegerList(std::initializer_list<long> values)
{
    auto list = std::make_unique<wxExpr>(wxExprList, wxString());
    for (long v : values)
        oglAppendInteger(*list, v);
    return list;
}

// The saved list of a tool; null for a kind of tool that is not saved.
std::unique_ptr<wxExpr> ToolExpr(const wxGDIObject* tool)
{
    // An empty entry is saved as the list (0), which ToolFromExpr reads back as null, so the entry
    // keeps its place in the list.
    if (!tool)
        return IntegerList({0});
    if (const auto* pen = dynamic_cast<const wxPen*>(tool))
    {
        // A pen with no data is saved as a solid black pen of width 1.
        if (!pen->IsOk())
            return IntegerList({kSavedPen, 1, wxSOLID, 0, 0, 0});
        const wxColour c = pen->GetColour();
        return IntegerList({kSavedPen, pen->GetWidth(), pen->GetStyle(), c.Red(), c.Green(), c.Blue()});
    }
    if (const auto* brush = dynamic_cast<const wxBrush*>(tool))
    {
        // A brush with no data is saved as solid white.
        if (!brush->IsOk())
            return IntegerList({kSavedBrush, wxSOLID, 255, 255, 255});
        const wxColour c = brush->GetColour();
        return IntegerList({kSavedBrush, brush->GetStyle(), c.Red(), c.Green(), c.Blue()});
    }
    if (const auto* font = dynamic_cast<const wxFont*>(tool))
    {
        // A font is saved as its size, family, style and weight, then an underline flag of 1 or 0.
        const oglFontNumbers n = oglGetFontNumbers(*font);
        return IntegerList({kSavedFont, n.pointSize, n.family, n.style, n.weight, n.underlined ? 1 : 0});
    }
    // Other kinds of tool are not saved at all.
    return nullptr;
}

// A tool from its saved list; null (an empty entry) for anything unknown.
wxGDIObject* ToolFromExpr(const wxExpr* list)
{
    if (!list)
        return nullptr;
    auto at = [list](size_t i) { return oglIntegerAt(*list, i); };
    switch (at(0))
    {
    case kSavedPen:
        // Elements 3 to 5 are the colour, 1 the width (held to 0..1000) and 2 the style.
        return oglFindPen(oglColourFromInts(at(3), at(4), at(5)), static_cast<int>(std::clamp(at(1), 0L, 1000L)),
                          static_cast<int>(at(2)));
    // Element 1 is the style; elements 2 to 4 are the colour.
    case kSavedBrush: return oglFindBrush(oglColourFromInts(at(2), at(3), at(4)), static_cast<int>(at(1)));
    case kSavedFont:
    {
        oglFontNumbers n;
        // The point size is held to 1..1000.
        n.pointSize = static_cast<int>(std::clamp(at(1), 1L, 1000L));
        n.family = static_cast<int>(at(2));
        n.style = static_cast<int>(at(3));
        n.weight = static_cast<int>(at(4));
        n.underlined = at(5) != 0;
        return oglFindFont(n);
    }
    default: return nullptr;
    }
}

// An empty operation of a saved kind, for ReadExpr to fill; null for an unknown kind.
std::unique_ptr<wxDrawOp> NewOp(long kind, wxPseudoMetaFile* image)
{
    const int k = static_cast<int>(kind);
    // Kinds 1 to 6 are tool and colour operations; their index, colour or mode come from ReadExpr.
    if (kind >= DRAWOP_SET_PEN && kind <= DRAWOP_SET_BK_MODE)
        return std::make_unique<wxOpSetGDI>(k, image, 0);
    if (kind == DRAWOP_SET_CLIPPING_RECT || kind == DRAWOP_DESTROY_CLIPPING_RECT)
        return std::make_unique<wxOpSetClipping>(k, 0.0, 0.0, 0.0, 0.0);
    if (kind == DRAWOP_DRAW_POLYLINE || kind == DRAWOP_DRAW_POLYGON || kind == DRAWOP_DRAW_SPLINE)
        return std::make_unique<wxOpPolyDraw>(k, std::vector<wxRealPoint>());
    if (kind == DRAWOP_DRAW_LINE || (kind >= DRAWOP_DRAW_RECT && kind <= DRAWOP_DRAW_TEXT) ||
        kind == DRAWOP_DRAW_ELLIPTIC_ARC)
        return std::make_unique<wxOpDraw>(k, 0.0, 0.0, 0.0, 0.0);
    // Null makes ReadAttributes pass over the saved operation.
    return nullptr;
}

void ReadIndexList(const wxExpr& clause, const wxString& name, std::vector<int>& target)
{
    // A missing list leaves target as it is; a present one is appended to rather than replacing
    // what target held.
    const wxExpr* list = clause.AttributeValue(name);
    if (!list)
        return;
    for (const auto& e : list->Elements())
    {
        // Only numeric elements count, each held to -1..2^30 as tool indexes are.
        if (e->Type() == wxExprInteger || e->Type() == wxExprReal)
            target.push_back(static_cast<int>(std::clamp(e->IntegerValue(), -1L, 1L << 30)));
    }
}

} // namespace

void wxPseudoMetaFile::WriteAttributes(wxExpr* clause, int whichAngle) const
{
    const int w = whichAngle;
    clause->AddAttributeValue(wxString::Format("meta_width%d", w), m_width);
    clause->AddAttributeValue(wxString::Format("meta_height%d", w), m_height);
    clause->AddAttributeValue(wxString::Format("meta_rotateable%d", w), m_rotateable ? 1 : 0);
    clause->AddAttributeValue(wxString::Format("outline_op%d", w), m_outlineOp);
    // Keys are numbered from 1 with no gaps, as reading stops at the first missing number; a tool
    // that is not saved takes no number.
    int n = 1;
    for (const wxGDIObject* tool : m_gdiObjects)
    {
        if (auto expr = ToolExpr(tool))
            clause->AddAttributeValue(wxString::Format("gdi%d_%d", w, n++), std::move(expr));
    }
    n = 1;
    for (const auto& op : m_ops)
    {
        // An operation whose WriteExpr gives null is left out and takes no number.
        if (auto expr = op->WriteExpr(this))
            clause->AddAttributeValue(wxString::Format("op%d_%d", w, n++), std::move(expr));
    }
    auto writeIndexes = [&](const char* format, const std::vector<int>& indexes) {
        // An empty index list writes no key at all.
        if (indexes.empty())
            return;
        auto list = std::make_unique<wxExpr>(wxExprList, wxString());
        for (int i : indexes)
            oglAppendInteger(*list, i);
        clause->AddAttributeValue(wxString::Format(format, w), std::move(list));
    };
    writeIndexes("outline_objects%d", m_outlineColours);
    writeIndexes("fill_objects%d", m_fillColours);
}

void wxPseudoMetaFile::ReadAttributes(wxExpr* clause, int whichAngle)
{
    const int w = whichAngle;
    // Tools, operations and index lists read below are appended to whatever the drawing already
    // holds.
    clause->GetAttributeValue(wxString::Format("meta_width%d", w), m_width);
    clause->GetAttributeValue(wxString::Format("meta_height%d", w), m_height);
    clause->GetAttributeValue(wxString::Format("outline_op%d", w), m_outlineOp);
    clause->GetAttributeValue(wxString::Format("meta_rotateable%d", w), m_rotateable);

    for (int n = 1;; ++n)
    {
        const wxExpr* tool = clause->AttributeValue(wxString::Format("gdi%d_%d", w, n));
        if (!tool)
            break;
        // Each key adds one entry, an empty one for an unknown list, so the k-th saved tool takes
        // index k - 1 in a drawing that started with no tools.
        AddGDIObject(ToolFromExpr(tool));
    }
    for (int n = 1;; ++n)
    {
        const wxExpr* saved = clause->AttributeValue(wxString::Format("op%d_%d", w, n));
        if (!saved)
            break;
        // Unknown kinds are passed over; the next number is still read.
        if (auto op = NewOp(oglIntegerAt(*saved, 0), this))
        {
            // ReadExpr fills the empty operation from the same saved list, whose element 0 gave
            // its kind.
            op->ReadExpr(this, *saved);
            AddOp(std::move(op));
        }
    }
    ReadIndexList(*clause, wxString::Format("outline_objects%d", w), m_outlineColours);
    ReadIndexList(*clause, wxString::Format("fill_objects%d", w), m_fillColours);
    // The outline must name an operation that has an outline to draw.
    if (!GetOutlineDrawOp())
        m_outlineOp = -1;
}
