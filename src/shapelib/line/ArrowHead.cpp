// Arrowhead records.
#include "shapelib/line/ArrowHead.h"

#include "shapelib/shape/OglIds.h"
#include "shapelib/shape/ShapeHelpers.h"

wxIMPLEMENT_DYNAMIC_CLASS(wxArrowHead, wxObject);

// The y offset starts at 0 and the spacing at 5; passing -1 as id draws a new identifier from
// oglNewId.
wxArrowHead::wxArrowHead(int type, int end, double size, double dist, const wxString& name,
                         std::unique_ptr<AX_ArrowMetaFile> metaFile, long id)
    : m_arrowType(static_cast<short>(type)), m_arrowEnd(end), m_xOffset(dist), m_yOffset(0.0), m_spacing(5.0),
      m_arrowSize(size), m_arrowName(name), m_metaFile(std::move(metaFile)), m_id(id == -1 ? oglNewId() : id)
{}

wxArrowHead::wxArrowHead(const wxArrowHead& toCopy) : wxArrowHead(toCopy, oglNewId()) {}

// The drawing is cloned, so the copy and the original never share one and each can be scaled
// alone.
wxArrowHead::wxArrowHead(const wxArrowHead& toCopy, long id)
    : wxObject(), m_arrowType(toCopy.m_arrowType), m_arrowEnd(toCopy.m_arrowEnd), m_xOffset(toCopy.m_xOffset),
      m_yOffset(toCopy.m_yOffset), m_spacing(toCopy.m_spacing), m_arrowSize(toCopy.m_arrowSize),
      m_arrowName(toCopy.m_arrowName), m_metaFile(toCopy.m_metaFile ? toCopy.m_metaFile->Clone() : nullptr), m_id(id)
{}

wxArrowHead::~wxArrowHead() = default;

void wxArrowHead::SetSize(double size)
{
    m_arrowSize = size;
    // Only metafile arrowheads that hold a drawing are rescaled; others just keep the size.
    if (m_arrowType != ARROW_METAFILE || !m_metaFile)
        return;
    const double width = m_metaFile->GetWidth();
    if (width == 0.0)
        return;
    // The factor is relative to the drawing's current width: a width of 10 and a size of 20 give
    // 2. The zero check above avoids dividing by it.
    const double factor = size / width;
    if (factor != 1.0)
        m_metaFile->Scale(factor, factor);
}

void GetPointOnLine(double x1, double y1, double x2, double y2, double length, double* x3, double* y3)
{
    AX_GetPointOnLine(x1, y1, x2, y2, length, x3, y3);
}
