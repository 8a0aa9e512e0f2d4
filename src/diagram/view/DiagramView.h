// AX_DiagramView: the view of a diagram document: its canvas, its selection, its zoom and its editing commands.
#pragma once

#include "shapelib/shape/Shape.h"

#include <wx/docview.h>

#include <cstdint>
#include <unordered_set>

class AX_Diagram;
class AX_DiagramCommand;
class AX_DiagramDocument;
class AX_ElementRepository;
class AX_ElementShape;
struct AX_ElementListItem;
class wxShapeCanvas;
class wxWindow;

// Whether a shape can join a view's selection: false for none, handles,
// line labels, lifelines and icon labels.
bool AX_IsSelectableShape(const wxShape* shape);

// Lets the user choose an element of kind (AX_ElementKind) among all of the
// repository's, by name; false when cancelled or the repository cannot be
// read (told). item receives the choice.
bool AX_SelectElementFromRepository(wxWindow* parent, AX_ElementRepository* repository, int32_t kind,
                                    AX_ElementListItem& item);

// The selection keeps the order in which shapes were selected; a set beside
// it makes membership tests cheap for big selections. The view does not own
// its frame or canvas (the frame holds the canvas and closes with the view).
// Commands on a view without canvas or document do nothing.
class AX_DiagramView : public wxView
{
    wxDECLARE_DYNAMIC_CLASS(AX_DiagramView);

public:
    AX_DiagramView() = default;
    ~AX_DiagramView() override;

    // Paints the document's diagram.
    void OnDraw(wxDC* dc) override;
    // Repaints the canvas and the rulers.
    void OnUpdate(wxView* sender, wxObject* hint = nullptr) override;
    // The library's title update.
    void OnChangeFilename() override;
    // The base view only applies its zoom; the kind views make frame and canvas.
    bool OnCreate(wxDocument* doc, long flags) override;
    // Closes the document (which may refuse) and lets go of the canvas.
    bool OnClose(bool deleteWindow) override;
    // The shell's printout of this view; null without a shell.
    wxPrintout* OnCreatePrintout() override;

    AX_DiagramDocument* GetDiagramDocument() const;
    // The document's diagram; null without one.
    AX_Diagram* GetAXDiagram() const;
    void SetCanvas(wxShapeCanvas* canvas) { m_canvas = canvas; }
    wxShapeCanvas* GetCanvas() const { return m_canvas; }

    // Selection.
    // Selects or deselects every top-level selectable shape of the diagram;
    // the selection list follows.
    virtual void SelectAll(bool select);
    // Adds shape to the selection list (once) or takes it off; the shape's
    // own flag is the caller's.
    virtual void SelectShape(wxShape* shape, bool select = true);
    void DeselectShape(wxShape* shape) { SelectShape(shape, false); }
    const oglShapeList& GetSelection() const
    {
        CompactSelection();
        return m_selection;
    }
    bool IsInSelection(const wxShape* shape) const { return m_selected.count(shape) != 0; }
    // The first top-level selectable shape, in diagram order, that is selected.
    wxShape* FindSelectedShape() const;
    // Appends the selected top-level selectable shapes in diagram order, only
    // those of classInfo when one is given.
    void FindSelectedShapes(oglShapeList& shapes, wxClassInfo* classInfo = nullptr) const;

    // Clipboard commands.
    virtual void OnSelectAll(wxCommandEvent& event);
    virtual void OnCut(wxCommandEvent& event);
    virtual void OnCopy(wxCommandEvent& event);
    virtual void OnPaste(wxCommandEvent& event);
    virtual void OnDelete(wxCommandEvent& event);
    // Submits one "Cut" command taking shapes (and the lines joined to them)
    // off the diagram, also for an empty list.
    void DoCut(const oglShapeList& shapes);
    // The cut steps of shapes: lines before what they join, anchors before
    // the lines they hang on, undo restoring shapes first.
    void AddCutStates(AX_DiagramCommand& command, const oglShapeList& shapes);

    // Placing shapes: a left click on the background at (x, y), logical
    // canvas coordinates, places the current palette tool's shape.
    virtual void CreateElementAt(double x, double y);
    // The Insert menu's constraint, note and anchor items select their tools.
    virtual void OnInsertTool(wxCommandEvent& event);

    // Zoom (percentages 5..200; scroll positions in scroll units).
    virtual void OnSwitchZoom(wxCommandEvent& event);
    virtual void OnZoomIn(wxCommandEvent& event);
    virtual void OnZoomOut(wxCommandEvent& event);
    virtual void OnRefresh(wxCommandEvent& event);
    // Keeps sx, sy (negatives become 0) unless a shape is selected: then the
    // position that centres the first selected shape.
    virtual void GetSelectionScrollPos(int32_t& sx, int32_t& sy);
    virtual void SetZoom(int32_t percentage, int32_t sx, int32_t sy);
    // Makes the in-zoom active and applies it.
    virtual void ApplyZoom();
    // The same, leaving the shapes' layout to the caller, who lays them out
    // next (opening a file).
    void ApplyZoomScale();

    // A right click on the background at (x, y), logical: deselects all and
    // shows the shell's diagram popup menu there.
    virtual void ShowDiagramPopup(double x, double y);

    // The selection of Generate and Analyze code (which the code commands
    // handle): with nothing selected, selects every shape; then shows every
    // shape but the element shapes deselected. The canvas's diagram, or null
    // when it shows none.
    AX_Diagram* PrepareCodeSelection();
    // The diagram the canvas shows; null without one.
    AX_Diagram* GetCanvasDiagram() const;

    // Output mode (pictures, printing, the clipboard): dotted lines drawn
    // dash by dash and a white canvas background.
    virtual void SetOutputMode(bool on);

    // Export: the export file dialog, then the diagram's export; and every
    // open diagram to its export path, the outcome in the status line.
    virtual void OnExport(wxCommandEvent& event);
    virtual void OnExportAll(wxCommandEvent& event);

    // Element and property commands. Element properties works on the
    // selected shape (FindSelectedShape); autosize, select from repository,
    // deep copy and deep delete on the first shape of the selection list;
    // straighten on every line of it.
    virtual void OnElementProperties(wxCommandEvent& event);
    virtual void OnDiagramProperties(wxCommandEvent& event);
    // Toggles the details after the check of the diagram popup's item: an
    // undoable "Hide details" command when the diagram's flag changes.
    virtual void OnHideDetails(wxCommandEvent& event);
    virtual void OnAutosize(wxCommandEvent& event);
    // One "Straighten lines" command, submitted also when it holds no step.
    virtual void OnStraightenLines(wxCommandEvent& event);
    // Binds a shared element shape to an element the user chooses.
    virtual void OnSelectFromRepository(wxCommandEvent& event);
    // A new element: a copy 20 to the right and below, without lines, named
    // anew, added and selected by one "Deep copy" command.
    virtual void OnDeepCopy(wxCommandEvent& event);
    // A shared element leaves the repository first (after a question); then
    // the shape is cut with its lines ("Cut"; the clipboard is left alone).
    virtual void OnDeepDelete(wxCommandEvent& event);
    // An operation item of a message's popup menu (the event's object) names
    // the selected message: "Edit properties".
    virtual void OnEditShapeProperties(wxCommandEvent& event);

    int32_t GetInZoom() const { return m_inZoom; }
    int32_t GetOutZoom() const { return m_outZoom; }
    void SetZooms(int32_t in, int32_t out)
    {
        m_inZoom = in;
        m_outZoom = out;
    }
    bool IsInZoomActive() const { return m_inZoomActive; }
    // The stored scroll positions of the in-zoom and the out-zoom.
    wxPoint GetInScroll() const { return {m_inScrollX, m_inScrollY}; }
    wxPoint GetOutScroll() const { return {m_outScrollX, m_outScrollY}; }

    // The diagram's property dialog (also a double click on the background);
    // the open diagrams are refreshed afterwards, also after Cancel.
    virtual void EditDiagramProperties();

protected:
    wxShapeCanvas* m_canvas = nullptr;

private:
    // The active zoom's percentage and scroll fields.
    struct ActiveZoom
    {
        int32_t& percentage;
        int32_t& scrollX;
        int32_t& scrollY;
    };
    ActiveZoom GetActiveZoom();
    // Zoom in (+4) or out (-4) on the active zoom, within 5..200.
    void StepZoom(int32_t step);
    // The canvas's view start, in scroll units.
    void ReadViewStart(int32_t& sx, int32_t& sy) const;
    // Sets the canvas's scroll range, position and scale for a zoom; the
    // diagram shown, or null when there is nothing to zoom.
    AX_Diagram* ScaleCanvas(int32_t percentage, int32_t sx, int32_t sy);
    // The scroll range in scroll units at scale: the diagram's stored width
    // and height in pixels, widened where shapes reach beyond them, so that
    // scrolling reaches every shape whatever size the diagram was given.
    wxSize ScrollUnits(AX_Diagram& diagram, double scale) const;
    // Widens or narrows the scroll range to ScrollUnits after the shapes
    // changed, keeping the view where it is.
    void FitScrollRange();
    // Makes the in-zoom active and scrolls to it, laying the shapes out at
    // its scale or not.
    void ActivateInZoom(bool layOut);
    // The shape a tool places (owned by the caller), its command name; null
    // when the tool places none.
    wxShape* MakeToolShape(int32_t toolId, wxString& commandName) const;
    // Gives a placed element shape its default name and location; false
    // (after telling the user) when that is impossible.
    bool NameNewElement(wxShape& shape) const;
    // Copies the selected shapes to the diagram clipboard.
    void CopySelectionToClipboard();
    // The first shape of the selection list; null when it is empty.
    wxShape* FirstSelected() const;
    // Refreshes shape (null: every element shape) in every open diagram.
    void RefreshOpenDiagrams(AX_ElementShape* shape);
    // Deletes a shared element from the canvas diagram's repository (told
    // when that fails); afterwards the shape holds element id 0.
    bool DeleteFromRepository(AX_ElementShape& element);
    // The target of an export chosen in the dialog: false (told) when it is
    // an open diagram's file.
    bool CanExportTo(const wxString& path) const;

    // Drops the shapes deselected since the last read from the list, in one
    // pass: deselecting many shapes one by one stays linear.
    void CompactSelection() const;

    // The selection in order; may still hold shapes no longer in m_selected
    // (read it through GetSelection).
    mutable oglShapeList m_selection;
    std::unordered_set<const wxShape*> m_selected;
    bool m_inZoomActive = true;
    int32_t m_inZoom = 100;
    int32_t m_outZoom = 40;
    int32_t m_inScrollX = 0;
    int32_t m_inScrollY = 0;
    int32_t m_outScrollX = 0;
    int32_t m_outScrollY = 0;
    // The scroll range last given to the canvas, in scroll units.
    wxSize m_scrollUnits;

    wxDECLARE_EVENT_TABLE();
};
