// AX_Diagram: one open diagram, its header data, its file lock and the whole diagram file.
#pragma once

#include "diagram/document/DiagramRec.h"
#include "model/support/ReplacedFileLock.h"
#include "shapelib/canvas/Diagram.h"
#include "shapes/element/DiagramContext.h"

#include <wx/bitmap.h>
#include <wx/geometry.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

class AX_Diagram;
class AX_DiagramDocument;
class wxMemoryDC;
class AX_ElementShape;

// The two metafile formats of the export.
enum class AX_MetafileFormat
{
    Enhanced, // .emf
    Plain     // .wmf, with the placeable header
};

// Export bitmaps larger than this (pixels, or pixels a side) are refused
// before anything is allocated.
constexpr long long AX_MaxExportBitmapPixels = 100000000LL;
constexpr int AX_MaxExportBitmapSide = 32767;

// Whether a shape gets a clause of its own in the diagram file: false for
// none and for the companions (handles, line labels, lifelines, icon labels)
// that their owner makes again when it is read.
bool AX_IsStoredShape(const wxShape* shape);
// Whether the shape is of the registered class called className or derives
// from it; false when no such class is registered.
bool AX_IsShapeOfClass(const wxShape& shape, const wxString& className);

// diagram.Export in the format of path's extension: the exporter of Export all.
bool AX_ExportDiagram(AX_Diagram& diagram, const wxString& path);

// The diagram owns its shapes (deleted with it) and, while its document is
// open, the exclusive lock of its file (AX_ReplacedFileLock), so that no other
// process opens it or saves over it.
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
    // A file with a syntax error is not read at all.
    bool LoadFile(const wxString& path) override;
    // The bytes SaveFile would write now.
    std::string FileBytes();
    // Why the last failed SaveFile or LoadFile failed, for the user: the
    // system's reason, or the line and clause where reading stopped. Empty
    // when nothing more is known.
    const wxString& GetFileError() const { return m_fileError; }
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
    // Lays every shape out again from its texts (or marks each to be laid
    // out when needed, see wxDiagram::MarkLayoutsStale) and asks the canvas
    // to repaint; nothing without a canvas.
    virtual void RefreshAllShapes();
    // Whether shapes may be laid out as they are needed rather than all at
    // once; a kind whose shapes place one another says no.
    virtual bool LaysOutLazily() const { return true; }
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
    // Places shapes (top-level node shapes) in rows from (30, 30), as
    // AX_ArrangeInRows says: rows of 500 units, or wider ones where those
    // would stack the shapes into a tower; their centres move, nothing is
    // drawn or recorded.
    virtual void ArrangeShapes(const oglShapeList& shapes);
    // Sizes shapes not yet on the diagram to their texts as the canvas
    // measures them, then places them in rows as ArrangeShapes does, below
    // every top-level shape already on the diagram. measured, when given, is
    // asked after each shape is measured; when it answers false the shapes
    // stay unplaced and the result is false.
    bool ArrangeNewShapes(const oglShapeList& shapes, const std::function<bool()>& measured = nullptr);

    // Export. Every picture starts at the diagram's origin (0, 0) and is
    // written through the atomic replace: on failure the old file stays and
    // no temporary file is left.
    // Writes the diagram in the format of extension (any case): "emf" an
    // enhanced and "wmf" a plain metafile, "bmp", "tiff" and "png" a bitmap,
    // the kind's own extension (without dot) a diagram file. Tells the
    // result in one box ("Exported", or "Export failed" with the reason: the
    // refusal of a picture that would show nothing or not fit its format, or
    // the system's) and returns it.
    bool Export(const wxString& path, const wxString& extension);
    // False without a canvas, or when the drawing shows nothing or does not
    // fit the format (the reason is kept for the result box).
    bool ExportMetafile(const wxString& path, AX_MetafileFormat format = AX_MetafileFormat::Enhanced);
    // A bitmap 10 pixels larger than the drawing in each direction; a drawing
    // that shows nothing, or a size beyond the limits above ("Cannot allocate
    // export bitmap"), is refused with the reason kept for the result box.
    bool ExportBitmap(const wxString& path, wxBitmapType type);
    // This diagram's file written to another path, every element shape
    // unshared so that the copy holds all element data; the diagram's own
    // file, lock and document are left alone.
    bool ExportDiagramFile(const wxString& path);
    // The bounding box of the drawing widened by the margin (10, or 20 when
    // the drawing reaches beyond 1000 in x or y); false without a canvas.
    bool GetExtent(int32_t& minX, int32_t& minY, int32_t& maxX, int32_t& maxY);
    // A white canvas background while on, else the settings' colour.
    void SetExportMode(bool on);

    // How many stored shapes precede shape in the list; -1 when it is not listed.
    long GetStoredPosition(const wxShape* shape) const;
    // Lists shape again right after the first `position` stored shapes (at
    // the end when there are fewer, or for -1) and gives it the canvas;
    // nothing when it is listed already.
    void InsertAtStoredPosition(wxShape* shape, long position);

    // Locks path (true when it is locked already); a lock held on another
    // file is released once the new one is taken. False, with the old lock
    // kept, when path cannot be locked.
    bool AcquireLock(const wxString& path);
    // Always true.
    bool ReleaseLock();
    bool IsLockHeld() const { return m_lock.IsHeld(); }
    // Whether the lock held is on path (under any spelling).
    bool HoldsLockOn(const wxString& path) const;
    // Whether nobody (another process, or another document) holds the lock
    // of path now; true for a file that does not exist.
    static bool CanLock(const wxString& path);
    // Moves the diagram's file to newPath, never replacing a file there, and
    // the lock with it. False, with file and lock as they were, when newPath
    // cannot be locked or the move fails.
    bool MoveLockedFile(const wxString& oldPath, const wxString& newPath);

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
    bool WriteDatabase(const wxString& path);
    // Takes the lock of path into lock (the retry question names a diagram).
    static bool Lock(AX_ReplacedFileLock& lock, const wxString& path);

    // Draws the diagram on dc at scale 1 in export mode.
    void DrawForExport(wxDC& dc);
    // Paints the band of the picture that starts top pixels down on white.
    void PaintBand(wxMemoryDC& dc, int top);
    // The picture of size, painted band by band on band, as a PNG into file.
    bool WritePngBands(FILE* file, wxBitmap& band, const wxSize& size);

    AX_ReplacedFileLock m_lock;
    wxString m_fileError;
    // Why the running export wrote nothing: its refusal, or the system's reason.
    wxString m_exportError;
    // While a diagram-file export writes: element shapes are saved unshared.
    bool m_savingUnshared = false;
};
