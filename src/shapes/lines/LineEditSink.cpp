// The installed line-edit sink and the default one that has no document.
#include "shapes/lines/LineEditSink.h"

#include "model/support/Hook.h"

namespace
{
// Acts as if no canvas had a document: every command is refused, the diagram kind is 0, the drag
// start is ignored and no handle drag starts.
class NoDocumentSink : public AX_LineEditSink
{
public:
    bool HasDocument(wxShapeCanvas&) override { return false; }
    int32_t GetDiagramKind(wxShapeCanvas&) override { return 0; }
    bool Submit(wxShapeCanvas&, AX_LineCommand) override { return false; }
    void SetDragStartPoint(wxShapeCanvas&, double, double) override {}
    bool StartDragging(wxShapeCanvas&, double, double, int, int, wxControlPoint&) override { return false; }
};

// Lives for the whole program, so the hook points at a sink from the start.
NoDocumentSink s_noDocument;
AX_Hook<AX_LineEditSink*> s_sink(&s_noDocument);
} // namespace

AX_LineEditSink& AX_GetLineEditSink()
{
    return *s_sink.Get();
}

AX_LineEditSink* AX_SetLineEditSink(AX_LineEditSink* sink)
{
    return s_sink.Install(sink);
}
