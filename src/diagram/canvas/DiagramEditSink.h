// AX_DiagramEditSink: the diagram layer's side of the line and shape edits: commands, selection, repository, pending
// lines.
#pragma once

#include "shapes/handler/ShapeEditSink.h"
#include "shapes/lines/LineEditSink.h"

class AX_DiagramView;

// Reaches the view, its document and its diagram through the canvas, which
// must be an AX_Canvas; any other canvas has no view and no document.
class AX_DiagramEditSink : public AX_LineEditSink, public AX_ShapeEditSink
{
public:
    bool HasDocument(wxShapeCanvas& canvas) override;
    int32_t GetDiagramKind(wxShapeCanvas& canvas) override;
    // One AX_DiagramCommand: a cut step per cut shape, then a step per step.
    bool Submit(wxShapeCanvas& canvas, AX_LineCommand command) override;
    void SetDragStartPoint(wxShapeCanvas& canvas, double x, double y) override;
    bool StartDragging(wxShapeCanvas& canvas, double x, double y, int keys, int attachment,
                       wxControlPoint& handle) override;

    bool HasView(wxShapeCanvas& canvas) override;
    void DeselectAll(wxShapeCanvas& canvas) override;
    void RecordSelection(wxShapeCanvas& canvas, wxShape& shape, bool selected) override;
    bool GetRepositoryPath(wxShapeCanvas& canvas, wxString& path) override;
    void SetLineDrawingShape(wxShapeCanvas& canvas, wxShape* shape) override;

private:
    static AX_DiagramView* ViewOf(wxShapeCanvas& canvas);
};

// Installs the diagram layer's sinks for the shapes and the maker of message
// lines, once; the first diagram canvas does it.
void AX_InstallDiagramEditSinks();
