// The installed shape-edit sink, the default one without a view, and the message maker.
#include "shapes/handler/ShapeEditSink.h"

#include "shapelib/line/LineShape.h"

#include <utility>

namespace
{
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
AX_ShapeEditSink* s_sink = nullptr;
AX_MessageMaker s_messageMaker;
} // namespace

AX_ShapeEditSink& AX_GetShapeEditSink()
{
    return s_sink ? *s_sink : s_noView;
}

AX_ShapeEditSink* AX_SetShapeEditSink(AX_ShapeEditSink* sink)
{
    return std::exchange(s_sink, sink);
}

AX_MessageMaker AX_SetMessageMaker(AX_MessageMaker maker)
{
    return std::exchange(s_messageMaker, std::move(maker));
}

const AX_MessageMaker& AX_GetMessageMaker()
{
    return s_messageMaker;
}
