// wxDiagramClipboard: copying selected shapes and their lines between diagrams, and the picture for other programs.
#include "shapelib/clipboard/DiagramClipboard.h"

#include "shapelib/clipboard/ClipboardPicture.h"
#include "shapelib/line/LabelShape.h"
#include "shapelib/line/LineShape.h"
#include "shapelib/shape/ControlPoint.h"
#include "shapelib/shape/Shape.h"

#include "model/support/Prompt.h"

#include <wx/dcmemory.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

wxIMPLEMENT_DYNAMIC_CLASS(wxDiagramClipboard, wxDiagram);

namespace
{
// Cairo surfaces stop at this many pixels a side; the total keeps one huge
// selection from taking gigabytes.
constexpr int kMaxBitmapSide = 32767;
// 64 × 1024 × 1024 pixels is exactly a 8192 × 8192 bitmap; a wider but flatter picture passes as
// long as neither side exceeds kMaxBitmapSide.
constexpr double kMaxBitmapPixels = 64.0 * 1024 * 1024;

// Records source -> clone for shape and, pairwise, for its children (a clone
// has its source's children in the same order), so lines ending on children
// of a copied composite find their new ends.
void MapWithChildren(const wxShape& source, wxShape& clone, std::unordered_map<const wxShape*, wxShape*>& map)
{
    // The shape is recorded before its children, so every clone in the tree is found by its
    // source, however deep.
    map[&source] = &clone;
    const oglShapeList& from = source.GetChildren();
    const oglShapeList& to = clone.GetChildren();
    // If the two child lists differ in length, only the pairs up to the shorter list are mapped;
    // shapes past it have no clone to find.
    for (size_t i = 0; i < from.size() && i < to.size(); ++i)
        MapWithChildren(*from[i], *to[i], map);
}

wxShape* Lookup(const std::unordered_map<const wxShape*, wxShape*>& map, const wxShape* shape)
{
    const auto found = map.find(shape);
    return found == map.end() ? nullptr : found->second;
}
} // namespace

wxDiagramClipboard::~wxDiagramClipboard()
{
    // The clipboard owns the clones it holds and deletes them with itself.
    DeleteAllShapes();
}

bool wxDiagramClipboard::CopyShapes(wxDiagram& source)
{
    // The clipboard holds only the latest copy. Ids are kept and nothing is moved.
    DeleteAllShapes();
    return CopyDiagramShapes(source, this, false, nullptr, 0.0, 0.0);
}

bool wxDiagramClipboard::PasteShapes(wxDiagram* target, wxDC* dc, double dx, double dy)
{
    // Pasting gives each clone new ids and shifts it by dx, dy. The clipboard's own shapes stay
    // untouched, so the same content can be pasted again.
    return CopyDiagramShapes(*this, target, true, dc, dx, dy);
}

bool wxDiagramClipboard::OnAddShape(wxDiagram* to, wxShape* shape, wxDC* dc)
{
    if (!to || !shape)
        return false;
    to->AddShape(shape);
    // Clones are selected only in another diagram and only when a dc is given; copying into the
    // clipboard passes none.
    if (dc && to != this)
        shape->Select(true, dc);
    return true;
}

bool wxDiagramClipboard::IsCopiedNode(const wxShape& shape) const
{
    // Control points and line labels are never copied as nodes.
    return !dynamic_cast<const wxControlPoint*>(&shape) && !dynamic_cast<const wxLabelShape*>(&shape);
}

const wxShape& wxDiagramClipboard::TopOf(const wxShape& shape)
{
    const wxShape* top = &shape;
    while (top->GetParent())
        top = top->GetParent();
    return *top;
}

bool wxDiagramClipboard::TakesPart(const wxDiagram& from, const wxShape& shape) const
{
    // From a clipboard every shape takes part; from a diagram only selected ones.
    return dynamic_cast<const wxDiagramClipboard*>(&from) || shape.Selected();
}

bool wxDiagramClipboard::CopiesLine(const wxDiagram& from, const wxShape& shape) const
{
    const auto* line = dynamic_cast<const wxLineShape*>(&shape);
    if (!line || !line->GetFrom() || !line->GetTo())
        return false;
    // From a clipboard every line that has both ends is copied.
    if (dynamic_cast<const wxDiagramClipboard*>(&from))
        return true;
    // A line is copied with both its ends: their top-level shapes are selected.
    return TakesPart(from, *line) && TopOf(*line->GetFrom()).Selected() && TopOf(*line->GetTo()).Selected();
}

bool wxDiagramClipboard::CopyDiagramShapes(wxDiagram& from, wxDiagram* to, bool newIds, wxDC* dc, double dx, double dy)
{
    if (!to)
        return false;
    // Nodes go first so the map holds the clones of every line end; lines come next, then their
    // order at each end. OnEndCopy is reached only when all three steps succeed.
    OnStartCopy(to);
    CopyMap map;
    CopyNodes(from, to, newIds, dc, dx, dy, map);
    if (!CopyLines(from, to, newIds, dc, map) || !OrderLines(from, map))
        return false;
    OnEndCopy(to);
    return true;
}

void wxDiagramClipboard::CopyNodes(wxDiagram& from, wxDiagram* to, bool newIds, wxDC* dc, double dx, double dy,
                                   CopyMap& map)
{
    // A snapshot: copying into the clipboard itself adds to the list walked.
    const oglShapeList shapes = from.GetShapeList();
    for (wxShape* shape : shapes)
    {
        // Children come with their top-level shape's clone.
        if (shape->GetParent() || dynamic_cast<wxLineShape*>(shape) || !TakesPart(from, *shape) ||
            !IsCopiedNode(*shape))
            continue;
        // The clone brings its children along, and MapWithChildren pairs them afterwards.
        wxShape* clone = shape->CreateNewCopy(true, true);
        if (!clone)
            continue;
        // The copied line list still refers to the source's lines. CopyLines attaches the cloned
        // lines again through AddLine.
        clone->GetLines().clear();
        if (newIds)
            clone->AssignNewIds();
        clone->SetX(clone->GetX() + dx);
        clone->SetY(clone->GetY() + dy);
        // A clone that the target refused is not the end of any line.
        if (!OnAddShape(to, clone, dc))
        {
            delete clone;
            continue;
        }
        // Mapping happens only after the target accepted the clone, so a refused clone ends no
        // line.
        MapWithChildren(*shape, *clone, map);
    }
}

bool wxDiagramClipboard::CopyLines(wxDiagram& from, wxDiagram* to, bool newIds, wxDC* dc, CopyMap& map)
{
    const oglShapeList shapes = from.GetShapeList();
    for (wxShape* shape : shapes)
    {
        if (!CopiesLine(from, *shape))
            continue;
        // CopiesLine has already checked that this is a line with both ends.
        auto* line = static_cast<wxLineShape*>(shape);
        auto* clone = dynamic_cast<wxLineShape*>(line->CreateNewCopy(true, true));
        if (!clone)
            continue;
        // Recorded so that OrderLines can find the clone of this line.
        map[line] = clone;
        if (newIds)
            clone->AssignNewIds();
        wxShape* fromClone = Lookup(map, line->GetFrom());
        wxShape* toClone = Lookup(map, line->GetTo());
        // An end has no clone when its top-level shape was not copied or its clone was refused.
        // The whole copy then stops with false.
        if (!fromClone || !toClone)
        {
            delete clone;
            AX_TellProblem(!fromClone ? "Could not find 'from' shape" : "Could not find 'to' shape");
            return false;
        }
        // The clone is attached to the cloned ends at the source line's attachment points.
        fromClone->AddLine(clone, toClone, line->GetAttachmentFrom(), line->GetAttachmentTo());
        if (!OnAddShape(to, clone, dc))
        {
            // A refused line is detached and forgotten. OrderLines then meets it without a clone,
            // reports it and returns false.
            fromClone->RemoveLine(clone);
            map.erase(line);
            delete clone;
        }
    }
    return true;
}

bool wxDiagramClipboard::OrderLines(wxDiagram& from, const CopyMap& map)
{
    for (wxShape* shape : from.GetShapeList())
    {
        wxShape* clone = Lookup(map, shape);
        // Children are included here because MapWithChildren mapped them; lines are skipped, since
        // only nodes order their lines.
        if (!clone || dynamic_cast<wxLineShape*>(shape))
            continue;
        // Each cloned node gets the source's order of its lines, restricted to the lines that were
        // copied.
        oglLineList ordering;
        for (wxLineShape* line : shape->GetLines())
        {
            if (!CopiesLine(from, *line))
                continue;
            auto* lineClone = dynamic_cast<wxLineShape*>(Lookup(map, line));
            if (!lineClone)
            {
                AX_TellProblem("Could not find new line shape");
                return false;
            }
            ordering.push_back(lineClone);
        }
        if (!ordering.empty())
            clone->ApplyAttachmentOrdering(ordering);
    }
    return true;
}

wxDiagramClipboard::DrawingScope wxDiagramClipboard::CaptureDrawingState() const
{
    // The default scope runs the drawing directly, with no state around it.
    return [](const std::function<void()>& draw) { draw(); };
}

void wxDiagramClipboard::GetPictureExtent(wxShape& shape, double* right, double* bottom) const
{
    double width = 0.0, height = 0.0;
    // The shape is taken as centred on its X, Y, so its far edges lie half its size away.
    shape.GetBoundingBoxMax(&width, &height);
    *right = shape.GetX() + width / 2;
    *bottom = shape.GetY() + height / 2;
}

bool wxDiagramClipboard::GetPictureSize(double scale, int* width, int* height) const
{
    if (GetShapeList().empty())
        return false;
    // Room for the pen beyond the last point or box edge.
    constexpr double kPen = 2.0;
    double maxX = 0.0, maxY = 0.0;
    for (wxShape* shape : GetShapeList())
    {
        if (const auto* line = dynamic_cast<wxLineShape*>(shape))
        {
            for (const wxRealPoint& point : line->GetLineControlPoints())
            {
                maxX = std::max(maxX, point.x + kPen);
                maxY = std::max(maxY, point.y + kPen);
            }
            continue;
        }
        double right = 0.0, bottom = 0.0;
        GetPictureExtent(*shape, &right, &bottom);
        maxX = std::max(maxX, right + kPen);
        maxY = std::max(maxY, bottom + kPen);
    }
    *width = static_cast<int>(std::lround(std::min(maxX * scale, 1e9))) + 10;
    *height = static_cast<int>(std::lround(std::min(maxY * scale, 1e9))) + 10;
    // For example, maxX = 1000 at scale 2 gives a width of 2010, which is within the limits.
    if (*width <= kMaxBitmapSide && *height <= kMaxBitmapSide && double(*width) * *height <= kMaxBitmapPixels)
        return true;
    AX_TellProblem(wxString::Format("Cannot allocate clipboard bitmap (%dx%d)", *width, *height));
    return false;
}

wxBitmap wxDiagramClipboard::DrawPicture(double scale, int width, int height)
{
    wxBitmap bitmap;
    // An invalid bitmap makes the clipboard picture offer no data.
    if (!bitmap.Create(width, height))
        return wxBitmap();
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    // Scaling the DC maps diagram coordinates to pixels, so the size computed by GetPictureSize
    // fits the drawing.
    dc.SetUserScale(scale, scale);
    Redraw(dc);
    return bitmap;
}

bool wxDiagramClipboard::CopyToSystemClipboard(double scale)
{
    int width = 0, height = 0;
    // Size is checked before anything is copied, so an oversized picture costs nothing.
    if (!GetPictureSize(scale, &width, &height))
        return false;
    // A copy of its own, so that the content may change or go before another
    // program asks; drawn in the state of now.
    auto content = std::make_shared<wxDiagramClipboard>();
    // Copied with ids kept and no offset, from this clipboard into its own separate copy.
    content->CopyDiagramShapes(*this, content.get(), false, nullptr, 0.0, 0.0);
    // The state is captured now and applied only when another program asks for the picture.
    const DrawingScope scope = CaptureDrawingState();
    // The function holds the shared content, which keeps the copy alive for as long as the
    // clipboard keeps the function.
    return AX_ClipboardPicture::Offer([content, scope, scale, width, height] {
        wxBitmap bitmap;
        scope([&] { bitmap = content->DrawPicture(scale, width, height); });
        return bitmap;
    });
}
