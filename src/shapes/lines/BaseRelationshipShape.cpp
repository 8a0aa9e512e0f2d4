// The relationship line base: construction, style, points, labels, hit test,
// clause keys and copying.
#include "shapes/lines/BaseRelationshipShape.h"

#include "shapelib/canvas/CanvasDC.h"

#include "shapes/ClassStyles.h"
#include "shapes/StatusLine.h"

#include "model/clause/Expr.h"
#include "model/kinds/ExtensionHandler.h"
#include "model/settings/ConfigHandler.h"
#include "shapelib/canvas/ShapeCanvas.h"
#include "shapelib/line/LineControlPoint.h"
#include "shapelib/shape/DrawTools.h"
#include "shapelib/shape/KeptRegionTexts.h"
#include "shapelib/shape/OglGeometry.h"
#include "shapelib/shape/OglStock.h"
#include "shapelib/shape/ShapeHelpers.h"

#include <wx/pen.h>

#include <algorithm>
#include <optional>

#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(AX_BaseRelationshipShape, wxLineShape);

namespace
{
// Label positions 2 to 5: each side point of a 24.6-wide arrowhead whose tip
// is 1 unit in from the end, truncated. The arrowhead is 32 long, or a third
// of the segment when that is shorter: on a short line the labels of each end
// stay on their own end's side of the middle instead of crossing over.
void EndLabelPoints(const wxRealPoint& inner, const wxRealPoint& end, wxRealPoint* side1, wxRealPoint* side2)
{
    double ax = 0, ay = 0, tx = 0, ty = 0;
    GetPointOnLine(inner.x, inner.y, end.x, end.y, 1.0, &ax, &ay);
    const double length = std::min(32.0, std::hypot(ax - inner.x, ay - inner.y) / 3.0);
    oglGetArrowPoints(inner.x, inner.y, ax, ay, length, 320.0 / 13.0, &tx, &ty, &side1->x, &side1->y, &side2->x,
                      &side2->y);
    *side1 = wxRealPoint(std::trunc(side1->x), std::trunc(side1->y));
    *side2 = wxRealPoint(std::trunc(side2->x), std::trunc(side2->y));
}

// The room kept between the labels of a line's two ends on one side of it.
constexpr double kEndLabelGap = 6.0;

// Whether a region shows a label (its text is formatted), and its size.
bool LabelSize(wxShapeRegion* region, wxRealPoint* size)
{
    if (!region || region->GetFormattedText().empty())
        return false;
    *size = wxRealPoint(region->GetWidth(), region->GetHeight());
    return true;
}

// Moves the centre of a label at one end of a line away from the centre of
// the other end's label on its side, along direction (a unit vector from the
// label's end towards the other end), until their boxes keep kEndLabelGap
// between them: on a short line the two would touch and read as one ("1" and
// "0..*" as "10..*"). Each of the two goes half the way, back towards its
// own end; boxes apart already stay where they are.
void KeepApart(wxRealPoint* label, const wxRealPoint& size, const wxRealPoint& other, const wxRealPoint& otherSize,
               const wxRealPoint& direction)
{
    const double apartX = std::abs(other.x - label->x) - (size.x + otherSize.x) / 2.0;
    const double apartY = std::abs(other.y - label->y) - (size.y + otherSize.y) / 2.0;
    if (std::max(apartX, apartY) >= kEndLabelGap)
        return;
    const double reach =
        (std::abs(direction.x) * (size.x + otherSize.x) + std::abs(direction.y) * (size.y + otherSize.y)) / 2.0;
    const double apart = (other.x - label->x) * direction.x + (other.y - label->y) * direction.y;
    const double missing = reach + kEndLabelGap - apart;
    if (missing <= 0)
        return;
    label->x -= direction.x * missing / 2.0;
    label->y -= direction.y * missing / 2.0;
}

const wxChar* const kLabelNames[LINE_LABEL_COUNT] = {wxT("Middle1"), wxT("Middle2"), wxT("Start1"),
                                                     wxT("Start2"),  wxT("End1"),    wxT("End2")};
} // namespace

AX_BaseRelationshipShape::AX_BaseRelationshipShape()
    : draggedHandle(nullptr), relationKind(3), blockHeight(0), pointEditing(false)
{
    m_sensitivity = OP_CLICK_LEFT | OP_CLICK_RIGHT | OP_DRAG_LEFT;
    m_draggable = true;
    m_arrowSpacing = 5.0;
    ApplyStyle(GetStyle());
    InitRegionFormats();
}

void AX_BaseRelationshipShape::SetStyle(const AX_Style& style)
{
    AX_SetClassStyle(AX_StyleClass::Line, style);
}

const AX_Style& AX_BaseRelationshipShape::GetStyle()
{
    return AX_GetClassStyle(AX_StyleClass::Line);
}

void AX_BaseRelationshipShape::ApplyStyle(const AX_Style& style)
{
    m_pen = style.GetPen();
    m_brush = style.GetBrush();
    // A style without a font stands for the library's normal font.
    wxFont* font = style.font ? style.font : g_oglNormalFont;
    SetFont(font, 0);
    for (auto& region : m_regions)
    {
        region->SetFont(font);
        region->SetColourObject(style.textColour);
        region->SetPenObject(style.GetPen());
    }
}

void AX_BaseRelationshipShape::InitRegionFormats()
{
    for (auto& region : m_regions)
        region->SetFormatMode(FORMAT_SIZE_TO_CONTENTS);
}

int AX_BaseRelationshipShape::InsertLinePoint(size_t before, const wxRealPoint& point)
{
    if (!HasPoints() || before > m_lineControlPoints.size())
        return -1;
    std::vector<wxRealPoint>& points = EditLineControlPoints();
    points.insert(points.begin() + static_cast<std::ptrdiff_t>(before), point);
    return static_cast<int>(before);
}

bool AX_BaseRelationshipShape::DeleteLinePoint(size_t index)
{
    if (m_lineControlPoints.size() < 3 || index == 0 || index + 1 >= m_lineControlPoints.size())
        return false;
    std::vector<wxRealPoint>& points = EditLineControlPoints();
    points.erase(points.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

void AX_BaseRelationshipShape::SetLinePoints(std::vector<wxRealPoint>& points)
{
    EditLineControlPoints() = std::move(points);
    points.clear();
}

wxLineControlPoint* AX_BaseRelationshipShape::FindControlPointAt(double x, double y) const
{
    for (const auto& handle : m_controlPoints)
    {
        auto* point = dynamic_cast<wxLineControlPoint*>(handle.get());
        if (point && oglRoughlyEqual(point->GetX(), x) && oglRoughlyEqual(point->GetY(), y))
            return point;
    }
    return nullptr;
}

void AX_BaseRelationshipShape::DropStraightPoints()
{
    std::vector<wxRealPoint>& points = EditLineControlPoints();
    const size_t minimum = m_from && m_from == m_to ? 3 : 2;
    // After a deletion only the triple before it can have become straight.
    size_t i = 0;
    while (i + 2 < points.size() && points.size() > minimum)
    {
        const wxRealPoint middle = points[i + 1];
        if (AX_HitTestSegment(&points[i], &points[i + 2], middle.x, middle.y, HitTolerance) && DeleteLinePoint(i + 1))
            i = i > 0 ? i - 1 : 0;
        else
            i++;
    }
}

wxString AX_BaseRelationshipShape::StereotypeText() const
{
    if (stereotype.empty() || stereotype == "<none>")
        return wxEmptyString;
    return "<<" + stereotype + ">>";
}

void AX_BaseRelationshipShape::FormatLabels(wxDC& dc, const std::array<wxString, LINE_LABEL_COUNT>& texts)
{
    for (int i = 0; i < LINE_LABEL_COUNT; i++)
    {
        wxShapeRegion* region = GetRegion(i);
        if (!region)
            continue;
        if (region->GetFont())
            dc.SetFont(*region->GetFont());
        region->SetText(texts[i]);
    }
    for (int i = 0; i < LINE_LABEL_COUNT; i++)
        FormatText(dc, texts[i], i);
}

void AX_BaseRelationshipShape::UpdateTexts(wxDC& dc)
{
    FormatLabels(dc, {StereotypeText(), lineName, wxString(), wxString(), wxString(), wxString()});
}

wxRealPoint AX_BaseRelationshipShape::PlainLabelPosition(int position) const
{
    const std::vector<wxRealPoint>& p = m_lineControlPoints;
    const size_t n = p.size();
    wxRealPoint side1, side2;
    if (position <= 1)
    {
        const wxRealPoint& a = p[n / 2 - 1];
        const wxRealPoint& b = p[n / 2];
        return wxRealPoint((a.x + b.x) / 2.0, (a.y + b.y) / 2.0 - (position == 0 ? 20.0 : 0.0));
    }
    if (position <= 3)
    {
        EndLabelPoints(p[1], p[0], &side1, &side2);
        return position == 2 ? side1 : side2;
    }
    EndLabelPoints(p[n - 2], p[n - 1], &side1, &side2);
    return position == 4 ? side2 : side1;
}

// An end label sits on the same side of the line as one label of the other
// end (2 with 4, 3 with 5); the two keep a gap between them.
void AX_BaseRelationshipShape::GetLabelPosition(int position, double* x, double* y)
{
    if (!x || !y || !HasPoints() || position < 0 || position >= LINE_LABEL_COUNT)
        return;
    wxRealPoint point = PlainLabelPosition(position);
    const int partner = position <= 1 ? -1 : (position <= 3 ? position + 2 : position - 2);
    wxRealPoint size, partnerSize;
    if (partner >= 0 && LabelSize(GetRegion(position), &size) && LabelSize(GetRegion(partner), &partnerSize))
    {
        const wxRealPoint first = m_lineControlPoints.front(), last = m_lineControlPoints.back();
        const wxRealPoint other = PlainLabelPosition(partner);
        // Along the line from its start to its end; a line back to its own
        // start goes from this label to the other one.
        wxRealPoint direction = position <= 3 ? last - first : first - last;
        if (std::hypot(direction.x, direction.y) < 1e-9)
            direction = other - point;
        const double length = std::hypot(direction.x, direction.y);
        if (length >= 1e-9)
            KeepApart(&point, size, other, partnerSize, wxRealPoint(direction.x / length, direction.y / length));
    }
    *x = point.x;
    *y = point.y;
}

bool AX_BaseRelationshipShape::GetPerimeterPoint(double, double, double, double, double* x3, double* y3)
{
    *x3 = GetX();
    *y3 = GetY();
    if (!HasPoints())
        return false;
    GetLabelPosition(1, x3, y3);
    return true;
}

void AX_BaseRelationshipShape::DrawRegion(wxDC& dc, wxShapeRegion* region, double x, double y)
{
    if (!region || m_disableLabel || region->GetFormattedText().empty())
        return;
    if (region->GetFont())
        dc.SetFont(*region->GetFont());
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    oglSetTextForeground(dc, region->GetActualColourObject());
    dc.SetTextBackground(AX_TheConfigHandler.GetBackgroundColour());
    oglDrawFormattedText(dc, region->GetFormattedText(), x + region->GetX(), y + region->GetY(), region->GetWidth(),
                         region->GetHeight(), region->GetFormatMode());
}

void AX_BaseRelationshipShape::Select(bool select, wxDC* dc)
{
    if (select == m_selected)
        return;
    wxLineShape::Select(select, dc);
    AX_SetStatusText(wxEmptyString);
}

bool AX_BaseRelationshipShape::OnMovePre(wxDC& dc, double x, double y, double old_x, double old_y, bool display)
{
    // Labels stay where they are while they are switched off (a handle drag).
    if (!m_disableLabel)
        return wxLineShape::OnMovePre(dc, x, y, old_x, old_y, display);
    RefreshLineArea();
    for (wxRealPoint& point : EditLineControlPoints())
    {
        point.x += x - old_x;
        point.y += y - old_y;
    }
    return true;
}

bool AX_BaseRelationshipShape::DoHitTest(double x, double y, int* attachment, double* distance)
{
    if (!HasPoints())
        return false;
    const bool inLabel = InLabelBox(x, y);
    const std::vector<wxRealPoint>& p = m_lineControlPoints;
    for (size_t i = 0; i + 1 < p.size(); i++)
    {
        if (!inLabel && !AX_HitTestSegment(&p[i], &p[i + 1], x, y, HitTolerance))
            continue;
        const double cx = (std::min(p[i].x, p[i + 1].x) + std::max(p[i].x, p[i + 1].x)) / 2.0;
        const double cy = (std::min(p[i].y, p[i + 1].y) + std::max(p[i].y, p[i + 1].y)) / 2.0;
        if (attachment)
            *attachment = 0;
        if (distance)
            *distance = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
        return true;
    }
    return false;
}

void AX_BaseRelationshipShape::WriteAttributes(wxExpr* clause)
{
    // The labels are laid out (or kept as read) before they are taken aside.
    LayOutForWriting();
    // Off a canvas a line is written with its texts cleared and left so.
    std::optional<wxKeptRegionTexts> kept;
    if (m_canvas)
        kept.emplace(*this);
    // Label texts are generated: none is stored.
    AX_ClearShapeTexts(*this);
    if (clause)
    {
        wxLineShape::WriteAttributes(clause);
        clause->AddAttributeValueString("stereotype", stereotype);
        clause->AddAttributeValue("relatype", static_cast<long>(relationKind));
        clause->AddAttributeValueString("name", lineName);
        clause->AddAttributeValueString("textdocum", documentation);
    }
    if (kept)
        kept->PutBack();
}

void AX_BaseRelationshipShape::ReadAttributes(wxExpr* clause)
{
    if (!clause)
        return;
    wxLineShape::ReadAttributes(clause);
    // The texts are generated; a file with another region layout gets the
    // six label regions back so every label lands in its place.
    if (m_regions.size() != LINE_LABEL_COUNT)
    {
        ClearRegions();
        for (const wxChar* name : kLabelNames)
        {
            auto* region = new wxShapeRegion;
            region->SetName(name);
            region->SetSize(150, 50);
            AddRegion(region);
        }
        ApplyStyle(GetStyle());
        InitRegionFormats();
    }
    clause->GetAttributeValue("stereotype", stereotype);
    long kind = 0;
    if (clause->GetAttributeValue("relatype", kind))
        relationKind = static_cast<int8_t>(kind);
    clause->GetAttributeValue("name", lineName);
    clause->GetAttributeValue("textdocum", documentation);
    AX_TheExtensionHandler.AddStereotype("Relationship", stereotype);
    AttachNewHandler();
}

void AX_BaseRelationshipShape::AttachNewHandler()
{
    wxClassInfo* info = wxClassInfo::FindClass("AX_EvtHandler");
    if (!info || !info->IsKindOf(CLASSINFO(wxShapeEvtHandler)))
        return;
    auto* handler = dynamic_cast<wxShapeEvtHandler*>(info->CreateObject());
    if (!handler)
        return;
    handler->SetPreviousHandler(this);
    handler->SetShape(this);
    wxShapeEvtHandler* old = GetEventHandler();
    SetEventHandler(handler);
    if (old && old != this)
        delete old;
}

void AX_BaseRelationshipShape::Copy(wxShape& copy)
{
    wxLineShape::Copy(copy);
    auto* target = dynamic_cast<AX_BaseRelationshipShape*>(&copy);
    if (!target)
        return;
    target->stereotype = stereotype;
    target->lineName = lineName;
    target->documentation = documentation;
    target->relationKind = relationKind;
    target->blockHeight = blockHeight;
}
