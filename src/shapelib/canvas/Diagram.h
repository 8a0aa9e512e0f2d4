// The container of one diagram's shapes and lines: list operations, grid,
// drawing, and reading and writing the whole diagram as clauses.
#pragma once

#include "shapelib/canvas/ShapeIndex.h"
#include "shapelib/line/LineCrossings.h"
#include "shapelib/shape/Shape.h"

#include <wx/geometry.h>
#include <wx/object.h>

#include <cstdio>
#include <unordered_map>
#include <unordered_set>

class wxExpr;
class wxExprDatabase;
class wxLineShape;
class wxShapeCanvas;

// Does not own the shapes in its list, except that DeleteAllShapes deletes
// them. The list holds top-level shapes, children, lines and, while shapes
// are selected, their handles and label boxes, in drawing order.
class wxDiagram : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(wxDiagram);

public:
    wxDiagram();
    ~wxDiagram() override;

    // Draws every shape without a parent, in list order.
    virtual void Redraw(wxDC& dc);
    virtual void Clear(wxDC& dc);
    // A dotted rectangle through the two corners.
    virtual void DrawOutline(wxDC& dc, double x1, double y1, double x2, double y2);
    // Nothing when the shape is listed already; otherwise after addAfter when
    // that has a successor, else at the end. Gives the shape the canvas.
    virtual void AddShape(wxShape* shape, wxShape* addAfter = nullptr);
    // At the front (drawn first, below the others).
    virtual void InsertShape(wxShape* shape);
    // Does not delete the shape.
    virtual void RemoveShape(wxShape* shape);
    virtual void RemoveAllShapes();
    // Deletes every shape without a parent (a composite deletes its children)
    // and empties the list. Handles and label boxes belong to their shapes
    // and are only taken off the list.
    virtual void DeleteAllShapes();
    virtual void ShowAll(bool show);

    // Writes the diagram to a temporary file beside filename and renames it
    // over filename only when every write succeeded; false (the old file
    // untouched) otherwise.
    virtual bool SaveFile(const wxString& filename);
    // False, with the diagram unchanged, when the file cannot be read or parsed.
    virtual bool LoadFile(const wxString& filename);
    virtual void ReadNodes(wxExprDatabase& database);
    virtual void ReadLines(wxExprDatabase& database);
    virtual void ReadContainerGeometry(wxExprDatabase& database);
    virtual bool OnDatabaseLoad(wxExprDatabase& /*database*/) { return true; }
    // Runs after the shapes are written, with an empty database: the clauses
    // it appends are written last. (Saving writes each shape's clauses and
    // frees them before the next, so no database holds a whole file.)
    virtual bool OnDatabaseSave(wxExprDatabase& /*database*/) { return true; }
    // Fills clause (the last in the database) from shape; a composite's
    // children follow it in clauses of their own.
    virtual bool OnShapeSave(wxExprDatabase& database, wxShape& shape, wxExpr& clause);
    virtual bool OnShapeLoad(wxExprDatabase& database, wxShape& shape, wxExpr& clause);
    virtual bool OnHeaderSave(wxExprDatabase& /*database*/, wxExpr& /*header*/) { return true; }
    virtual bool OnHeaderLoad(wxExprDatabase& /*database*/, wxExpr& /*header*/) { return true; }

    void SetCanvas(wxShapeCanvas* canvas) { m_diagramCanvas = canvas; }
    wxShapeCanvas* GetCanvas() const { return m_diagramCanvas; }
    // Rounds to the nearest grid point when snapping is on (negative
    // coordinates included).
    void Snap(double* x, double* y) const;
    void SetSnapToGrid(bool snap) { m_snapToGrid = snap; }
    bool GetSnapToGrid() const { return m_snapToGrid; }
    void SetGridSpacing(double spacing) { m_gridSpacing = spacing; }
    double GetGridSpacing() const { return m_gridSpacing; }
    void SetQuickEditMode(bool quick) { m_quickEditMode = quick; }
    bool GetQuickEditMode() const { return m_quickEditMode; }
    void SetMouseTolerance(int tolerance) { m_mouseTolerance = tolerance; }
    int GetMouseTolerance() const { return m_mouseTolerance; }
    // Changed only through the list operations, which keep the indexes.
    const oglShapeList& GetShapeList() const
    {
        CompactRemovals();
        return m_shapeList;
    }
    // Whether shape is in the diagram's list.
    bool IsListed(const wxShape* shape) const { return m_listed.count(shape) != 0; }
    int GetCount() const { return static_cast<int>(GetShapeList().size()); }
    // The first listed shape with that identifier; null when none.
    wxShape* FindShape(long id) const;
    // The listed shapes that may draw within area (see oglGetDrawingBox), in
    // list order: the same as testing every listed shape, from an index.
    // Children, handles and label boxes are among them.
    void FindShapesIn(const wxRect2DDouble& area, std::vector<wxShape*>* shapes);
    const wxShapeIndex& GetShapeIndex() const { return m_shapeIndex; }
    // How far right and down the listed shapes may draw (see
    // wxShapeIndex::Reach): the part of the plane a scroll range must cover.
    wxRealPoint GetDrawingReach();
    void RecentreAll(wxDC& dc);
    // Many removals in a row: between the two calls RemoveShape takes a shape
    // off at once (IsListed answers false, the indexes forget it) and notes
    // it, but the list itself is compacted once, at the end or when it is
    // next read through GetShapeList, instead of once a shape. Batches do not
    // nest; readers of m_shapeList inside one call CompactRemovals first.
    void BeginRemovalBatch();
    void EndRemovalBatch();
    bool InRemovalBatch() const { return m_inRemovalBatch; }
    // The shapes RemoveShape took off since the last call in this batch, in
    // order (handles and label boxes left out), and whether any shape was
    // listed meanwhile; both are cleared.
    oglShapeList TakeBatchRemovals(bool* listedAny);
    // Gives the list the order of order, which must hold exactly the listed
    // shapes; false, changing nothing, when it does not.
    bool ReorderShapes(const oglShapeList& order);
    // Lazy layout (see wxShape::EnsureLaidOut). When every listed shape can
    // be laid out lazily, marks each one's layout out of date and answers
    // true; otherwise marks nothing and answers false (the caller lays out).
    bool MarkLayoutsStale();
    // Whether a shape may still be marked.
    bool HasStaleLayouts() const { return m_staleLayouts; }
    // Lays out every marked shape, in list order, on one dc of the canvas:
    // the state that laying out every shape in turn leaves.
    void LayOutStaleShapes();
    // Lays out at most count marked shapes, in list order from where the last
    // call stopped; false when no marked shape is left.
    bool LayOutSomeStaleShapes(size_t count);
    // FindShapesIn, with every shape found laid out: a layout may move a
    // shape or a line into the area, so the search runs again until it finds
    // no marked shape.
    void FindLaidOutShapesIn(const wxRect2DDouble& area, std::vector<wxShape*>* shapes);

    // The diagram's crossing finder, kept between redraws so that crossings
    // are found again only when a line or the area shown changes.
    wxLineCrossings& GetLineCrossings() { return m_lineCrossings; }

protected:
    // Replaces the shapes by those of a database read from a file: the
    // header, every id registered, then shapes, container geometry and lines.
    void ReadDatabase(wxExprDatabase& database);
    // Lists the shapes read in the order of their clauses in the file: the
    // read passes take them in another order (the ends of lines first), and
    // a file read and saved unchanged must write its clauses where they
    // stood. A listed shape without a clause of its own stays after the one
    // it followed.
    void ListInClauseOrder(wxExprDatabase& database);
    // Marks shape and its descendants as read (see wxShape::LayOutForWriting).
    static void MarkReadShape(wxShape& shape);
    // Sizes the kept text layouts for a paint of shapes: a whole paint of a
    // large diagram finds its lines again at the next one.
    static void ReserveTextLayouts(const oglShapeList& shapes);
    // The formatted lines of the shapes' regions, and their regions.
    static size_t CountTextLines(const oglShapeList& shapes, size_t* regions = nullptr);
    // Whether a clause is a "shape" or a "line" clause.
    static bool IsShapeClause(const wxExpr& clause);
    static bool IsLineClause(const wxExpr& clause);
    // Reads one "shape" clause as ReadNodes does: the shape is made by its
    // "type", read, shown, listed, joined to its composite parent and
    // remembered by the clause. Null when the clause is skipped.
    wxShape* ReadShapeClause(wxExprDatabase& database, wxExpr& clause);
    // Reads one "line" clause as ReadLines does and connects it to the ends
    // FindLineEnd gives. Null when the clause is skipped.
    wxLineShape* ReadLineClause(wxExprDatabase& database, wxExpr& clause);
    // The object a line's "from" or "to" id names: the shape read from the
    // "shape" clause of that id; null when there is none.
    virtual wxShape* FindLineEnd(const wxExprDatabase& database, long id) const;

    // Whether a listed object is a handle or label box, owned by its shape.
    static bool IsOwnedByShape(const wxShape& shape);
    // Whether SaveFile writes a listed shape without a parent; by default
    // every shape not owned by another.
    virtual bool IsSavedShape(const wxShape& shape) const;
    // Writes the header, the clauses of the saved shapes and those of
    // OnDatabaseSave to an open file; false when a write failed.
    bool WriteClauses(FILE* file);
    // Gives shape, just read from clause, a fresh id when the clause has none
    // or an earlier shape or line of the same file took it, so that what
    // loaded is what the next save writes. ReadNodes starts a new file.
    void ClaimLoadedId(wxShape& shape, const wxExpr& clause);
    // Drops the shapes a removal batch took off from m_shapeList.
    void CompactRemovals() const;
    // Tells the canvas that shapes left the list, so a gesture on them ends.
    void ForgetShape(wxShape* shape);
    // Appends a shape known not to be listed (the readers' own shapes).
    void AppendShape(wxShape* shape);
    // Lists a shape not yet listed just before `before`, or at the end when
    // `before` is null or not listed.
    void InsertShapeBefore(wxShape* shape, wxShape* before);

    wxShapeCanvas* m_diagramCanvas;
    bool m_quickEditMode;
    bool m_snapToGrid;
    double m_gridSpacing;
    int m_mouseTolerance;
    oglShapeList m_shapeList;
    std::unordered_set<long> m_loadedIds; // ids taken while a file is read

private:
    wxLineCrossings m_lineCrossings;
    void NoteListed(wxShape* shape, wxShapeIndex::Place place);
    void NoteUnlisted(wxShape* shape);
    void ClearListing();
    void RebuildIdIndex() const;

    // How often each listed shape is in m_shapeList (InsertShape may list one twice).
    std::unordered_map<const wxShape*, int> m_listed;
    // The first listed shape of each id, rebuilt when stale: after an id
    // change of a listed shape, or when removal or insertion may have changed
    // which shape of a repeated id comes first.
    mutable std::unordered_map<long, wxShape*> m_byId;
    mutable bool m_byIdValid = false;
    mutable bool m_repeatedIds = false;
    mutable unsigned long m_byIdChanges = 0;
    wxShapeIndex m_shapeIndex;
    // The removal batch: whether one is open, the shapes taken off and not
    // yet dropped from m_shapeList, those not yet reported, and whether a
    // shape was listed since the last report.
    bool m_inRemovalBatch = false;
    mutable std::unordered_set<const wxShape*> m_unlistedPending;
    oglShapeList m_batchRemoved;
    bool m_batchListed = false;
    // Set by MarkLayoutsStale (or listing a marked shape), cleared when a
    // pass finds no marked shape; the next shape LayOutSomeStaleShapes visits.
    bool m_staleLayouts = false;
    size_t m_layoutCursor = 0;
};

// The area a dc shows (its clipping box) in diagram coordinates; false when
// the dc cannot tell, and everything is to be drawn.
bool oglGetVisibleArea(wxDC& dc, wxRect2DDouble* area);
// Whether the shape may draw anything inside visible (diagram coordinates).
bool oglMayShow(wxShape& shape, const wxRect2DDouble& visible);
