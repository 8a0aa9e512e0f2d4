// Helpers of the line tests, beside the shape library's (scratch dc, boxes):
// shapes joined by model lines, a canvas in a frame, an event handler with
// connection rules, and a line-edit sink that records the commands and can
// carry them out on a diagram.
#pragma once

#include "shapelib/ShapelibTestSupport.h"

#include "shapes/lines/LineEditSink.h"
#include "shapes/lines/RelationshipShape.h"
#include "shapes/lines/TransitionShape.h"

#include "shapelib/canvas/Diagram.h"
#include "shapelib/canvas/ShapeCanvas.h"

#include <wx/frame.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A line of the given points (at least two), not joined to anything.
template <class Line = AX_RelationshipShape>
std::unique_ptr<Line> MakeLine(std::vector<wxRealPoint> points)
{
    auto line = std::make_unique<Line>();
    line->SetLinePoints(points);
    return line;
}

// A line of kind (1-7, or 11 for a transition line) joined from from to to
// and placed, with bends between its ends.
template <class Line = AX_RelationshipShape>
Line* Join(wxShape& from, wxShape& to, int kind, std::vector<wxRealPoint> bends = {})
{
    auto* line = new Line;
    std::vector<wxRealPoint> points{{-999, -999}};
    points.insert(points.end(), bends.begin(), bends.end());
    points.emplace_back(-999, -999);
    line->SetLinePoints(points);
    if constexpr (std::is_same_v<Line, AX_TransitionShape>)
        line->SetTransitionKind();
    else
        line->SetNewLineKind(kind);
    from.AddLine(line, &to, 0, 0);
    line->Show(true);
    line->UpdateEnds();
    return line;
}

// Connection rules for tests: allows what the predicate allows, and keeps
// the calls and the line mode.
class TestConnector : public wxShapeEvtHandler, public AX_LineConnector
{
public:
    explicit TestConnector(wxShape* shape) : wxShapeEvtHandler(shape, shape) {}
    void SetLineMode(int kind) override { mode = kind; }
    void ClearLineMode() override { mode = 0; }
    bool CanConnect(wxShape* from, wxShape* to) override
    {
        calls.push_back({from, to, mode});
        return mode != 0 && (!allow || allow(from, to));
    }
    struct Call
    {
        wxShape* from;
        wxShape* to;
        int mode;
    };
    std::function<bool(wxShape*, wxShape*)> allow;
    std::vector<Call> calls;
    int mode = 0;
};

// Puts a fresh connector in front of shape; a connector given before is
// deleted (the shape owns a handler that is not itself).
inline TestConnector* GiveConnector(wxShape& shape)
{
    auto handler = std::make_unique<TestConnector>(&shape);
    std::unique_ptr<wxShapeEvtHandler> old;
    if (shape.GetEventHandler() != &shape)
        old.reset(shape.GetEventHandler());
    shape.SetEventHandler(handler.get());
    return handler.release();
}

// Records every submitted command; with a diagram it carries them out the
// way the diagram's command steps do (swap, add line, cut).
class RecordingSink : public AX_LineEditSink
{
public:
    bool HasDocument(wxShapeCanvas&) override { return hasDocument; }
    int32_t GetDiagramKind(wxShapeCanvas&) override { return diagramKind; }
    bool Submit(wxShapeCanvas& canvas, AX_LineCommand command) override
    {
        if (!hasDocument)
            return false;
        names.push_back(command.name);
        if (perform)
            Perform(canvas, command);
        commands.push_back(std::move(command));
        return true;
    }
    void SetDragStartPoint(wxShapeCanvas&, double x, double y) override { dragStart = wxRealPoint(x, y); }
    bool StartDragging(wxShapeCanvas&, double, double, int, int, wxControlPoint& handle) override
    {
        draggedHandle = &handle;
        return true;
    }

    bool hasDocument = true;
    bool perform = false;
    int32_t diagramKind = 2;
    std::vector<wxString> names;
    std::deque<AX_LineCommand> commands; // a deque: commands move but do not copy
    wxRealPoint dragStart{-1, -1};
    wxControlPoint* draggedHandle = nullptr;
    // Shapes the performed commands took off the diagram; deleted with the sink.
    std::vector<std::unique_ptr<wxShape>> removed;

private:
    void Perform(wxShapeCanvas& canvas, AX_LineCommand& command)
    {
        wxDiagram* diagram = canvas.GetDiagram();
        for (wxShape* shape : command.cutShapes)
        {
            shape->Select(false);
            shape->Unlink();
            diagram->RemoveShape(shape);
            shape->SetCanvas(nullptr);
            removed.emplace_back(shape);
        }
        for (AX_LineStep& step : command.steps)
        {
            if (step.canvasShape)
            {
                // A swap: the canvas shape takes the saved copy's state.
                const bool selected = step.canvasShape->Selected();
                step.canvasShape->Select(false);
                step.savedShape->CopyWithHandler(*step.canvasShape);
                if (selected)
                    step.canvasShape->Select(true);
                continue;
            }
            auto* line = dynamic_cast<wxLineShape*>(step.savedShape.release());
            diagram->AddShape(line);
            line->GetFrom()->AddLine(line, line->GetTo(), line->GetAttachmentFrom(), line->GetAttachmentTo());
            ScratchDC scratch;
            line->GetEventHandler()->OnMoveLink(scratch.dc, true);
        }
    }
};

// Installs a sink for one test and restores the previous one after it.
class ScopedSink
{
public:
    explicit ScopedSink(AX_LineEditSink& sink) : m_previous(AX_SetLineEditSink(&sink)) {}
    ~ScopedSink() { AX_SetLineEditSink(m_previous); }
    ScopedSink(const ScopedSink&) = delete;
    ScopedSink& operator=(const ScopedSink&) = delete;

private:
    AX_LineEditSink* m_previous;
};

// A diagram on a canvas in a frame; deletes every shape at the end.
class CanvasFixture
{
public:
    CanvasFixture()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "lines", wxDefaultPosition, wxSize(520, 440));
        canvas = new wxShapeCanvas(frame, wxID_ANY, wxPoint(0, 0), wxSize(500, 400));
        canvas->SetDiagram(&diagram);
        diagram.SetCanvas(canvas);
    }
    ~CanvasFixture()
    {
        diagram.DeleteAllShapes();
        delete frame;
    }
    CanvasFixture(const CanvasFixture&) = delete;
    CanvasFixture& operator=(const CanvasFixture&) = delete;

    template <class Shape>
    Shape* Add(Shape* shape)
    {
        shape->AddToCanvas(canvas);
        return shape;
    }
    wxRectangleShape* AddRect(double x, double y, double w, double h)
    {
        auto* rect = MakeRect(x, y, w, h).release();
        rect->AssignNewIds();
        return Add(rect);
    }

    wxFrame* frame;
    wxShapeCanvas* canvas;
    wxDiagram diagram;
};
