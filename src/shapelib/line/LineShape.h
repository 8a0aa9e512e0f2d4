// The line between two shapes: its points, ends at attachments or outlines,
// arrowheads, six label regions, handles and its clause keys.
#pragma once

#include "shapelib/line/ArrowHead.h"
#include "shapelib/line/LinePoints.h"
#include "shapelib/shape/Shape.h"

#include <array>
#include <memory>
#include <vector>

class wxLabelShape;
class wxLineControlPoint;

// Alignment bits of a line end: horizontal, and in line with the next handle.
constexpr int LINE_ALIGNMENT_HORIZ = 1;
constexpr int LINE_ALIGNMENT_TO_NEXT_HANDLE = 2;

// Handle types of a line.
constexpr int CONTROL_POINT_ENDPOINT_TO = 4;
constexpr int CONTROL_POINT_ENDPOINT_FROM = 5;
constexpr int CONTROL_POINT_LINE = 6;

// The six label positions (region indexes).
constexpr int LINE_LABEL_COUNT = 6;

using oglArrowList = std::vector<std::unique_ptr<wxArrowHead>>;

// Ownership: the line owns its points, arrowheads and label shapes; not the
// shapes it joins. A line with fewer than two points counts as one without
// points: nothing that needs its ends does anything.
class wxLineShape : public wxShape
{
    wxDECLARE_DYNAMIC_CLASS(wxLineShape);

public:
    wxLineShape();
    ~wxLineShape() override;

    // Extension point; the library never calls it.
    virtual bool OnMoveControlPoint(int /*which*/, double /*x*/, double /*y*/) { return false; }
    // Moves the handle's point to pt and re-places the line; false refuses.
    virtual bool OnMoveMiddleControlPoint(wxDC& dc, wxLineControlPoint* lpt, const wxRealPoint& pt);
    virtual bool OnLabelMovePre(wxDC& dc, wxLabelShape* labelShape, double x, double y, double old_x, double old_y,
                                bool display);
    virtual void SetEnds(double x1, double y1, double x2, double y2);
    virtual void GetEnds(double* x1, double* y1, double* x2, double* y2);
    virtual wxShape* GetFrom() const { return m_from; }
    virtual wxShape* GetTo() const { return m_to; }
    virtual int GetAttachmentFrom() const { return m_attachmentFrom; }
    virtual int GetAttachmentTo() const { return m_attachmentTo; }
    virtual void SetFrom(wxShape* shape) { m_from = shape; }
    virtual void SetTo(wxShape* shape) { m_to = shape; }
    virtual void DrawArrows(wxDC& dc);
    virtual void DrawRegion(wxDC& dc, wxShapeRegion* region, double x, double y);
    virtual void EraseRegion(wxDC& dc, wxShapeRegion* region, double x, double y);
    // The reference point of a label position (0-5); other positions leave
    // the outputs unchanged.
    virtual void GetLabelPosition(int position, double* x, double* y);
    // A new label shape, owned by the caller.
    virtual wxLabelShape* OnCreateLabelShape(wxLineShape* parent, wxShapeRegion* region, double w, double h);
    virtual void Straighten(wxDC* dc = nullptr);
    // Replaces the points by n placeholders at (-999, -999); at least two.
    virtual void MakeLineControlPoints(int n);
    // Inserts the midpoint of the last segment before the last point; returns
    // it (valid until the point list changes) or null without points.
    virtual wxRealPoint* InsertLineControlPoint(wxDC* dc);
    virtual bool DeleteLineControlPoint();
    // Places points still at x = -999 at the midpoint of the ends.
    virtual void Initialise();
    // The rank of this line among the lines at the same attachment of image,
    // and their count. nth stays -1 when the line is not in image's list.
    virtual void FindNth(wxShape* image, int* nth, int* no_arcs, bool incoming);
    virtual void DrawArrow(wxDC& dc, wxArrowHead* arrow, double xOffset, bool proportionalOffset);
    virtual void TakeOverFocuses(wxLineShape* /*oldLine*/, wxShapeCanvas* /*canvas*/) {}
    virtual void DeleteBuffer() {}

    // Overrides of the shape.
    void OnDraw(wxDC& dc) override;
    void OnDrawContents(wxDC& dc) override;
    void OnErase(wxDC& dc) override;
    bool OnMovePre(wxDC& dc, double x, double y, double old_x, double old_y, bool display = true) override;
    void OnDragLeft(bool, double, double, int = 0, int = 0) override {}
    void OnBeginDragLeft(double, double, int = 0, int = 0) override {}
    void OnEndDragLeft(double, double, int = 0, int = 0) override {}
    void OnDrawOutline(wxDC& dc, double x, double y, double w, double h) override;
    void OnDrawControlPoints(wxDC& dc) override;
    void OnEraseControlPoints(wxDC& dc) override;
    void OnMoveLink(wxDC& dc, bool moveControlPoints = true) override;
    void OnSizingDragLeft(wxControlPoint* pt, bool draw, double x, double y, int keys = 0, int attachment = 0) override;
    void OnSizingBeginDragLeft(wxControlPoint* pt, double x, double y, int keys = 0, int attachment = 0) override;
    void OnSizingEndDragLeft(wxControlPoint* pt, double x, double y, int keys = 0, int attachment = 0) override;
    void Unlink() override;
    void MakeControlPoints() override;
    void ResetControlPoints() override;
    void Select(bool select = true, wxDC* dc = nullptr) override;
    void FormatText(wxDC& dc, const wxString& s, int regionId = 0) override;
    // A line's layout reads only the shapes it ends at.
    bool CanLayOutLazily() const override { return true; }
    void WriteAttributes(wxExpr* clause) override;
    void ReadAttributes(wxExpr* clause) override;
    bool Draggable() const override { return false; }
    // The copy's arrowheads keep their ids; AssignNewIds gives them new ones
    // with the line's.
    void Copy(wxShape& copy) override;
    void AssignNewIds() override;

    void SetAttachments(int from, int to)
    {
        m_attachmentFrom = from;
        m_attachmentTo = to;
    }
    void SetAttachmentFrom(int attachment) { m_attachmentFrom = attachment; }
    void SetAttachmentTo(int attachment) { m_attachmentTo = attachment; }
    // Where the two ends belong; nothing without points or either shape.
    void FindLineEndPoints(double* fromX, double* fromY, double* toX, double* toY);
    // 0 start, 1 end, 2 middle: the part of the line nearest to (x, y).
    int FindLinePosition(double x, double y);
    // The point after the end at shape (the second-last point for the to
    // shape); null for a line without points.
    wxRealPoint* GetNextControlPoint(wxShape* shape);
    void SetAlignmentOrientation(bool isEnd, bool isHoriz);
    bool GetAlignmentOrientation(bool isEnd) const;
    // The bit LINE_ALIGNMENT_TO_NEXT_HANDLE of that end (0 or 2).
    int GetAlignmentType(bool isEnd) const;
    void SetAlignmentType(bool isEnd, int type);
    int GetAlignmentStart() const { return m_alignmentStart; }
    int GetAlignmentEnd() const { return m_alignmentEnd; }
    // The length the arrowheads need; the line is made that long.
    double FindMinimumWidth();

    bool HasPoints() const { return m_lineControlPoints.size() >= 2; }
    const std::vector<wxRealPoint>& GetLineControlPoints() const { return m_lineControlPoints.Get(); }
    // For writing the points: reports the change first (see wxLinePoints).
    std::vector<wxRealPoint>& EditLineControlPoints() { return m_lineControlPoints.Edit(); }
    void SetSpline(bool spline) { m_isSpline = spline; }
    bool IsSpline() const { return m_isSpline; }
    void SetMaintainStraightLines(bool flag) { m_maintainStraightLines = flag; }
    bool GetMaintainStraightLines() const { return m_maintainStraightLines; }
    void SetIgnoreOffsets(bool ignore) { m_ignoreArrowOffsets = ignore; }
    bool IsEraseMode() const { return m_erasing; }
    // The area the line draws on in diagram coordinates: its points widened
    // by pen, handles and arrowheads, and its labels. False without points.
    bool GetDrawingBounds(double* left, double* top, double* right, double* bottom);
    // The label shape of a position while the line is selected; null otherwise.
    wxLabelShape* GetLabelShape(int position) const;

    // Arrowheads.
    wxArrowHead* AddArrow(int type, int end = ARROW_POSITION_END, double arrowSize = 10.0, double xOffset = 0.0,
                          const wxString& name = wxEmptyString, std::unique_ptr<AX_ArrowMetaFile> mf = nullptr,
                          long arrowId = -1);
    // Inserts arrow (taking ownership) in the order of the names of
    // referenceList; false (arrow deleted) for an empty reference list.
    bool AddArrowOrdered(std::unique_ptr<wxArrowHead> arrow, const oglArrowList& referenceList, int end);
    // Deletes the arrowheads at end; -1 deletes all, other values none.
    void ClearArrowsAtPosition(int end = -1);
    bool ClearArrow(const wxString& name);
    bool DeleteArrowHead(int position, const wxString& name);
    bool DeleteArrowHead(long arrowId);
    wxArrowHead* FindArrowHead(int position, const wxString& name);
    wxArrowHead* FindArrowHead(long arrowId);
    oglArrowList& GetArrows() { return m_arcArrows; }

protected:
    void DoGetBoundingBoxMin(double* w, double* h) override;
    bool DoHitTest(double x, double y, int* attachment, double* distance) override;
    // Both ends first: the line is placed between them as laid out.
    void EnsureLayoutInputs(wxDC& dc) override;
    // Invalidates the canvas area of the points, arrowheads and labels.
    void RefreshLineArea();
    // The box of a label that has text, in diagram coordinates; false for
    // a position without text.
    bool GetLabelBox(int position, double* left, double* top, double* right, double* bottom);
    // Whether (x, y) lies inside the box of a label with text.
    bool InLabelBox(double x, double y);
    // Moves a handle and its point to (x, y) and re-places the line.
    void MoveMiddleHandle(wxDC& dc, wxLineControlPoint* lpt, double x, double y);
    void ShowRubberBand();
    void DeleteLabelShapes(wxDC* dc);
    void EnsurePoints();
    // Appends the arrowheads of an "arrows" list; items that are not lists
    // are skipped, missing elements take their defaults.
    void ReadArrows(const wxExpr& arrows);

    bool m_erasing;
    bool m_ignoreArrowOffsets;
    bool m_isSpline;
    bool m_maintainStraightLines;
    std::vector<long> m_lineOrientations;
    std::array<std::unique_ptr<wxLabelShape>, LINE_LABEL_COUNT> m_labelObjects;
    wxLinePoints m_lineControlPoints{*this};
    double m_arrowSpacing;
    wxShape* m_to;
    wxShape* m_from;
    int m_attachmentTo;
    int m_attachmentFrom;
    int m_alignmentStart;
    int m_alignmentEnd;
    oglArrowList m_arcArrows;
};
