// Starting and ending the shape library, and the registration of the classes
// that diagram files create by name. The one file that sees every concern.
#include "shapelib/OglStartup.h"

#include "shapelib/basic/CircleShape.h"
#include "shapelib/basic/PolygonControlPoint.h"
#include "shapelib/basic/PolygonShape.h"
#include "shapelib/basic/TextShape.h"
#include "shapelib/canvas/Diagram.h"
#include "shapelib/canvas/ShapeCanvas.h"
#include "shapelib/composite/Constraint.h"
#include "shapelib/line/LineShape.h"
#include "shapelib/shape/ControlPoint.h"
#include "shapelib/shape/OglFonts.h"
#include "shapelib/shape/OglStock.h"
#include "shapelib/shape/TextLayoutCache.h"

// Classes that files name but no code may mention. An object with external
// linkage referring to their class information keeps them in any program that
// links this file from the static library, so creation by name finds them.
extern const wxClassInfo* const oglRegisteredClasses[];
const wxClassInfo* const oglRegisteredClasses[] = {
    CLASSINFO(wxRectangleShape),      CLASSINFO(wxTextShape),   CLASSINFO(wxPolygonShape),
    CLASSINFO(wxEllipseShape),        CLASSINFO(wxCircleShape), CLASSINFO(wxControlPoint),
    CLASSINFO(wxPolygonControlPoint), CLASSINFO(wxLineShape),   CLASSINFO(wxDiagram),
    CLASSINFO(wxShapeCanvas),         CLASSINFO(wxShapeRegion), CLASSINFO(wxShapeTextLine),
    CLASSINFO(wxAttachmentPoint)};

void wxOGLInitialize()
{
    oglCreateStockObjects();
    OGLInitializeConstraintTypes();
}

void wxOGLCleanUp()
{
    oglFreeStockObjects();
    oglClearFontCache();
    wxTextLayoutCache::Get().Clear();
    OGLCleanUpConstraintTypes();
}
