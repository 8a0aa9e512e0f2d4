// The base of every shape of a diagram: position, pen and brush, text regions,
// lines, custom attachment points, children, handles and sensitivity.
#pragma once

#include "shapelib/shape/ShapeEvtHandler.h"
#include "shapelib/shape/ShapeRegion.h"
#include "shapelib/shape/TextFormat.h"

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class wxBrush;
class wxExpr;
class wxExprDatabase;
class wxFont;
class wxPen;
class wxShapeCanvas;
class wxAttachmentPoint;
class wxShapeChangeLog;

using oglShapeList = std::vector<wxShape*>;
// Object copies made during one top-level shape copy, keyed by the original
// (as an integer); emptied by wxShape::CreateNewCopy on request.
extern std::map<long, wxObject*> oglObjectCopyMapping;
using oglRegionList = std::vector<std::unique_ptr<wxShapeRegion>>;
using oglControlPointList = std::vector<std::unique_ptr<wxControlPoint>>;

// Sensitivity bits.
constexpr int OP_CLICK_LEFT = 1;
constexpr int OP_CLICK_RIGHT = 2;
constexpr int OP_DRAG_LEFT = 4;
constexpr int OP_DRAG_RIGHT = 8;
constexpr int OP_ALL = OP_CLICK_LEFT | OP_CLICK_RIGHT | OP_DRAG_LEFT | OP_DRAG_RIGHT;

// Attachment modes.
constexpr int ATTACHMENT_MODE_NONE = 0;
constexpr int ATTACHMENT_MODE_EDGE = 1;
constexpr int ATTACHMENT_MODE_BRANCHING = 2;

// Branch style bit: a blob where each branch leaves the shoulder line.
constexpr long BRANCHING_ATTACHMENT_NORMAL = 1;
constexpr long BRANCHING_ATTACHMENT_BLOB = 2;

// Handles.
constexpr int CONTROL_POINT_SIZE = 6;
constexpr int CONTROL_POINT_VERTICAL = 1;
constexpr int CONTROL_POINT_HORIZONTAL = 2;
constexpr int CONTROL_POINT_DIAGONAL = 3;

// A custom attachment point: number and offset from the shape's centre.
class wxAttachmentPoint : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(wxAttachmentPoint);

public:
    wxAttachmentPoint(int id = 0, double x = 0.0, double y = 0.0) : m_id(id), m_x(x), m_y(y) {}

    int m_id;
    double m_x;
    double m_y;
};

// Ownership: a shape owns its regions, its own text lines, its handles, its
// custom attachment points and a separate event handler installed in front of
// it; not its lines, canvas, parent, children, pen, brush or font.
// Positions are the centre, in canvas coordinates.
class wxShape : public wxShapeEvtHandler
{
    wxDECLARE_ABSTRACT_CLASS(wxShape);

public:
    explicit wxShape(wxShapeCanvas* canvas = nullptr);
    ~wxShape() override;

    wxShape(const wxShape&) = delete;
    wxShape& operator=(const wxShape&) = delete;

    // Event operations (see wxShapeEvtHandler).
    void OnDraw(wxDC& dc) override;
    void OnDrawContents(wxDC& dc) override;
    void OnDrawBranches(wxDC& dc, bool erase = false) override;
    void OnMoveLinks(wxDC& dc) override;
    void OnErase(wxDC& dc) override;
    void OnEraseContents(wxDC& dc) override;
    void OnHighlight(wxDC& dc) override;
    void OnLeftClick(double x, double y, int keys = 0, int attachment = 0) override;
    void OnLeftDoubleClick(double x, double y, int keys = 0, int attachment = 0) override;
    void OnRightClick(double x, double y, int keys = 0, int attachment = 0) override;
    void OnSize(double x, double y) override;
    bool OnMovePre(wxDC& dc, double x, double y, double old_x, double old_y, bool display = true) override;
    void OnMovePost(wxDC& dc, double x, double y, double old_x, double old_y, bool display = true) override;
    void OnDragLeft(bool draw, double x, double y, int keys = 0, int attachment = 0) override;
    void OnBeginDragLeft(double x, double y, int keys = 0, int attachment = 0) override;
    void OnEndDragLeft(double x, double y, int keys = 0, int attachment = 0) override;
    void OnDragRight(bool draw, double x, double y, int keys = 0, int attachment = 0) override;
    void OnBeginDragRight(double x, double y, int keys = 0, int attachment = 0) override;
    void OnEndDragRight(double x, double y, int keys = 0, int attachment = 0) override;
    void OnDrawOutline(wxDC& dc, double x, double y, double w, double h) override;
    void OnDrawControlPoints(wxDC& dc) override;
    void OnEraseControlPoints(wxDC& dc) override;
    void OnSizingDragLeft(wxControlPoint* pt, bool draw, double x, double y, int keys = 0, int attachment = 0) override;
    void OnSizingBeginDragLeft(wxControlPoint* pt, double x, double y, int keys = 0, int attachment = 0) override;
    void OnSizingEndDragLeft(wxControlPoint* pt, double x, double y, int keys = 0, int attachment = 0) override;
    void OnBeginSize(double w, double h) override;
    void OnEndSize(double w, double h) override;
    void OnChangeAttachment(int attachment, wxLineShape* line, oglLineList& ordering) override;
    void CopyData(wxShapeEvtHandler& copy) override;

    // Geometry.
    virtual void GetBoundingBoxMax(double* width, double* height);
    // The shape's own box, as laid out (see DoGetBoundingBoxMin).
    void GetBoundingBoxMin(double* width, double* height)
    {
        EnsureLaidOut();
        DoGetBoundingBoxMin(width, height);
    }
    // Where a line from (x2, y2) meets the outline. The base answers false and
    // gives the shape's centre; callers keep that when the call fails.
    virtual bool GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3, double* y3);

    // Canvas membership.
    virtual void AddToCanvas(wxShapeCanvas* canvas, wxShape* addAfter = nullptr);
    virtual void InsertInCanvas(wxShapeCanvas* canvas);
    virtual void RemoveFromCanvas(wxShapeCanvas* canvas);
    virtual void Unlink() {}

    // Hooks for the program's shapes; the library never calls them.
    virtual void OnDoCut() {}
    virtual void OnDoRestore() {}
    virtual void OnDoReplace(double /*oldX*/, double /*oldY*/) {}

    // Handles.
    virtual void MakeControlPoints();
    virtual void DeleteControlPoints(wxDC* dc = nullptr);
    virtual void ResetControlPoints();
    virtual void MakeMandatoryControlPoints();
    virtual void ResetMandatoryControlPoints();

    virtual bool Recompute() { return true; }
    virtual void CalculateSize() {}

    // Selection and state.
    virtual void Select(bool select = true, wxDC* dc = nullptr);
    virtual void SetHighlight(bool highlight = true, bool recurse = false);
    virtual bool IsHighlighted() const { return m_highlighted; }
    virtual bool Selected() const { return m_selected; }
    virtual bool AncestorSelected() const;

    // Whether (x, y) hits the shape as laid out (see DoHitTest); gives the
    // nearest attachment and its distance.
    bool HitTest(double x, double y, int* attachment, double* distance)
    {
        EnsureLaidOut();
        return DoHitTest(x, y, attachment, distance);
    }
    virtual void Show(bool show);
    virtual bool IsShown() const { return m_visible; }
    virtual void Move(wxDC& dc, double x, double y, bool display = true);
    virtual void Erase(wxDC& dc);
    virtual void EraseContents(wxDC& dc);
    virtual void Draw(wxDC& dc);
    virtual void Flash();
    // Places the shape's lines again; while the lines are held (see
    // oglLinkHold) it only notes that they must follow.
    virtual void MoveLinks(wxDC& dc);
    // Keeps the lines where they are through moves until as many releases;
    // the last release places them once when a move asked for it meanwhile.
    void HoldLinks() { ++m_linkHolds; }
    void ReleaseLinks(wxDC& dc);
    virtual void DrawContents(wxDC& dc);
    virtual void SetSize(double x, double y, bool recursive = true);
    virtual void SetAttachmentSize(double x, double y);
    virtual bool Constrain() { return false; }

    // Text regions (an index without a region: setters do nothing, getters
    // give the empty value).
    virtual void FormatText(wxDC& dc, const wxString& s, int regionId = 0);
    virtual void SetFormatMode(int mode, int regionId = 0);
    virtual int GetFormatMode(int regionId = 0) const;
    virtual void SetFont(wxFont* font, int regionId = 0);
    virtual wxFont* GetFont(int regionId = 0) const;
    virtual void SetTextColour(const wxString& colour, int regionId = 0);
    virtual wxString GetTextColour(int regionId = 0) const;
    virtual int GetNumberOfTextRegions() const { return static_cast<int>(m_regions.size()); }
    virtual void SetRegionName(const wxString& name, int regionId = 0);
    virtual wxString GetRegionName(int regionId = 0) const;
    virtual int GetRegionId(const wxString& name) const;
    virtual void NameRegions(const wxString& parentName = wxEmptyString);
    // Takes ownership of region (null is ignored).
    virtual void AddRegion(wxShapeRegion* region);
    virtual void ClearRegions();
    // Leaves count regions, each as a new region is; the region objects
    // already there are filled again rather than made anew, since reading a
    // shape replaces the regions every new shape starts with.
    void ResetRegions(size_t count);
    // The shape holding a region of that name (this or a descendant), or null.
    virtual wxShape* FindRegion(const wxString& regionName, int* regionId);
    virtual void FindRegionNames(wxArrayString& list);
    virtual void ClearText(int regionId = 0);
    virtual void UpdateTexts(wxDC& /*dc*/) {}

    // Laying out: texts formatted and measured at the canvas's scale, the
    // size fitted to them and the lines moved with it.
    // One layout on dc: the texts, then a move in place so that the lines
    // follow; a second round when the first changed the size.
    virtual void LayOut(wxDC& dc);
    // Whether the shape may be laid out later than asked, when something
    // needs its layout: its layout reads no other shape than its parent,
    // its children and the shapes its lines end at.
    virtual bool CanLayOutLazily() const { return false; }
    // Marks the layout out of date (a new scale, font or texts); the shape is
    // laid out again when its layout is needed.
    void MarkLayoutStale() { m_layoutStale = true; }
    bool IsLayoutStale() const { return m_layoutStale; }
    // Lays a marked shape out now, on dc or (null) on its canvas's: first its
    // parent (which lays out its children) and what its layout reads, then
    // itself, then its children. Reads of the size, attachments, hit tests,
    // drawing, copying and writing call it, so they never see a stale
    // layout; nothing while another layout runs or a LayoutHold is held.
    void EnsureLaidOut(wxDC* dc = nullptr);
    // What a shape writes: one read from a file and neither laid out nor
    // formatted since writes what it read, whether or not its layout is out
    // of date (a paint, a press or a zoom leaves its bytes alone); any other
    // is laid out first, and a new one that was never laid out is given its
    // texts (on its canvas) before its first write. Called by the writers of
    // the shape's clause before they read it.
    void LayOutForWriting();
    // Set by a reader for each shape it made from a file; cleared by the
    // shape's next layout or text formatting.
    void MarkAsRead() { m_layoutOrigin = LayoutOrigin::Read; }
    bool IsAsRead() const { return m_layoutOrigin == LayoutOrigin::Read; }
    // While one lives, EnsureLaidOut does nothing: a reader that must not
    // change what it reads (an index refreshing its boxes) sees the shapes
    // as they stand.
    class LayoutHold
    {
    public:
        LayoutHold() { ++s_layoutHolds; }
        ~LayoutHold() { --s_layoutHolds; }
        LayoutHold(const LayoutHold&) = delete;
        LayoutHold& operator=(const LayoutHold&) = delete;
    };

    // Clauses (a null clause is ignored).
    virtual void WriteAttributes(wxExpr* clause);
    virtual void ReadAttributes(wxExpr* clause);
    virtual void ReadConstraints(wxExpr* /*clause*/, wxExprDatabase* /*database*/) {}
    virtual void WriteRegions(wxExpr* clause);
    virtual void ReadRegions(wxExpr* clause);

    // Attachments.
    virtual bool GetAttachmentPosition(int attachment, double* x, double* y, int nth = 0, int no_arcs = 1,
                                       wxLineShape* line = nullptr);
    virtual int GetNumberOfAttachments() const;
    virtual bool AttachmentIsValid(int attachment) const;
    virtual bool GetAttachmentPositionEdge(int attachment, double* x, double* y, int nth = 0, int no_arcs = 1,
                                           wxLineShape* line = nullptr);
    virtual wxRealPoint CalcSimpleAttachment(const wxRealPoint& pt1, const wxRealPoint& pt2, int nth, int noArcs,
                                             wxLineShape* line);
    virtual bool AttachmentSortTest(int attachment, const wxRealPoint& pt1, const wxRealPoint& pt2);
    virtual void EraseLinks(wxDC& dc, int attachment = -1, bool recurse = false);
    virtual void DrawLinks(wxDC& dc, int attachment = -1, bool recurse = false);
    virtual bool MoveLineToNewAttachment(wxDC& dc, wxLineShape* to_move, double x, double y);
    virtual void SortLines(int attachment, oglLineList& linesToSort);
    virtual wxRealPoint GetBranchingAttachmentRoot(int attachment);
    virtual bool GetBranchingAttachmentInfo(int attachment, wxRealPoint& root, wxRealPoint& neck,
                                            wxRealPoint& shoulder1, wxRealPoint& shoulder2);
    virtual bool GetBranchingAttachmentPoint(int attachment, int n, wxRealPoint& attachmentPoint,
                                             wxRealPoint& stemPoint);
    virtual int GetAttachmentLineCount(int attachment) const;
    virtual void OnDrawBranches(wxDC& dc, int attachment, bool erase = false);
    virtual int PhysicalToLogicalAttachment(int physicalAttachment) const;
    virtual int LogicalToPhysicalAttachment(int logicalAttachment) const;

    virtual bool Draggable() const { return true; }
    // True for a division of a container (its children's handles are its own).
    virtual bool IsDivision() const { return false; }
    // Copies this shape's data into copy, a shape of the same class.
    virtual void Copy(wxShape& copy);
    virtual void Rotate(double x, double y, double theta);
    virtual double GetRotation() const { return m_rotation; }

    // Copying and ids.
    // A new shape of this class with this shape's data (same id) and, when this
    // shape has a separate handler, a new handler of that class linked to it.
    // Owned by the caller; null when the class cannot be created by name.
    wxShape* CreateNewCopy(bool resetMapping = true, bool recompute = true);
    void CopyWithHandler(wxShape& copy);
    // New ids from the library's counter for the shape, its children and
    // whatever else of it carries an id.
    virtual void AssignNewIds();

    // Non-virtual operations.
    void SetCanvas(wxShapeCanvas* canvas);
    wxShapeCanvas* GetCanvas() const { return m_canvas; }
    void Attach(wxShapeCanvas* canvas) { m_canvas = canvas; }
    void Detach() { m_canvas = nullptr; }
    // A pen of another width changes how far the shape draws.
    void SetPen(const wxPen* pen);
    void SetBrush(const wxBrush* brush) { m_brush = brush; }
    const wxPen* GetPen() const { return m_pen; }
    const wxBrush* GetBrush() const { return m_brush; }
    void SetSensitivityFilter(int sens = OP_ALL, bool recursive = false);
    int GetSensitivityFilter() const { return m_sensitivity; }
    void SetDraggable(bool drag, bool recursive = false);
    void SetDrawHandles(bool drawH);
    bool GetDrawHandles() const { return m_drawHandles; }
    void SetShadowMode(int mode, bool redraw = false);
    int GetShadowMode() const { return m_shadowMode; }
    wxShape* GetTopAncestor();
    bool HasDescendant(wxShape* image);
    // The handler is not owned by the caller any more when it is not the shape.
    void SetEventHandler(wxShapeEvtHandler* handler) { m_eventHandler = handler; }
    wxShapeEvtHandler* GetEventHandler() const { return m_eventHandler; }
    // The only writers of the position: each reports a change to the indexes
    // of the diagrams that list the shape (see NoteGeometryChange).
    void SetX(double x)
    {
        if (x != m_xpos)
        {
            m_xpos = x;
            NoteGeometryChange();
        }
    }
    void SetY(double y)
    {
        if (y != m_ypos)
        {
            m_ypos = y;
            NoteGeometryChange();
        }
    }
    void SetPosition(double x, double y)
    {
        SetX(x);
        SetY(y);
    }
    double GetX() const { return m_xpos; }
    double GetY() const { return m_ypos; }
    // An id change of a shape that a diagram lists is counted, so that the
    // diagrams' indexes by id know to rebuild.
    void SetId(long id)
    {
        if (m_listings > 0 && id != m_id)
            ++s_listedIdChanges;
        m_id = id;
    }
    long GetId() const { return m_id; }
    // Kept by the diagrams: how many diagram lists hold the shape.
    void AddListing(int delta) { m_listings += delta; }
    // How many times a listed shape changed its id in this process.
    static unsigned long ListedIdChanges() { return s_listedIdChanges; }
    wxShape* GetParent() const { return m_parent; }
    // The old and the new parent draw differently afterwards: both report.
    void SetParent(wxShape* parent);
    oglShapeList& GetChildren() { return m_children; }
    const oglShapeList& GetChildren() const { return m_children; }
    oglLineList& GetLines() { return m_lines; }
    const oglLineList& GetLines() const { return m_lines; }
    oglRegionList& GetRegions() { return m_regions; }
    const oglRegionList& GetRegions() const { return m_regions; }
    wxShapeRegion* GetRegion(int regionId) const;
    std::vector<wxAttachmentPoint>& GetAttachments() { return m_attachmentPoints; }
    oglControlPointList& GetControlPoints() { return m_controlPoints; }
    wxShapeTextLineList& GetText() { return m_text; }

    void SetFixedSize(bool x, bool y)
    {
        m_fixedWidth = x;
        m_fixedHeight = y;
    }
    void GetFixedSize(bool* x, bool* y) const
    {
        *x = m_fixedWidth;
        *y = m_fixedHeight;
    }
    bool GetFixedWidth() const { return m_fixedWidth; }
    bool GetFixedHeight() const { return m_fixedHeight; }
    void SetSpaceAttachments(bool sp) { m_spaceAttachments = sp; }
    bool GetSpaceAttachments() const { return m_spaceAttachments; }
    void SetCentreResize(bool cr) { m_centreResize = cr; }
    bool GetCentreResize() const { return m_centreResize; }
    void SetMaintainAspectRatio(bool ar) { m_maintainAspectRatio = ar; }
    bool GetMaintainAspectRatio() const { return m_maintainAspectRatio; }
    void SetAttachmentMode(int mode)
    {
        m_attachmentMode = mode;
        NoteGeometryChange();
    }
    int GetAttachmentMode() const { return m_attachmentMode; }
    void SetDisableLabel(bool flag) { m_disableLabel = flag; }
    bool GetDisableLabel() const { return m_disableLabel; }
    void SetShadowBrush(const wxBrush* brush) { m_shadowBrush = brush; }
    void SetShadowOffsets(int x, int y)
    {
        m_shadowOffsetX = x;
        m_shadowOffsetY = y;
        NoteGeometryChange();
    }
    int GetShadowOffsetX() const { return m_shadowOffsetX; }
    int GetShadowOffsetY() const { return m_shadowOffsetY; }
    void SetTextMargins(int x, int y)
    {
        m_textMarginX = x;
        m_textMarginY = y;
    }
    void SetBranchNeckLength(int len)
    {
        m_branchNeckLength = len;
        NoteGeometryChange();
    }
    int GetBranchNeckLength() const { return m_branchNeckLength; }
    void SetBranchStemLength(int len)
    {
        m_branchStemLength = len;
        NoteGeometryChange();
    }
    int GetBranchStemLength() const { return m_branchStemLength; }
    void SetBranchSpacing(int len) { m_branchSpacing = len; }
    int GetBranchSpacing() const { return m_branchSpacing; }
    void SetBranchStyle(long style) { m_branchStyle = style; }
    long GetBranchStyle() const { return m_branchStyle; }
    void SetFormatted(bool formatted) { m_formatted = formatted; }
    bool IsFormatted() const { return m_formatted; }
    const wxString& GetTextColourName() const { return m_textColourName; }
    const wxColour& GetTextColourObject() const { return m_textColour; }
    void SetDefaultFormatMode(int mode) { m_formatMode = mode; }
    int GetDefaultFormatMode() const { return m_formatMode; }
    // The font last given to SetFont, whichever region it went to.
    wxFont* GetDefaultFont() const { return m_font; }

    // Text helpers.
    void AddText(const wxString& text);
    void SetDefaultRegionSize();
    void Recentre(wxDC& dc);

    // Attachment helpers.
    void ClearAttachments() { m_attachmentPoints.clear(); }
    void AddLine(wxLineShape* line, wxShape* other, int attachFrom = 0, int attachTo = 0, int positionFrom = -1,
                 int positionTo = -1);
    void RemoveLine(wxLineShape* line);
    int GetLinePosition(wxLineShape* line) const;
    void ApplyAttachmentOrdering(const oglLineList& ordering);

    // Tells every index that lists this shape or one of its ancestors that
    // what it draws may have moved or grown: each re-reads the shape's bounds
    // before its next query. Every write of a position, size, line point or
    // other drawn extent calls it; marking before an edit is enough, since
    // the indexes read the bounds only when queried.
    void NoteGeometryChange()
    {
        if (m_changeLog || m_parent)
            ReportGeometryChange();
    }
    // Kept by the diagrams: the logs of the indexes that list the shape.
    void AddChangeLog(const std::shared_ptr<wxShapeChangeLog>& log);
    void RemoveChangeLog(const wxShapeChangeLog* log);

    // Invalidates the shape's area on its canvas (widened by pen, handles and
    // shadow), so the paint handler redraws it; nothing without a canvas.
    void RefreshOnCanvas();

protected:
    // ReadRegions, with or without what the region lists hold (names, texts,
    // geometry, fonts, colours): a shape that makes its regions anew after
    // reading takes only their number and their text lines.
    void ReadRegionKeys(wxExpr* clause, bool withRegionLists);
    // What a layout sets of each region (position, size and proportions),
    // from the region lists of clause, for a shape that made its regions
    // anew after reading: until its next layout it writes what it read.
    void ReadRegionPlaces(const wxExpr& clause);
    // What the box and hit-test reads give, called on a shape laid out: the
    // public reads lay out first, so no subclass can forget to.
    virtual void DoGetBoundingBoxMin(double* width, double* height) = 0;
    // True when (x, y) is within the shape's box (plus a 4-unit tolerance).
    virtual bool DoHitTest(double x, double y, int* attachment, double* distance);
    // Lays out what this shape's layout reads before it (a line: its ends).
    virtual void EnsureLayoutInputs(wxDC& /*dc*/) {}
    // Called when the line list took another order, or another shape's list
    // (Copy), with no line added or removed on the way: what a subclass
    // keeps by the lines' places must be made anew.
    virtual void OnLinesReordered() {}
    // The common start of FormatText: marks the shape laid out and selects
    // the region's font (the region's FormatLines then makes its lines).
    // Null when there is no such region.
    wxShapeRegion* StartFormatting(wxDC& dc, int regionId);
    // The attachment nearest to (x, y) among all edge positions, and its distance.
    void FindNearestAttachment(double x, double y, int* attachment, double* distance);
    // Draws figure (given an offset from the shape's place) first as the
    // shadow when there is one, then with the shape's pen and brush.
    void DrawWithShadow(wxDC& dc, const std::function<void(double dx, double dy)>& figure);
    // Resizes the shape (and redraws its top ancestor) to fit its text.
    void SizeToText(wxDC& dc, double newW, double newH);
    // The integer, flag and rotation keys (absent keys keep the values).
    void ReadFlags(wxExpr& clause);
    // The keys of a shape with a box: "x", "y", "width", "height".
    void WriteBoxAttributes(wxExpr& clause, double width, double height);
    // Reads "width" and "height" (absent keys keep the values) and gives a
    // single region that size.
    void ReadBoxAttributes(wxExpr& clause, double* width, double* height);
    // Writes the box size a subclass keeps (its private fields), reporting
    // the change when there is one: the one way such sizes are written.
    void StoreBoxSize(double* width, double* height, double w, double h);
    // The standard offsets of the eight handles.
    void ComputeControlPointOffsets(double offsets[8][2]);
    // Whether the event goes to the parent instead (the shape lacks op).
    bool PassToParent(int op) const { return (m_sensitivity & op) != op; }
    int ParentAttachment(double x, double y) const;
    void DrawOutlineOnCanvas(double x, double y);
    // Shows the handler's outline of a w x h box centred on (x, y) on the canvas.
    void ShowOutline(double x, double y, double w, double h);
    void EndSizingMove(wxDC& dc, wxControlPoint* pt);
    bool LineEndsHere(const wxLineShape* line, int attachment) const;

protected:
    void* m_reserved;
    wxShapeEvtHandler* m_eventHandler;
    bool m_formatted;
    const wxPen* m_pen;
    const wxBrush* m_brush;
    wxFont* m_font;
    wxColour m_textColour;
    wxString m_textColourName;
    wxShapeCanvas* m_canvas;
    oglLineList m_lines;
    wxShapeTextLineList m_text;
    oglControlPointList m_controlPoints;
    oglRegionList m_regions;
    std::vector<wxAttachmentPoint> m_attachmentPoints;
    bool m_visible;
    bool m_disableLabel;
    long m_id;
    int m_listings = 0;
    static unsigned long s_listedIdChanges;
    bool m_selected;
    bool m_highlighted;
    double m_rotation;
    int m_sensitivity;
    bool m_draggable;
    int m_attachmentMode;
    bool m_spaceAttachments;
    bool m_fixedWidth;
    bool m_fixedHeight;
    bool m_centreResize;
    bool m_drawHandles;
    oglShapeList m_children;
    wxShape* m_parent;
    int m_formatMode;
    int m_shadowMode;
    const wxBrush* m_shadowBrush;
    int m_shadowOffsetX;
    int m_shadowOffsetY;
    int m_textMarginX;
    int m_textMarginY;
    wxString m_regionName;
    bool m_maintainAspectRatio;
    int m_branchNeckLength;
    int m_branchStemLength;
    int m_branchSpacing;
    long m_branchStyle;

private:
    void ReportGeometryChange();
    // Drops the logs that are closed or are `dropped`, keeping m_changeLog
    // set while any log is held.
    void TidyChangeLogs(const wxShapeChangeLog* dropped);

    // Written only through SetX, SetY and SetPosition.
    double m_xpos = 0.0, m_ypos = 0.0;
    int m_linkHolds = 0;
    bool m_linksAskedMeanwhile = false;
    bool m_layoutStale = false;
    // Where the shape's layout comes from (see LayOutForWriting).
    enum class LayoutOrigin : unsigned char
    {
        New,
        Read,
        LaidOut
    };
    LayoutOrigin m_layoutOrigin = LayoutOrigin::New;
    static int s_layoutHolds;
    // The log of the one diagram that lists the shape, as nearly always, and
    // those of any further diagrams.
    std::shared_ptr<wxShapeChangeLog> m_changeLog;
    std::vector<std::shared_ptr<wxShapeChangeLog>> m_moreChangeLogs;
};

// Deletes every point of a list of line points and empties it.
void ClearPointList(std::vector<wxRealPoint>& list);

// The size (width, height) and centre (x, y) that the last sizing drag of a
// handle worked out; a handler that resizes through a command reads them at
// the end of the drag instead of letting the shape resize itself.
void oglGetSizingEnd(double* width, double* height, double* x, double* y);
