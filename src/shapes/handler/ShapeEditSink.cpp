// The installed shape-edit sink, the default one without a view, and the message maker.
#include "shapes/handler/ShapeEditSink.h"

#include "shapelib/line/LineShape.h"

#include "model/support/Hook.h"

#include <utility>

namespace
{
// Answers as though the canvas had no view: no selection list, no repository path (edits skip the
// repository), and pending line shapes are ignored.
class NoViewSink : public AX_ShapeEditSink
{
public:
    bool HasView(wxShapeCanvas&) override { return false; }
    void DeselectAll(wxShapeCanvas&) override {}
    void RecordSelection(wxShapeCanvas&, wxShape&, bool) override {}
    bool GetRepositoryPath(wxShapeCanvas&, wxString&) override { return false; }
    void SetLineDrawingShape(wxShapeCanvas&, wxShape*) override {}
};

NoViewSink s_noView;
AX_Hook<AX_ShapeEditSink*> s_sink(&s_noView);

// A function-local static is built on its first call, so an install made during another file's
// static initialisation still finds it constructed.
AX_Hook<AX_MessageMaker>& MessageMaker()
{
    static AX_Hook<AX_MessageMaker> maker;
    return maker;
}
} // namespace

AX_ShapeEditSink& AX_GetShapeEditSink()
{
    return *s_sink.Get();
}

AX_ShapeEditSink* AX_SetShapeEditSink(AX_ShapeEditSink* sink)
{
    return s_sink.Install(sink);
}

AX_MessageMaker AX_SetMessageMaker(AX_MessageMaker maker)
{
    return MessageMaker().Install(std::move(maker));
}

const AX_MessageMaker& AX_GetMessageMaker()
{
    return MessageMaker().Get();
}
