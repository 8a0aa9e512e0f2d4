// AX_DiagramView: the view of a diagram document: its canvas, its selection and its zoom.
#pragma once

#include "shapelib/shape/Shape.h"

#include <wx/docview.h>

#include <cstdint>
#include <unordered_set>

class AX_DiagramDocument;
class wxShapeCanvas;

// The selection keeps the order in which shapes were selected; a set beside
// it makes membership tests cheap for big selections. The view does not own
// its canvas (the frame does).
class AX_DiagramView : public wxView
{
    wxDECLARE_DYNAMIC_CLASS(AX_DiagramView);

public:
    AX_DiagramView() = default;

    // Paints the document's diagram.
    void OnDraw(wxDC* dc) override;
    // Repaints the canvas.
    void OnUpdate(wxView* sender, wxObject* hint = nullptr) override;
    // The library's title update.
    void OnChangeFilename() override;

    AX_DiagramDocument* GetDiagramDocument() const;
    void SetCanvas(wxShapeCanvas* canvas) { m_canvas = canvas; }
    wxShapeCanvas* GetCanvas() const { return m_canvas; }

    // Selects or deselects every top-level shape of the diagram; the
    // selection list follows.
    virtual void SelectAll(bool select);
    // Adds shape to the selection list (once); the shape's own flag is the caller's.
    virtual void SelectShape(wxShape* shape);
    // Takes shape off the selection list.
    virtual void DeselectShape(wxShape* shape);
    const oglShapeList& GetSelection() const { return m_selection; }
    bool IsInSelection(const wxShape* shape) const { return m_selected.count(shape) != 0; }

    int32_t GetInZoom() const { return m_inZoom; }
    int32_t GetOutZoom() const { return m_outZoom; }
    void SetZooms(int32_t in, int32_t out) { m_inZoom = in; m_outZoom = out; }
    // Applies the current zoom to the canvas; nothing here.
    virtual void ApplyZoom() {}

private:
    wxShapeCanvas* m_canvas = nullptr;
    oglShapeList m_selection;
    std::unordered_set<const wxShape*> m_selected;
    int32_t m_inZoom = 100;
    int32_t m_outZoom = 40;
};
