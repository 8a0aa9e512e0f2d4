// AX_DrawInLayers: the drawing order of diagrams and of the clipboard's pictures.
#pragma once

#include "shapelib/shape/Shape.h"

class wxDC;

// Draws the shapes without a parent in the diagrams' layers: swimlanes
// behind everything, then the other shapes and lines, then notes, each
// layer in the order given.
void AX_DrawInLayers(const oglShapeList& shapes, wxDC& dc);
