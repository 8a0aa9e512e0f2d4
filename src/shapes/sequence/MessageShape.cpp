// The message shape: its kinds and arrowheads, end geometry, drawing, label, clause keys, copying and the maker.
#include "shapes/sequence/MessageShape.h"

#include "shapes/OutputMode.h"
#include "shapes/handler/EvtHandler.h"
#include "shapes/handler/ShapeEditSink.h"
#include "shapes/nodes/ClassShape.h"
#include "shapes/sequence/ObjectShape.h"
#include "shapes/sequence/SequenceContext.h"

#include "model/clause/Expr.h"
#include "model/kinds/ElementKinds.h"
#include "model/repository/ElementRepository.h"
#include "model/support/Prompt.h"
#include "shapelib/canvas/ShapeCanvas.h"
#include "shapelib/line/ArrowHead.h"
#include "shapelib/shape/DeviceCoordinates.h"
#include "shapelib/shape/DrawTools.h"
#include "shapelib/shape/OglGeometry.h"
#include "shapelib/shape/ShapeHelpers.h"

#include <wx/dc.h>
#include <wx/menu.h>
#include <wx/pen.h>

#include <algorithm>
#include <cmath>

// Registers the class with wx run-time type info; AsObject compares this info against CLASSINFO,
// and the class can also be created by name.
wxIMPLEMENT_DYNAMIC_CLASS(AX_MessageShape, AX_BaseRelationshipShape);

namespace
{
// The two arrowhead types this shape draws itself; ResetArrow picks one and DrawArrowHead ignores
// every other type.
constexpr int kHalfArrowType = 32;
constexpr int kArrowType = 31;
// The constructor lifts each label region this far above the line.
constexpr double kLabelRise = 12.0;
// EndAdjustments moves a left-to-right message's from end kBarEdge right and its to end kArrowGap
// left; a right-to-left message gets the mirror; a message to self moves both ends kBarEdge right.
constexpr int kBarEdge = 4;
constexpr int kArrowGap = 6;

// Whether both ends of a message with both objects (and a loop's corners)
// stand where the objects' places and the offsets put them.
bool EndsInPlace(const AX_MessageShape& message)
{
    const std::vector<wxRealPoint>& points = message.GetLineControlPoints();
    // Fewer than two points counts as out of place, so OnMoveLink rebuilds the ends.
    if (points.size() < 2)
        return false;
    // Both ends must be set; OnMoveLink checks this before calling.
    const wxShape& sender = *message.GetFrom();
    const wxShape& receiver = *message.GetTo();
    const wxRealPoint from(sender.GetX() + message.GetFromOffX(), sender.GetY() + message.GetLineYPosFrom());
    const wxRealPoint to(receiver.GetX() + message.GetToOffX(), receiver.GetY() + message.GetLineYPosTo());
    // Points are compared exactly with the same sums ComputeEnds uses.
    if (points.front() != from || points.back() != to)
        return false;
    // A straight message, or a loop that does not yet have four points, needs only its two ends
    // checked.
    if (!message.IsToSelf() || points.size() < 4)
        return true;
    // The loop corners sit kSelfLoopWidth right of the to end. For example, to.x 100 gives both
    // corners at x 124, one at from.y and one at to.y.
    return points.size() == 4 && points[1] == wxRealPoint(to.x + AX_MessageShape::kSelfLoopWidth, from.y) &&
           points[2] == wxRealPoint(to.x + AX_MessageShape::kSelfLoopWidth, to.y);
}
} // namespace

AX_MessageShape::AX_MessageShape()
{
    // Each label region sits kLabelRise (12) above the line, so the label does not overlap the
    // line.
    for (auto& region : m_regions)
        region->SetPosition(0.0, -kLabelRise);
}

AX_MessageShape::~AX_MessageShape()
{
    // Deletes every buffered message and line; each one is first detached from its canvas and
    // ends.
    ClearBuffer(true);
}

namespace
{
// The shape as an object; null for any other. The exact class first: a
// dynamic_cast across the libraries compares names.
AX_ObjectShape* AsObject(wxShape* shape)
{
    if (!shape)
        return nullptr;
    // An exact class match takes the cheap static_cast; only subclasses or other classes pay for
    // the dynamic_cast.
    return shape->GetClassInfo() == CLASSINFO(AX_ObjectShape) ? static_cast<AX_ObjectShape*>(shape)
                                                              : dynamic_cast<AX_ObjectShape*>(shape);
}
} // namespace

void AX_MessageShape::PlaceEnds(int32_t from, int32_t to, int32_t fromX, int32_t toX)
{
    // The old heights and levels are saved first, because GetEndY and GetEndOffX below already
    // return the new values.
    const int32_t wasY[2] = {lineyposfm, lineyposto}, wasLevel[2] = {fromoffx, tooffx};
    lineyposfm = from;
    lineyposto = to;
    fromoffx = fromX;
    tooffx = toX;
    for (bool isTo : {false, true})
    {
        AX_ObjectShape* object = AsObject(isTo ? m_to : m_from);
        // An object's index is told only when its own end really moved, and it gets the old level
        // and y. For example, if only the from height changes from 40 to 60, only the sender gets
        // Moved(*this, false, oldX, 40).
        if (object && (wasY[isTo] != GetEndY(isTo) || wasLevel[isTo] != GetEndOffX(isTo)))
            object->GetEndIndex().Moved(*this, isTo, wasLevel[isTo], wasY[isTo]);
    }
}

void AX_MessageShape::Unlink()
{
    // The end objects are read before the base Unlink, so their indexes can be told afterwards
    // with the line count the object is left with.
    AX_ObjectShape* const ends[2] = {AsObject(m_from), AsObject(m_to)};
    AX_BaseRelationshipShape::Unlink();
    // A message to self leaves its object once.
    for (AX_ObjectShape* object : {ends[0], ends[1] != ends[0] ? ends[1] : nullptr})
    {
        if (object)
            object->GetEndIndex().Left(*this, object->GetLines().size());
    }
}

void AX_MessageShape::Relink(wxShape* was, wxShape* now)
{
    // Re-setting the same end leaves the indexes untouched.
    if (now == was)
        return;
    // Both the old and the new object are told. This runs before the base setter replaces the end.
    for (wxShape* end : {was, now})
    {
        if (AX_ObjectShape* object = AsObject(end))
            object->GetEndIndex().Relinked(*this);
    }
}

void AX_MessageShape::SetFrom(wxShape* shape)
{
    Relink(m_from, shape);
    AX_BaseRelationshipShape::SetFrom(shape);
}

void AX_MessageShape::SetTo(wxShape* shape)
{
    Relink(m_to, shape);
    AX_BaseRelationshipShape::SetTo(shape);
}

AX_ObjectShape* AX_MessageShape::Sender() const
{
    // Unlike AsObject, this always uses dynamic_cast; a null end gives null.
    return dynamic_cast<AX_ObjectShape*>(m_from);
}

AX_ObjectShape* AX_MessageShape::Receiver() const
{
    return dynamic_cast<AX_ObjectShape*>(m_to);
}

void AX_MessageShape::ResetArrow(int type, const wxString& name)
{
    // Both positions are cleared, so the message has exactly one arrowhead, at its end.
    ClearArrowsAtPosition(ARROW_POSITION_START);
    ClearArrowsAtPosition(ARROW_POSITION_END);
    AddArrow(type, ARROW_POSITION_END, kArrowSize, 0.0, name, nullptr, -1);
}

void AX_MessageShape::SetMessage()
{
    relationKind = AX_RelationMessage;
    // Synch type 2 picks the half arrowhead; DrawArrowHead then draws it with one side flat.
    ResetArrow(synchtype == 2 ? kHalfArrowType : kArrowType, "Message");
}

void AX_MessageShape::SetMessageToSelf()
{
    relationKind = AX_RelationMessageToSelf;
    ResetArrow(synchtype == 2 ? kHalfArrowType : kArrowType, "Message to self");
}

void AX_MessageShape::SetReturnMessage(bool on)
{
    relationKind = AX_RelationMessage;
    ClearArrowsAtPosition(ARROW_POSITION_START);
    ClearArrowsAtPosition(ARROW_POSITION_END);
    // Switching off returns to a plain message, with the arrowhead chosen by the current
    // synchtype.
    if (!on)
    {
        SetMessage();
        return;
    }
    relationKind = AX_RelationReturnMessage;
    // A return message is forced to synch type 1 (full arrowhead). Its relationKind makes OnDraw
    // dash the line.
    synchtype = 1;
    ResetArrow(kArrowType, "Return message");
}

void AX_MessageShape::ClearBuffer(bool deleteMessages)
{
    for (auto& message : nestedBuffer)
    {
        if (deleteMessages)
        {
            // Out of the diagram: no canvas and no ends to tell.
            message->SetCanvas(nullptr);
            // Clearing the ends goes through Relink, so the old objects' indexes drop the buffered
            // message before it is destroyed.
            message->SetFrom(nullptr);
            message->SetTo(nullptr);
        }
        else
            message.release();
    }
    nestedBuffer.clear();
    for (auto& line : attachedBuffer)
    {
        if (deleteMessages)
        {
            line->SetCanvas(nullptr);
            line->SetFrom(nullptr);
            line->SetTo(nullptr);
        }
        else
            line.release();
    }
    attachedBuffer.clear();
}

void AX_MessageShape::DeleteBuffer()
{
    ClearBuffer(true);
}

void AX_MessageShape::ComputeEnds(wxRealPoint& from, wxRealPoint& to)
{
    // Both ends must be set. Each end is its object's centre plus the message's offsets.
    from = wxRealPoint(m_from->GetX() + fromoffx, m_from->GetY() + lineyposfm);
    to = wxRealPoint(m_to->GetX() + tooffx, m_to->GetY() + lineyposto);
    // Only a self loop that already has four or more points is rebuilt, and any extra points are
    // cut down to four. For example, an object at (200,100) with y offsets -50 and -42 gives
    // (200,50), (224,50), (224,58), (200,58).
    if (!IsToSelf() || m_lineControlPoints.size() < 4)
        return;
    std::vector<wxRealPoint>& points = EditLineControlPoints();
    points.resize(4);
    points[0] = from;
    points[1] = wxRealPoint(to.x + kSelfLoopWidth, from.y);
    points[2] = wxRealPoint(to.x + kSelfLoopWidth, to.y);
    points[3] = to;
}

void AX_MessageShape::UpdateEnds()
{
    // Without both ends there is nothing to place.
    if (!m_from || !m_to)
        return;
    EnsurePoints();
    if (m_lineControlPoints.size() > 2)
        Initialise();
    // ComputeEnds and SetEnds run twice; the second pass starts from the points the first SetEnds
    // left.
    for (int pass = 0; pass < 2; ++pass)
    {
        wxRealPoint from, to;
        ComputeEnds(from, to);
        SetEnds(from.x, from.y, to.x, to.y);
    }
}

void AX_MessageShape::SetUseFocs(bool on)
{
    usefocs = on;
    AX_ObjectShape* sender = Sender();
    AX_ObjectShape* receiver = Receiver();
    // Switching off only clears the flag; the offsets and bars stay as they were.
    if (!on || !sender || !receiver)
        return;
    const double y1 = lineyposfm, y2 = lineyposto;
    // If the sender already has a bar at y1, the message adopts it. Otherwise it asks for a new
    // bar of sender length at y1, and needfromfoc records that.
    if (const AX_FocusRec* bar = sender->FindFocus(y1, -1.0))
    {
        const double oldLength = fromfocus.len;
        fromfocus = *bar;
        // The adopted bar is lengthened so it still reaches the message's old bottom. For example,
        // y1 100, old length 30, bar at 80 with length 40 gives 100+30-80 = 50, so the length
        // becomes 50.
        if (y1 + oldLength - fromfocus.posy > bar->len)
            fromfocus.len = y1 + oldLength - fromfocus.posy;
        needfromfoc = false;
    }
    else
    {
        fromfocus = {0.0, y1, AX_SenderBarLength};
        needfromfoc = true;
    }
    tofocus.posy = y2;
    tofocus.offx = receiver->FocusOffsetAt(y2);
    // Bar offsets become the integer end levels through PlaceEnds, so the end objects' indexes
    // follow.
    PlaceEnds(lineyposfm, lineyposto, oglDeviceTruncate(fromfocus.offx), oglDeviceTruncate(tofocus.offx));
    // The block height here covers this message's own bars only; the call tree passed is empty.
    blockHeight = oglDeviceTruncate(BlockHeight({}));
}

double AX_MessageShape::EndFocusOffset(const AX_ObjectShape* object, int end) const
{
    // object is only checked for null; end alone picks the offset.
    if (!object)
        return 0.0;
    return end == 0 ? fromoffx : tooffx;
}

double AX_MessageShape::BlockHeight(const std::vector<AX_MessageShape*>& messages) const
{
    double top = std::min(fromfocus.posy, tofocus.posy);
    // The from bar's bottom counts as at least 0.
    double bottom = std::max(std::max(fromfocus.Bottom(), 0.0), tofocus.Bottom());
    for (const AX_MessageShape* message : messages)
    {
        for (const AX_FocusRec* bar : {&message->fromfocus, &message->tofocus})
        {
            top = std::min(top, bar->posy);
            bottom = std::max(bottom, bar->Bottom());
        }
    }
    // The height is the span from the highest bar top to the lowest bar bottom plus a margin of 4.
    // For example, top 100 and bottom 180 give 84.
    return bottom - top + 4.0;
}

void AX_MessageShape::EndAdjustments(int* fromAdjust, int* toAdjust) const
{
    *fromAdjust = *toAdjust = 0;
    // Without bars, both ends stay on the objects' centre offsets.
    if (!usefocs)
        return;
    if (IsToSelf())
        *fromAdjust = *toAdjust = kBarEdge;
    else if (m_to->GetX() >= m_from->GetX())
    {
        *fromAdjust = kBarEdge;
        *toAdjust = -kArrowGap;
    }
    else
    {
        *fromAdjust = -kArrowGap;
        *toAdjust = kBarEdge;
    }
}

void AX_MessageShape::OnDraw(wxDC& dc)
{
    if (!m_from || !m_to || !BeginDrawing(dc))
        return;
    // The offsets shift only the drawn first and last points; the stored control points keep their
    // positions.
    int fromAdjust = 0, toAdjust = 0;
    EndAdjustments(&fromAdjust, &toAdjust);
    std::vector<wxPoint> points;
    points.reserve(m_lineControlPoints.size());
    for (const wxRealPoint& point : GetLineControlPoints())
        points.emplace_back(oglDeviceRound(point.x), oglDeviceRound(point.y));
    points.front().x += fromAdjust;
    points.back().x += toAdjust;
    const bool dashed = relationKind == AX_RelationReturnMessage;
    // In output mode the dash is drawn point by point by the helper. On screen, a dashed pen in
    // the line's colour (black when it has no valid pen) is set and DrawPath draws the line.
    if (dashed && AX_IsOutputMode())
        AX_DrawDashedPolyline(dc, static_cast<int>(points.size()), points.data());
    else
    {
        if (dashed)
        {
            const wxColour colour = m_pen && m_pen->IsOk() ? m_pen->GetColour() : *wxBLACK;
            dc.SetPen(*wxThePenList->FindOrCreatePen(colour, 1, static_cast<wxPenStyle>(AX_DashStyle)));
        }
        DrawPath(dc, points);
    }
    // Arrows are drawn after the line, so the arrowhead covers the line's end.
    DrawArrowsSolid(dc);
}

void AX_MessageShape::DrawArrowHead(wxDC& dc, wxArrowHead& arrow, const wxRealPoint& base, const wxRealPoint&,
                                    const wxRealPoint& tip, const wxRealPoint& shift)
{
    // Arrowhead types other than the two this shape uses are not drawn.
    if (arrow.GetType() != kArrowType && arrow.GetType() != kHalfArrowType)
        return;
    int fromAdjust = 0, toAdjust = 0;
    if (m_from && m_to)
        EndAdjustments(&fromAdjust, &toAdjust);
    const double size = arrow.GetSize();
    double tipX = 0, tipY = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // toAdjust is added to both base and tip, so the arrowhead follows the drawn to end; the
    // head's width is a third of its size.
    oglGetArrowPoints(base.x + toAdjust + shift.x, base.y + shift.y, tip.x + toAdjust + shift.x, tip.y + shift.y, size,
                      size / 3.0, &tipX, &tipY, &x1, &y1, &x2, &y2);
    std::vector<wxPoint> corners{{oglDeviceRound(tipX), oglDeviceRound(tipY)},
                                 {oglDeviceRound(x1), oglDeviceRound(y1)}};
    // For synch type 2 the third corner is put at the tip's y, which flattens one side into a half
    // arrowhead.
    if (synchtype == 2)
        corners.emplace_back(oglDeviceRound(x2), oglDeviceRound(tipY));
    else
        corners.emplace_back(oglDeviceRound(x2), oglDeviceRound(y2));
    const wxColour colour = m_pen && m_pen->IsOk() ? m_pen->GetColour() : *wxBLACK;
    // The arrowhead always uses a solid pen, even on a dashed return message.
    dc.SetPen(*wxThePenList->FindOrCreatePen(colour, 1, wxPENSTYLE_SOLID));
    dc.DrawPolygon(static_cast<int>(corners.size()), corners.data());
}

void AX_MessageShape::OnDrawOutline(wxDC& dc, double x, double y, double w, double h)
{
    // Only the top edge of the box is drawn: one dotted horizontal line from cx-w/2 to cx+w/2 at
    // cy-h/2.
    dc.SetPen(*wxThePenList->FindOrCreatePen(*wxBLACK, 1, wxPENSTYLE_DOT));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    const double cx = std::trunc(x), cy = std::trunc(y);
    dc.DrawLine(oglDeviceTruncate(cx - w / 2.0), oglDeviceTruncate(cy - h / 2.0), oglDeviceTruncate(cx + w / 2.0),
                oglDeviceTruncate(cy - h / 2.0));
}

void AX_MessageShape::OnMoveLink(wxDC& dc, bool)
{
    // An object re-places all its lines whenever one of them comes or goes;
    // a message's ends follow only the objects' places and its offsets.
    if (!m_from || !m_to || EndsInPlace(*this))
        return;
    // The line area is refreshed before and after the move, so both the old and the new place get
    // repainted.
    RefreshLineArea();
    UpdateEnds();
    Move(dc, GetX(), GetY(), false);
    RefreshLineArea();
}

bool AX_MessageShape::GetPerimeterPoint(double, double, double, double, double* x3, double* y3)
{
    // The given coordinates are ignored; the point is the midpoint of the current ends.
    UpdateEnds();
    *x3 = GetX();
    *y3 = GetY();
    if (!HasPoints())
        return true;
    const wxRealPoint& a = m_lineControlPoints.front();
    const wxRealPoint& b = m_lineControlPoints.back();
    *x3 = std::min(a.x, b.x) + std::floor(std::trunc(std::fabs(a.x - b.x)) / 2.0);
    *y3 = std::min(a.y, b.y) + std::floor(std::trunc(std::fabs(a.y - b.y)) / 2.0);
    if (IsToSelf())
        *x3 += kSelfLoopWidth + 2.0;
    return true;
}

void AX_MessageShape::UpdateTexts(wxDC& dc)
{
    // Only the stereotype and name slots carry text; the other four label slots stay empty.
    FormatLabels(dc, {StereotypeText(), lineName, wxString(), wxString(), wxString(), wxString()});
}

void AX_MessageShape::WriteAttributes(wxExpr* clause)
{
    AX_BaseRelationshipShape::WriteAttributes(clause);
    // The base writes its part first, even when clause is null.
    if (!clause)
        return;
    clause->AddAttributeValue("synchtype", static_cast<long>(synchtype));
    clause->AddAttributeValue("lineyposfm", static_cast<long>(lineyposfm));
    clause->AddAttributeValue("lineyposto", static_cast<long>(lineyposto));
    clause->AddAttributeValue("fromoffx", static_cast<long>(fromoffx));
    clause->AddAttributeValue("tooffx", static_cast<long>(tooffx));
    // The bar fields are written, truncated to integers, only while bars are used. A clause
    // without them keeps whatever the shape already holds when it is read.
    if (usefocs)
    {
        clause->AddAttributeValue("fromfocposy", static_cast<long>(oglDeviceTruncate(fromfocus.posy)));
        clause->AddAttributeValue("fromfocoffx", static_cast<long>(oglDeviceTruncate(fromfocus.offx)));
        clause->AddAttributeValue("fromfoclen", static_cast<long>(oglDeviceTruncate(fromfocus.len)));
        clause->AddAttributeValue("tofocposy", static_cast<long>(oglDeviceTruncate(tofocus.posy)));
        clause->AddAttributeValue("tofocoffx", static_cast<long>(oglDeviceTruncate(tofocus.offx)));
        clause->AddAttributeValue("tofoclen", static_cast<long>(oglDeviceTruncate(tofocus.len)));
        clause->AddAttributeValue("needfromfoc", needfromfoc ? 1L : 0L);
        clause->AddAttributeValue("usefocs", 1L);
    }
    clause->AddAttributeValue("moveoffy", static_cast<long>(moveoffy));
}

void AX_MessageShape::ReadAttributes(wxExpr* clause)
{
    if (!clause)
        return;
    AX_BaseRelationshipShape::ReadAttributes(clause);
    int value = 0;
    // A missing synchtype reads as 0.
    synchtype = clause->GetAttributeValue("synchtype", value) ? static_cast<uint8_t>(value) : 0;
    // Missing end keys keep the current values. Going through PlaceEnds makes the end objects'
    // indexes follow.
    int32_t ends[4] = {lineyposfm, lineyposto, fromoffx, tooffx};
    clause->GetAttributeValue("lineyposfm", ends[0]);
    clause->GetAttributeValue("lineyposto", ends[1]);
    clause->GetAttributeValue("fromoffx", ends[2]);
    clause->GetAttributeValue("tooffx", ends[3]);
    PlaceEnds(ends[0], ends[1], ends[2], ends[3]);
    // A missing key leaves the target unchanged; the integer read is stored as a double.
    auto readInt = [clause](const char* key, double& target) {
        int read = 0;
        if (clause->GetAttributeValue(key, read))
            target = read;
    };
    readInt("fromfocposy", fromfocus.posy);
    readInt("fromfocoffx", fromfocus.offx);
    readInt("fromfoclen", fromfocus.len);
    readInt("tofocposy", tofocus.posy);
    readInt("tofocoffx", tofocus.offx);
    readInt("tofoclen", tofocus.len);
    // Missing flags and moveoffy keep their current values.
    clause->GetAttributeValue("needfromfoc", needfromfoc);
    clause->GetAttributeValue("usefocs", usefocs);
    clause->GetAttributeValue("moveoffy", moveoffy);
    // Reading attaches the event handler, as the message maker does for new messages.
    AX_AttachEvtHandler(*this);
}

void AX_MessageShape::Copy(wxShape& copy)
{
    AX_BaseRelationshipShape::Copy(copy);
    auto* target = dynamic_cast<AX_MessageShape*>(&copy);
    // A copy that is not a message gets only the base relationship's part.
    if (!target)
        return;
    target->synchtype = synchtype;
    // The copy's end levels go through PlaceEnds, so its own end objects' indexes follow.
    target->PlaceEnds(lineyposfm, lineyposto, fromoffx, tooffx);
    target->fromfocus = fromfocus;
    target->tofocus = tofocus;
    target->moveoffy = moveoffy;
    target->needfromfoc = needfromfoc;
    target->usefocs = usefocs;
}

void AX_MessageShape::AppendOperationItems(wxMenu& menu)
{
    AX_ObjectShape* receiver = Receiver();
    wxString path;
    // Items are added only for an object receiver with a nonzero class element id, on a canvas
    // that has a repository path.
    if (!receiver || receiver->GetClassElementId() == 0 || !m_canvas ||
        !AX_GetShapeEditSink().GetRepositoryPath(*m_canvas, path))
        return;
    auto repository = AX_NewElementRepository(path);
    // A missing or locked repository is the load's to report.
    if (!repository)
    {
        AX_TellProblem("Cannot access element repository.");
        return;
    }
    // A temporary class shape loads the receiver's class by its element id.
    AX_ClassShape classShape;
    classShape.Element().elementId = receiver->GetClassElementId();
    if (!repository->LoadElement(&classShape))
    {
        AX_TellProblem("Repository load failed.");
        return;
    }
    // The repository is released before the menu is built.
    repository.reset();
    std::vector<AX_Operation> operations;
    classShape.GetOperationList(operations);
    int id = kFirstOperationItem;
    for (const AX_Operation& operation : operations)
    {
        // Item ids run from 7001 to 7100, so at most 100 operations are listed and any further
        // ones are dropped.
        if (id > kLastOperationItem)
            break;
        menu.Append(id++, operation.name + "()");
    }
}

void AX_InstallMessageMaker()
{
    // A static flag makes repeated calls install the maker once.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    AX_SetMessageMaker([](wxShapeCanvas& canvas, AX_NewMessage& made) -> std::unique_ptr<wxLineShape> {
        // No line is made unless both ends are set.
        if (!made.from || !made.to)
            return nullptr;
        auto message = std::make_unique<AX_MessageShape>();
        message->AssignNewIds();
        AX_AttachEvtHandler(*message);
        message->SetLinePoints(made.points);
        // The height is measured from the receiver's centre and truncated toward zero. For
        // example, made.y 230.7 over a receiver at y 200 gives 30, or 30 and 38 for a message to
        // self.
        const auto y = static_cast<int32_t>(std::trunc(made.y - made.to->GetY()));
        // This runs before the ends are set, so PlaceEnds has no objects to tell.
        message->SetLineYPos(y, made.kind == AX_RelationMessageToSelf ? y + AX_MessageShape::kSelfLoopDrop : y);
        if (made.kind == AX_RelationMessageToSelf)
            message->SetMessageToSelf();
        else if (made.kind == AX_RelationReturnMessage)
            message->SetReturnMessage(true);
        else
            message->SetMessage();
        // The kind and heights are set first; SetFrom and SetTo then tell the new objects' indexes
        // about the finished ends.
        message->SetFrom(made.from);
        message->SetTo(made.to);
        message->SetAttachments(made.attachFrom, made.attachTo);
        message->UpdateEnds();
        // Bars are taken last, because SetUseFocs needs the ends' objects and heights already in
        // place.
        message->SetUseFocs(AX_UsesFocusOfControl(&canvas));
        return message;
    });
}
