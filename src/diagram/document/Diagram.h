// AX_Diagram: one open diagram, its header data, its file lock and the whole diagram file.
#pragma once

#include "diagram/document/DiagramRec.h"
#include "shapelib/canvas/Diagram.h"
#include "shapes/element/DiagramContext.h"

#include <wx/geometry.h>

#include <cstdint>
#include <optional>

class AX_DiagramDocument;
class AX_ElementShape;

// Whether a shape gets a clause of its own in the diagram file: false for
// none and for the companions (handles, line labels, lifelines, icon labels)
// that their owner makes again when it is read.
bool AX_IsStoredShape(const wxShape* shape);
// Whether the shape is of the registered class called className or derives
// from it; false when no such class is registered.
bool AX_IsShapeOfClass(const wxShape& shape, const wxString& className);

// The diagram owns its shapes (deleted with it) and, while its document is
// open, an exclusive lock on its file, so that no other process opens it.
// Paths are absolute or relative to the working folder, with "/".
class AX_Diagram : public wxDiagram, public AX_DiagramContext
{
    wxDECLARE_ABSTRACT_CLASS(AX_Diagram);

public:
    // document may be null (a diagram on its own, as in the clipboard's tools).
    AX_Diagram(AX_DiagramDocument* document, const wxString& title);
    ~AX_Diagram() override;

    AX_Diagram(const AX_Diagram&) = delete;
    AX_Diagram& operator=(const AX_Diagram&) = delete;

    // Swimlanes first, then the other shapes without a parent with notes
    // last, then the line hops.
    void Redraw(wxDC& dc) override;
    // Writes the whole file atomically and locks it. False, with the old
    // file, its lock and every field as they were, when anything fails.
    bool SaveFile(const wxString& path) override;
    // Locks the file and reads it. False when the lock is refused or the file
    // cannot be read; the diagram then keeps its shapes and its old lock.
    bool LoadFile(const wxString& path) override;
    // Swimlanes, then the other shapes; notes come with the late lines.
    void ReadNodes(wxExprDatabase& database) override;
    // The lines, then the notes and the anchor lines.
    void ReadLines(wxExprDatabase& database) override;
    bool OnDatabaseLoad(wxExprDatabase&) override { return true; }
    bool OnDatabaseSave(wxExprDatabase&) override { return true; }
    bool OnShapeSave(wxExprDatabase& database, wxShape& shape, wxExpr& clause) override;
    // Only stored shapes are saved (not the companions made from others).
    bool IsSavedShape(const wxShape& shape) const override;
    bool OnShapeLoad(wxExprDatabase& database, wxShape& shape, wxExpr& clause) override;
    bool OnHeaderSave(wxExprDatabase& database, wxExpr& header) override;
    bool OnHeaderLoad(wxExprDatabase& database, wxExpr& header) override;

    // The shapes of "shape" clauses whose "readlast" is pass (1 or 2).
    virtual void ReadShapesOfPass(wxExprDatabase& database, int pass);
    // The shapes, then the lines of that pass.
    virtual void ReadShapesAndLinesOfPass(wxExprDatabase& database, int pass);
    // The library's drawing in list order, without hops.
    virtual void RedrawSimple(wxDC& dc);
    // Lays every shape out again from its texts and asks the canvas to
    // repaint; nothing without a canvas.
    virtual void RefreshAllShapes();
    // Takes the grid spacing and the snapping (grid style 0 or 1; other
    // styles leave it) from the running settings.
    void ApplyGridSettings();
    // Brings the shared element shapes of target's element (null: of every
    // element) back in step with the repository, gives every unshared element
    // shape the diagram's package as its location, lays out the shapes whose
    // data changed and updates the document's views. A shape whose element
    // cannot be found shows " (M)"; when the repository cannot be read at all
    // the shapes keep their data.
    virtual void UpdateFromRepository(AX_ElementShape* target);
    // The default name of a new element of kind in package: "New", the kind
    // name and a count joined ("_" in front for shared elements, which count
    // the repository's elements of the kind in the package; others count this
    // diagram's element shapes of the kind located there). "ERR" after a box
    // when the repository cannot be read. name receives it and is returned.
    wxString& MakeNewElementName(wxString& name, const wxString& package, int32_t kind, bool fromRepository);
    // Places shapes (top-level node shapes) in rows of at most 500 units,
    // from (30, 30); their centres move, nothing is drawn or recorded.
    virtual void ArrangeShapes(const oglShapeList& shapes);

    // How many stored shapes precede shape in the list; -1 when it is not listed.
    long GetStoredPosition(const wxShape* shape) const;
    // Lists shape again right after the first `position` stored shapes (at
    // the end when there are fewer, or for -1) and gives it the canvas;
    // nothing when it is listed already.
    void InsertAtStoredPosition(wxShape* shape, long position);

    // Releases a held lock first. False when the file cannot be locked.
    bool AcquireLock(const wxString& path);
    // Always true.
    bool ReleaseLock();
    bool IsLockHeld() const { return m_lockHandle >= 0; }
    // Whether the lock held is on path (under any spelling).
    bool HoldsLockOn(const wxString& path) const;
    // The locked file was moved to path: the lock (on the file itself) goes with it.
    void LockMoved(const wxString& path) { m_lockPath = path; }
    // Whether another open file description may lock path exclusively now;
    // true for a file that does not exist.
    static bool CanLock(const wxString& path);

    void GetDiagramRec(AX_DiagramRec& rec);
    // Takes the record; a changed name renames the document's file (the
    // box "Renaming diagram failed." and the old name when that fails).
    void SetDiagramRec(const AX_DiagramRec& rec);
    // The path itself when its use-default flag is clear (the export path gets
    // the export extension when it has none), else the default rule.
    void SetExportFile(const wxString& path);
    void SetImportFile(const wxString& path);
    // The package of the diagram, project-relative; unchanged without a document.
    void GetPackagePath(wxString& location) const override;

    AX_DiagramDocument* GetDocument() const { return document; }
    const wxString& GetTitle() const { return title; }
    const wxString& GetName() const { return headerData.name; }
    const wxString& GetRepositoryPath() const { return headerData.repositoryPath; }
    const wxString& GetExportPath() const { return headerData.exportPath; }
    const wxString& GetImportPath() const { return headerData.importPath; }
    // Whether the element shapes show the short forms of their members.
    bool GetHideDetails() const override { return headerData.hideDetails; }
    void SetHideDetails(bool hide) { headerData.hideDetails = hide; }
    int32_t GetInZoom() const { return headerData.inZoom; }
    int32_t GetOutZoom() const { return headerData.outZoom; }
    void SetZooms(int32_t in, int32_t out)
    {
        headerData.inZoom = in;
        headerData.outZoom = out;
    }
    int32_t GetWidth() const { return headerData.width; }
    int32_t GetHeight() const { return headerData.height; }
    const wxString& GetDocumentation() const { return headerData.documentation; }
    // The diagram keeps its own copy; there is none at first.
    void SetHopExclusionPoint(const wxRealPoint& point) { hopExclusionPoint = point; }
    const std::optional<wxRealPoint>& GetHopExclusionPoint() const { return hopExclusionPoint; }

protected:
    // The line ends: "shape" clauses first, then "line" clauses.
    wxShape* FindLineEnd(const wxExprDatabase& database, long id) const override;
    // The lines of "line" clauses whose "readlast" is pass (0: absent).
    void ReadLinesOfPass(wxExprDatabase& database, int pass);

    AX_DiagramDocument* document;
    wxString title;
    // The header fields: name, use-default flags, repository, export and
    // import paths, hide details, zooms, size and documentation.
    AX_DiagramRec headerData;
    std::optional<wxRealPoint> hopExclusionPoint;

private:
    // The default export and import path: the export folder, the document
    // file's name (or "Unknown") and the export extension.
    wxString DefaultExchangePath() const;
    // The name part of the document's file; empty without a document.
    wxString DocumentNamePart() const;
    void SaveHeaderKeys(wxExpr& header) const;
    // Opens path and locks it against every other opener; -1 when refused.
    static int OpenLockHandle(const wxString& path);
    // Installs handle as the lock of path, closing the previous one.
    void TakeLock(int handle, const wxString& path);
    bool WriteDatabase(const wxString& path);

    int m_lockHandle = -1;
    wxString m_lockPath;
};
