// AX_DiagramView: the view of a diagram document: its canvas, its selection, its zoom and its editing commands.
#pragma once

#include "shapelib/shape/Shape.h"

#include <wx/docview.h>

#include <cstdint>
#include <unordered_set>

class AX_Diagram;
class AX_DiagramCommand;
class AX_DiagramDocument;
class wxShapeCanvas;
class wxUpdateUIEvent;

// Whether a shape can join a view's selection: false for none, handles,
// line labels, lifelines and icon labels.
bool AX_IsSelectableShape(const wxShape* shape);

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
    const oglShapeList& GetSelection() const { return m_selection; }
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
    virtual void OnClear(wxCommandEvent& event);
    // Submits one "Cut" command taking shapes (and the lines joined to them)
    // off the diagram, also for an empty list.
    void DoCut(const oglShapeList& shapes);
    // The cut steps of shapes: lines before what they join, anchors before
    // the lines they hang on, undo restoring shapes first.
    void AddCutStates(AX_DiagramCommand& command, const oglShapeList& shapes);

    // Does nothing: the canvas hands it every mouse event first.
    virtual void OnCanvasMouseEvent(wxMouseEvent& event);

    // Update rules.
    virtual void OnUpdateElementProperties(wxUpdateUIEvent& event);
    virtual void OnUpdateNeedsActiveDiagram(wxUpdateUIEvent& event);
    virtual void OnUpdateCut(wxUpdateUIEvent& event);
    virtual void OnUpdateClear(wxUpdateUIEvent& event);
    virtual void OnUpdateCopy(wxUpdateUIEvent& event);
    virtual void OnUpdatePaste(wxUpdateUIEvent& event);
    virtual void OnUpdateDelete(wxUpdateUIEvent& event);
    virtual void OnUpdateSeveralSelected(wxUpdateUIEvent& event);
    virtual void OnUpdateClassDiagramOnly(wxUpdateUIEvent& event);
    virtual void OnUpdateStraighten(wxUpdateUIEvent& event);
    virtual void OnUpdateUndo(wxUpdateUIEvent& event);
    virtual void OnUpdateRedo(wxUpdateUIEvent& event);
    virtual void OnUpdateOneSelected(wxUpdateUIEvent& event);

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

    // A right click on the background at (x, y), logical: deselects all and
    // shows the shell's diagram popup menu there.
    virtual void ShowDiagramPopup(double x, double y);

    // Output mode (pictures, printing, the clipboard): dotted lines drawn dash by dash.
    virtual void SetOutputMode(bool on);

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

    // The diagram's property dialog (a double click on the background): OK
    // applies the record to the diagram; a changed record marks the document
    // modified and updates its views. The diagram is laid out again after
    // OK and Cancel alike.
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
    // The shape a tool places (owned by the caller), its command name; null
    // when the tool places none.
    wxShape* MakeToolShape(int32_t toolId, wxString& commandName) const;
    // Gives a placed element shape its default name and location; false
    // (after telling the user) when that is impossible.
    bool NameNewElement(wxShape& shape) const;
    // Copies the selected shapes to the diagram clipboard.
    void CopySelectionToClipboard();

    oglShapeList m_selection;
    std::unordered_set<const wxShape*> m_selected;
    bool m_inZoomActive = true;
    int32_t m_inZoom = 100;
    int32_t m_outZoom = 40;
    int32_t m_inScrollX = 0;
    int32_t m_inScrollY = 0;
    int32_t m_outScrollX = 0;
    int32_t m_outScrollY = 0;

    wxDECLARE_EVENT_TABLE();
};
