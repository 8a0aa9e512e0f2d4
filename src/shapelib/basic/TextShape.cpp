// The text shape.
#include "shapelib/basic/TextShape.h"

wxIMPLEMENT_DYNAMIC_CLASS(wxTextShape, wxRectangleShape);

void wxTextShape::OnDraw(wxDC&) {}
