// The shape core: construction, canvas membership, hit testing, moving,
// drawing, handles, selection and the default mouse handling.
#include "shapelib/shape/Shape.h"

#include "shapelib/canvas/CanvasDC.h"

#include "shapelib/canvas/Diagram.h"
#include "shapelib/canvas/OutlineOverlay.h"
#include "shapelib/canvas/ShapeCanvas.h"
#include "shapelib/line/LineShape.h"
#include "shapelib/shape/ControlPoint.h"
#include "shapelib/shape/DeviceCoordinates.h"
#include "shapelib/shape/DrawTools.h"
#include "shapelib/shape/OglStock.h"
#include "shapelib/shape/ShapeChangeLog.h"

#include <wx/brush.h>
#include <wx/pen.h>

#include <algorithm>
#include <cmath>

// Declared abstract, so oglCreateObjectOfKind returns null for the name wxShape itself, which is
// not dynamic.
wxIMPLEMENT_ABSTRACT_CLASS(wxShape, wxShapeEvtHandler);

unsigned long wxShape::s_listedIdChanges = 0;
// While above zero, EnsureLaidOut and LayOutForWriting return without laying anything out.
int wxShape::s_layoutHolds = 0;
// Dynamic, so an attachment point can be created from its class name.
wxIMPLEMENT_DYNAMIC_CLASS(wxAttachmentPoint, wxObject);

wxShape::wxShape(wxShapeCanvas* canvas)
    : wxShapeEvtHandler(nullptr, nullptr), m_reserved(nullptr), m_eventHandler(this), m_formatted(false),
      m_pen(g_oglBlackPen), m_brush(wxWHITE_BRUSH), m_font(g_oglNormalFont), m_textColour(*wxBLACK),
      m_textColourName(L"BLACK"), m_canvas(canvas), m_visible(false), m_disableLabel(false), m_id(0), m_selected(false),
      m_highlighted(false), m_rotation(0.0), m_sensitivity(OP_ALL), m_draggable(true),
      m_attachmentMode(ATTACHMENT_MODE_NONE), m_spaceAttachments(true), m_fixedWidth(false), m_fixedHeight(false),
      m_centreResize(true), m_drawHandles(true), m_parent(nullptr),
      m_formatMode(FORMAT_CENTRE_HORIZ | FORMAT_CENTRE_VERT), m_shadowMode(0), m_shadowBrush(wxBLACK_BRUSH),
      m_shadowOffsetX(6), m_shadowOffsetY(6), m_textMarginX(5), m_textMarginY(5), m_regionName(L"0"),
      m_maintainAspectRatio(false), m_branchNeckLength(10), m_branchStemLength(10), m_branchSpacing(10),
      m_branchStyle(BRANCHING_ATTACHMENT_NORMAL)
{
    // The shape is its own event handler, so it is also the shape that handler serves.
    m_handlerShape = this;
    // Every shape starts with one region, named "0" like m_regionName, in the normal font, centred
    // both ways with black text.
    auto region = std::make_unique<wxShapeRegion>();
    region->SetName(L"0");
    region->SetFont(g_oglNormalFont);
    region->SetFormatMode(FORMAT_CENTRE_HORIZ | FORMAT_CENTRE_VERT);
    region->SetColourObject(*wxBLACK);
    m_regions.push_back(std::move(region));
}

wxShape::~wxShape()
{
    // Unlinks from the parent first, so the parent's child list never keeps a pointer to this
    // freed shape.
    if (m_parent)
    {
        oglShapeList& siblings = m_parent->GetChildren();
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    // Qualified calls name this class's versions; inside a destructor a derived override could not
    // run anyway.
    wxShape::ClearText(0);
    wxShape::ClearRegions();
    ClearAttachments();
    // Handles still on the canvas would be left dangling there.
    for (auto& point : m_controlPoints)
    {
        if (m_canvas)
            m_canvas->RemoveShape(point.get());
    }
    m_controlPoints.clear();
    // The shape leaves the canvas after its handles, so no canvas entry outlives the object it
    // points to.
    if (m_canvas)
        m_canvas->RemoveShape(this);
    // The event handler is told last, after the shape has left its parent and its canvas.
    if (m_eventHandler)
        m_eventHandler->OnDelete();
}

void wxShape::SetCanvas(wxShapeCanvas* canvas)
{
    m_canvas = canvas;
    // Children always follow their parent onto the same canvas.
    for (wxShape* child : m_children)
        child->SetCanvas(canvas);
}

void wxShape::AddToCanvas(wxShapeCanvas* canvas, wxShape* addAfter)
{
    if (!canvas)
        return;
    // Each child is added after the one before it, the first after the shape, so the children
    // follow it in the canvas order.
    canvas->AddShape(this, addAfter);
    wxShape* previous = this;
    for (wxShape* child : m_children)
    {
        child->AddToCanvas(canvas, previous);
        previous = child;
    }
}

void wxShape::InsertInCanvas(wxShapeCanvas* canvas)
{
    if (!canvas)
        return;
    // InsertShape places the shape by the canvas's own rule; the children are then added after it
    // as AddToCanvas does.
    canvas->InsertShape(this);
    wxShape* previous = this;
    for (wxShape* child : m_children)
    {
        child->AddToCanvas(canvas, previous);
        previous = child;
    }
}

void wxShape::RemoveFromCanvas(wxShapeCanvas* canvas)
{
    // Deselects even when no canvas is given, so a removed shape never stays selected.
    if (Selected())
        Select(false);
    if (!canvas)
        return;
    canvas->RemoveShape(this);
    for (wxShape* child : m_children)
        child->RemoveFromCanvas(canvas);
}

void wxShape::SetSensitivityFilter(int sens, bool recursive)
{
    // Keeps m_draggable equal to the OP_DRAG_LEFT bit of the filter; SetDraggable keeps the same
    // rule from the other side.
    m_draggable = (sens & OP_DRAG_LEFT) != 0;
    m_sensitivity = sens;
    if (!recursive)
        return;
    for (wxShape* child : m_children)
        child->SetSensitivityFilter(sens, true);
}

void wxShape::SetDraggable(bool drag, bool recursive)
{
    m_draggable = drag;
    if (drag)
        m_sensitivity |= OP_DRAG_LEFT;
    else
        m_sensitivity &= ~OP_DRAG_LEFT;
    if (!recursive)
        return;
    for (wxShape* child : m_children)
        child->SetDraggable(drag, true);
}

void wxShape::SetDrawHandles(bool drawH)
{
    m_drawHandles = drawH;
    for (wxShape* child : m_children)
        child->SetDrawHandles(drawH);
}

void wxShape::SetShadowMode(int mode, bool redraw)
{
    // The shadow offset is part of the maximum bounding box, so the change is noted whatever the
    // mode.
    NoteGeometryChange();
    if (redraw && m_canvas)
    {
        oglCanvasDC canvasDC(m_canvas);
        wxDC& dc = canvasDC.Get();
        // Erases under the old mode so the old shadow area is cleared, then refreshes under the
        // new one.
        Erase(dc);
        m_shadowMode = mode;
        RefreshOnCanvas();
        return;
    }
    m_shadowMode = mode;
}

void wxShape::SetPen(const wxPen* pen)
{
    auto width = [](const wxPen* p) { return p && p->IsOk() ? p->GetWidth() : 0; };
    // Only a change of width counts as geometry; a null or invalid pen counts as width 0, and a
    // colour change alone is not noted.
    if (width(pen) != width(m_pen))
        NoteGeometryChange();
    m_pen = pen;
}

void wxShape::SetParent(wxShape* parent)
{
    if (parent == m_parent)
        return;
    // Noted once under the old parent and once under the new, because change notes climb the
    // parent chain.
    NoteGeometryChange();
    m_parent = parent;
    NoteGeometryChange();
}

void wxShape::StoreBoxSize(double* width, double* height, double w, double h)
{
    // An unchanged size returns early, so no change is noted.
    if (*width == w && *height == h)
        return;
    *width = w;
    *height = h;
    NoteGeometryChange();
}

void wxShape::ReportGeometryChange()
{
    // A composite draws its children, so its own bounds change with theirs.
    for (wxShape* shape = this; shape; shape = shape->m_parent)
    {
        if (shape->m_changeLog)
            shape->m_changeLog->Note(shape);
        for (const auto& log : shape->m_moreChangeLogs)
            log->Note(shape);
    }
}

void wxShape::TidyChangeLogs(const wxShapeChangeLog* dropped)
{
    auto gone = [dropped](const std::shared_ptr<wxShapeChangeLog>& log) {
        return log.get() == dropped || !log->IsOpen();
    };
    // Drops the given log and every closed one; if the main slot empties, the last extra log moves
    // into it, so m_changeLog is null only when no log is attached.
    if (m_changeLog && gone(m_changeLog))
        m_changeLog.reset();
    m_moreChangeLogs.erase(std::remove_if(m_moreChangeLogs.begin(), m_moreChangeLogs.end(), gone),
                           m_moreChangeLogs.end());
    if (!m_changeLog && !m_moreChangeLogs.empty())
    {
        m_changeLog = std::move(m_moreChangeLogs.back());
        m_moreChangeLogs.pop_back();
    }
}

void wxShape::AddChangeLog(const std::shared_ptr<wxShapeChangeLog>& log)
{
    // Logs of indexes closed since are dropped here, so the list stays short.
    TidyChangeLogs(nullptr);
    // A log that is already attached is not added twice.
    if (m_changeLog == log ||
        std::find(m_moreChangeLogs.begin(), m_moreChangeLogs.end(), log) != m_moreChangeLogs.end())
        return;
    if (!m_changeLog)
        m_changeLog = log;
    else
        m_moreChangeLogs.push_back(log);
}

void wxShape::RemoveChangeLog(const wxShapeChangeLog* log)
{
    TidyChangeLogs(log);
}

void wxShape::GetBoundingBoxMax(double* w, double* h)
{
    double ww = 0, hh = 0;
    GetBoundingBoxMin(&ww, &hh);
    // A shadow enlarges the box by its offsets: 100 x 50 with offsets 6 and 6 gives 106 x 56.
    if (m_shadowMode != 0)
    {
        ww += m_shadowOffsetX;
        hh += m_shadowOffsetY;
    }
    *w = ww;
    *h = hh;
}

bool wxShape::GetPerimeterPoint(double, double, double, double, double* x3, double* y3)
{
    // Callers may use the outputs even on failure: give them the centre, not garbage.
    *x3 = m_xpos;
    *y3 = m_ypos;
    return false;
}

void wxShape::LayOut(wxDC& dc)
{
    // Marked laid out before the rounds, so LayOutForWriting no longer treats the shape as new.
    m_layoutOrigin = LayoutOrigin::LaidOut;
    // A shape whose size follows its texts gets a second round to settle at
    // its new size; one that kept its size (as a loaded or a zoomed diagram
    // mostly does) would only repeat the first.
    for (int round = 0; round < 2; ++round)
    {
        double width = 0, height = 0, newWidth = 0, newHeight = 0;
        GetBoundingBoxMin(&width, &height);
        UpdateTexts(dc);
        Move(dc, m_xpos, m_ypos, false);
        GetBoundingBoxMin(&newWidth, &newHeight);
        // Stops once the size after updating the texts equals the size before.
        if (newWidth == width && newHeight == height)
            break;
    }
}

void wxShape::EnsureLaidOut(wxDC* dc)
{
    // Nothing to do when the layout is current, or while layouts are held.
    if (!m_layoutStale || s_layoutHolds > 0)
        return;
    // A stale parent is laid out first; when its layout also lays out this shape, the flag is
    // already clear and the work is done.
    if (m_parent && m_parent->IsLayoutStale())
    {
        m_parent->EnsureLaidOut(dc);
        if (!m_layoutStale)
            return;
    }
    // Cleared before laying out, so a call that reaches this shape again during the layout returns
    // at once.
    m_layoutStale = false;
    // Off a canvas a shape keeps the layout it has.
    if (!m_canvas)
        return;
    auto layOut = [this](wxDC& on) {
        EnsureLayoutInputs(on);
        {
            // What this layout reads of other shapes it reads as it stands,
            // as laying every shape out in turn does.
            LayoutHold hold;
            LayOut(on);
        }
        for (wxShape* child : m_children)
            child->EnsureLaidOut(&on);
    };
    // Without a given dc, one for the canvas is made for the duration.
    if (dc)
        layOut(*dc);
    else
        oglWithCanvasDC(m_canvas, layOut);
}

void wxShape::LayOutForWriting()
{
    // A layout read from a file is written back as read.
    if (m_layoutOrigin == LayoutOrigin::Read)
        return;
    EnsureLaidOut();
    // Only a new shape on a canvas, outside any hold, gets its texts updated once more and is then
    // marked laid out.
    if (m_layoutOrigin != LayoutOrigin::New || !m_canvas || s_layoutHolds > 0)
        return;
    m_layoutOrigin = LayoutOrigin::LaidOut;
    oglWithCanvasDC(m_canvas, [this](wxDC& dc) { UpdateTexts(dc); });
}

bool wxShape::DoHitTest(double x, double y, int* attachment, double* distance)
{
    double width = 0.0, height = 0.0;
    GetBoundingBoxMin(&width, &height);
    // Small shapes count as at least 4 x 4, and every shape gets 2 more on each side: a 0 x 0
    // shape at (10, 10) is hit from 6 to 14 on both axes.
    if (std::fabs(width) < 4.0)
        width = 4.0;
    if (std::fabs(height) < 4.0)
        height = 4.0;
    width += 4.0;
    height += 4.0;
    const double left = m_xpos - width / 2.0, top = m_ypos - height / 2.0;
    if (x < left || x > left + width || y < top || y > top + height)
        return false;
    // A hit also reports the nearest attachment and its distance.
    FindNearestAttachment(x, y, attachment, distance);
    return true;
}

void wxShape::FindNearestAttachment(double x, double y, int* attachment, double* distance)
{
    int nearest = 0;
    // When no attachment gives an edge position, the result is attachment 0 at distance 999999.
    double nearestDist = 999999.0;
    const int n = GetNumberOfAttachments();
    for (int i = 0; i < n; i++)
    {
        double xp = 0, yp = 0;
        // Attachments whose edge position cannot be found are skipped.
        if (!GetAttachmentPositionEdge(i, &xp, &yp))
            continue;
        const double d = std::sqrt((xp - x) * (xp - x) + (yp - y) * (yp - y));
        if (d < nearestDist)
        {
            nearestDist = d;
            nearest = i;
        }
    }
    *attachment = nearest;
    *distance = nearestDist;
}

void wxShape::DrawWithShadow(wxDC& dc, const std::function<void(double dx, double dy)>& figure)
{
    // The shadow is drawn first, offset and without an outline, so the figure drawn next covers
    // it.
    if (m_shadowMode != 0)
    {
        if (m_shadowBrush)
            dc.SetBrush(*m_shadowBrush);
        dc.SetPen(*g_oglTransparentPen);
        figure(m_shadowOffsetX, m_shadowOffsetY);
    }
    // No pen, or a pen of width 0, draws no outline.
    const bool outline = m_pen && m_pen->IsOk() && m_pen->GetWidth() != 0;
    // The figure's pen and brush go through oglSetPen and oglSetBrush, which leave equal ones in
    // place.
    oglSetPen(dc, outline ? *m_pen : *g_oglTransparentPen);
    if (m_brush)
        oglSetBrush(dc, *m_brush);
    figure(0.0, 0.0);
}

void wxShape::Show(bool show)
{
    m_visible = show;
    for (wxShape* child : m_children)
        child->Show(show);
}

void wxShape::Move(wxDC& dc, double x, double y, bool display)
{
    const double oldX = m_xpos, oldY = m_ypos;
    // The pre-move handler can veto: returning false leaves the position, the handles and the
    // lines unchanged.
    if (!GetEventHandler()->OnMovePre(dc, x, y, oldX, oldY, display))
        return;
    SetPosition(x, y);
    // The handles follow the new position before anything is drawn.
    ResetControlPoints();
    if (display)
    {
        Draw(dc);
        RefreshOnCanvas();
    }
    // Attached lines move after the shape, so they meet its new position; OnMovePost then gets
    // both the new and the old position.
    MoveLinks(dc);
    GetEventHandler()->OnMovePost(dc, x, y, oldX, oldY, display);
}

void wxShape::MoveLinks(wxDC& dc)
{
    // While held, requests are only recorded; ReleaseLinks then runs a single move for all of
    // them.
    if (m_linkHolds > 0)
    {
        m_linksAskedMeanwhile = true;
        return;
    }
    GetEventHandler()->OnMoveLinks(dc);
}

void wxShape::ReleaseLinks(wxDC& dc)
{
    // Only the release that brings the count to 0 acts, and only if a move was asked meanwhile:
    // with two holds the first release returns and the second moves the links; a release with no
    // hold is ignored.
    if (m_linkHolds == 0 || --m_linkHolds > 0 || !m_linksAskedMeanwhile)
        return;
    m_linksAskedMeanwhile = false;
    MoveLinks(dc);
}

void wxShape::OnMoveLinks(wxDC& dc)
{
    for (wxLineShape* line : m_lines)
        line->GetEventHandler()->OnMoveLink(dc, true);
}

void wxShape::Draw(wxDC& dc)
{
    if (!m_visible)
        return;
    // The layout is brought up to date before any drawing reads the geometry.
    EnsureLaidOut();
    wxShapeEvtHandler* handler = GetEventHandler();
    // Drawn in order: the figure, then its contents, then its handles, then its branches.
    handler->OnDraw(dc);
    handler->OnDrawContents(dc);
    handler->OnDrawControlPoints(dc);
    handler->OnDrawBranches(dc, false);
}

void wxShape::DrawContents(wxDC& dc)
{
    GetEventHandler()->OnDrawContents(dc);
}

void wxShape::Erase(wxDC& dc)
{
    wxShapeEvtHandler* handler = GetEventHandler();
    // A shape with no event handler draws nothing to erase.
    if (!handler)
        return;
    handler->OnErase(dc);
    handler->OnEraseControlPoints(dc);
    handler->OnDrawBranches(dc, true);
}

void wxShape::EraseContents(wxDC& dc)
{
    GetEventHandler()->OnEraseContents(dc);
}

void wxShape::OnErase(wxDC& dc)
{
    if (!m_visible)
        return;
    // Lines attached to the shape are erased with it.
    for (wxLineShape* line : m_lines)
        line->GetEventHandler()->OnErase(dc);
    GetEventHandler()->OnEraseContents(dc);
}

void wxShape::OnEraseContents(wxDC& dc)
{
    if (!m_visible)
        return;
    // On a canvas the paint handler redraws the old area; painting white over
    // it would leave anti-aliased ghosts and ignore the background colour.
    if (m_canvas)
    {
        RefreshOnCanvas();
        return;
    }
    // Off a canvas, a white rectangle covers the maximum box plus the pen width and 2 more on each
    // side.
    double maxW = 0, maxH = 0;
    GetBoundingBoxMax(&maxW, &maxH);
    const double penWidth = m_pen && m_pen->IsOk() ? m_pen->GetWidth() : 0;
    dc.SetPen(*g_oglWhiteBackgroundPen);
    dc.SetBrush(*g_oglWhiteBackgroundBrush);
    dc.DrawRectangle(oglDeviceRound(m_xpos - maxW / 2.0 - 2.0 - penWidth),
                     oglDeviceRound(m_ypos - maxH / 2.0 - 2.0 - penWidth), oglDeviceRound(maxW + 2 * penWidth + 4.0),
                     oglDeviceRound(maxH + 2 * penWidth + 4.0));
}

void wxShape::RefreshOnCanvas()
{
    if (!m_canvas)
        return;
    double maxW = 0, maxH = 0;
    GetBoundingBoxMax(&maxW, &maxH);
    // The margin covers handles drawn outside the box, the pen, and for branching attachments the
    // neck and stem plus 3.
    double margin = 2.0 + CONTROL_POINT_SIZE + 2.0;
    if (m_pen && m_pen->IsOk())
        margin += m_pen->GetWidth();
    if (m_attachmentMode == ATTACHMENT_MODE_BRANCHING)
        margin += m_branchNeckLength + m_branchStemLength + 3.0;
    const double halfW = std::fabs(maxW) / 2.0 + margin, halfH = std::fabs(maxH) / 2.0 + margin;
    m_canvas->RefreshArea(m_xpos - halfW, m_ypos - halfH, m_xpos + halfW, m_ypos + halfH);
}

void wxShape::Flash()
{
    // Inverted drawing is gone; redrawing the area is what remains visible.
    RefreshOnCanvas();
}

void wxShape::OnDraw(wxDC&) {}
void wxShape::OnHighlight(wxDC&) {}
void wxShape::OnLeftDoubleClick(double, double, int, int) {}
void wxShape::OnSize(double, double) {}
// By default every move is allowed.
bool wxShape::OnMovePre(wxDC&, double, double, double, double, bool)
{
    return true;
}
void wxShape::OnMovePost(wxDC&, double, double, double, double, bool) {}
void wxShape::OnBeginSize(double, double) {}
void wxShape::OnEndSize(double, double) {}
void wxShape::CopyData(wxShapeEvtHandler&) {}

void wxShape::OnDrawOutline(wxDC& dc, double x, double y, double w, double h)
{
    const double left = x - w / 2.0, top = y - h / 2.0;
    const double right = left + w, bottom = top + h;
    // A closed rectangle centred on (x, y); the fifth point repeats the first to close it.
    const wxPoint points[5] = {{oglDeviceRound(left), oglDeviceRound(top)},
                               {oglDeviceRound(right), oglDeviceRound(top)},
                               {oglDeviceRound(right), oglDeviceRound(bottom)},
                               {oglDeviceRound(left), oglDeviceRound(bottom)},
                               {oglDeviceRound(left), oglDeviceRound(top)}};
    dc.DrawLines(5, points);
}

void wxShape::SetHighlight(bool highlight, bool recurse)
{
    m_highlighted = highlight;
    if (!recurse)
        return;
    for (wxShape* child : m_children)
        child->SetHighlight(highlight, true);
}

bool wxShape::AncestorSelected() const
{
    // True when this shape or any of its ancestors is selected.
    if (m_selected)
        return true;
    return m_parent ? m_parent->AncestorSelected() : false;
}

wxShape* wxShape::GetTopAncestor()
{
    wxShape* shape = this;
    // Climbs until the parent is a division or there is none, so a shape under a division ends at
    // that division's direct child.
    while (shape->m_parent && !shape->m_parent->IsDivision())
        shape = shape->m_parent;
    return shape;
}

bool wxShape::HasDescendant(wxShape* image)
{
    // A shape counts as its own descendant.
    if (image == this)
        return true;
    for (wxShape* child : m_children)
    {
        if (child->HasDescendant(image))
            return true;
    }
    return false;
}

void wxShape::Rotate(double, double, double theta)
{
    // One turn is added or taken away, so -pi/2 is stored as 3pi/2; only the angle is stored and
    // the x and y given are not used.
    if (theta < 0.0)
        theta += 2 * M_PI;
    else if (theta > 2 * M_PI)
        theta -= 2 * M_PI;
    m_rotation = theta;
}

void ClearPointList(std::vector<wxRealPoint>& list)
{
    list.clear();
}
