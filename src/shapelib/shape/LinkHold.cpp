// oglLinkHold: the lines of some shapes kept where they are while a batch of changes runs, then placed once.
#include "shapelib/shape/LinkHold.h"

#include "shapelib/canvas/CanvasDC.h"
#include "shapelib/shape/Shape.h"

oglLinkHold::~oglLinkHold()
{
    if (m_shapes.empty())
        return;
    oglCanvasDC dc(m_canvas);
    for (wxShape* shape : m_shapes)
        shape->ReleaseLinks(dc.Get());
}

void oglLinkHold::Add(wxShape& shape)
{
    if (!m_held.insert(&shape).second)
        return;
    shape.HoldLinks();
    m_shapes.push_back(&shape);
}
