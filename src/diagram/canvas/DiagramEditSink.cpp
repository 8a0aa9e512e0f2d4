// The diagram layer's sinks for the edits of lines and shapes.
#include "diagram/canvas/DiagramEditSink.h"

#include "diagram/canvas/Canvas.h"
#include "diagram/command/DiagramCommand.h"
#include "diagram/document/Diagram.h"
#include "diagram/document/DiagramDocument.h"
#include "diagram/view/DiagramView.h"

#include "shapelib/shape/ControlPoint.h"
#include "shapes/sequence/MessageShape.h"

// Gives null for any canvas that is not an AX_Canvas, and for an AX_Canvas whose view has been
// cleared, so every caller below must handle a missing view.
AX_DiagramView* AX_DiagramEditSink::ViewOf(wxShapeCanvas& canvas)
{
    auto* diagramCanvas = dynamic_cast<AX_Canvas*>(&canvas);
    return diagramCanvas ? diagramCanvas->GetView() : nullptr;
}

bool AX_DiagramEditSink::HasDocument(wxShapeCanvas& canvas)
{
    AX_DiagramView* view = ViewOf(canvas);
    // A null at any link of the chain (canvas, view, document, diagram) makes the answer false.
    AX_DiagramDocument* document = view ? view->GetDiagramDocument() : nullptr;
    return document && document->GetAXDiagram();
}

int32_t AX_DiagramEditSink::GetDiagramKind(wxShapeCanvas& canvas)
{
    AX_DiagramView* view = ViewOf(canvas);
    AX_DiagramDocument* document = view ? view->GetDiagramDocument() : nullptr;
    // Unlike HasDocument, this does not require the document to have a diagram; with no view or
    // document the kind is 0.
    return document ? document->GetKindCode() : 0;
}

bool AX_DiagramEditSink::Submit(wxShapeCanvas& canvas, AX_LineCommand command)
{
    if (!HasDocument(canvas))
        return false;
    // HasDocument has just proved that the view and the document exist, so neither is checked
    // again here.
    AX_DiagramDocument* document = ViewOf(canvas)->GetDiagramDocument();
    auto* diagramCommand = new AX_DiagramCommand(command.name, document);
    // The cut steps come first, each holding the shape that is on the canvas and no saved copy, so
    // the command takes those shapes out before the line's own steps run.
    for (wxShape* shape : command.cutShapes)
        diagramCommand->AddState(new AX_CommandState(AX_StepCut, nullptr, shape));
    for (AX_LineStep& step : command.steps)
        diagramCommand->AddState(new AX_CommandState(step.kind, step.savedShape.release(), step.canvasShape));
    // The processor owns the command from here, also when doing it fails.
    return document->GetCommandProcessor()->Submit(diagramCommand, true);
}

void AX_DiagramEditSink::SetDragStartPoint(wxShapeCanvas& canvas, double x, double y)
{
    // Only an AX_Diagram records the point; on any other diagram the call does nothing.
    if (auto* diagram = dynamic_cast<AX_Diagram*>(canvas.GetDiagram()))
        diagram->SetHopExclusionPoint(wxRealPoint(x, y));
}

bool AX_DiagramEditSink::StartDragging(wxShapeCanvas& canvas, double x, double y, int keys, int attachment,
                                       wxControlPoint& handle)
{
    auto* diagramCanvas = dynamic_cast<AX_Canvas*>(&canvas);
    if (!diagramCanvas)
        return false;
    // The canvas takes the handle over as a left drag; false tells the caller that no AX_Canvas
    // was there to do so.
    diagramCanvas->StartDragging(x, y, keys, attachment, &handle);
    return true;
}

bool AX_DiagramEditSink::HasView(wxShapeCanvas& canvas)
{
    return ViewOf(canvas) != nullptr;
}

void AX_DiagramEditSink::DeselectAll(wxShapeCanvas& canvas)
{
    if (AX_DiagramView* view = ViewOf(canvas))
        view->SelectAll(false);
}

void AX_DiagramEditSink::RecordSelection(wxShapeCanvas& canvas, wxShape& shape, bool selected)
{
    AX_DiagramView* view = ViewOf(canvas);
    // Without a view, neither branch runs and the selection is not recorded.
    if (view && selected)
        view->SelectShape(&shape);
    else if (view)
        view->DeselectShape(&shape);
}

bool AX_DiagramEditSink::GetRepositoryPath(wxShapeCanvas& canvas, wxString& path)
{
    auto* diagram = dynamic_cast<AX_Diagram*>(canvas.GetDiagram());
    if (!diagram)
        return false;
    // On false, path is left untouched.
    path = diagram->GetRepositoryPath();
    return true;
}

void AX_DiagramEditSink::SetLineDrawingShape(wxShapeCanvas& canvas, wxShape* shape)
{
    // A null shape ends the pending line; canvases other than AX_Canvas ignore the call.
    if (auto* diagramCanvas = dynamic_cast<AX_Canvas*>(&canvas))
        diagramCanvas->SetLineShape(shape);
}

void AX_InstallDiagramEditSinks()
{
    // The sink is a function-local static, so the pointer handed to both setters stays valid for
    // the rest of the run; the flag makes every later call return at once.
    static AX_DiagramEditSink sink;
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    AX_SetLineEditSink(&sink);
    AX_SetShapeEditSink(&sink);
    AX_InstallMessageMaker();
}
