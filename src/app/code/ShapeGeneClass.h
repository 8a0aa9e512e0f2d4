// The generators' view of a class diagram: class shapes and their relationship lines as AX_GeneClass.
#pragma once

#include "codegen/base/GeneClass.h"

#include <vector>

class AX_ClassShape;
class wxDiagram;

// The class and the relationship lines attached to it, in the shape's line
// order (other lines, such as transitions, are left out). Attributes and
// operations come from the shape's own member lists; the template
// parameters are split at "," (and at line ends). An end that is no element
// shape is named "__noName"; ends are told apart by the shapes they are.
// The class knows templateTakers as the diagram's class templates that take
// a template.
AX_GeneClass AX_MakeGeneClass(const AX_ClassShape& shape, const std::vector<AX_GeneTemplate>& templateTakers = {});

// The class templates of a diagram that take a template
// (AX_AddTemplateTaker), in the diagram's order.
std::vector<AX_GeneTemplate> AX_GetTemplateTakers(const wxDiagram& diagram);

// The class shapes of a diagram that are generated: the selected ones, or
// all when none is selected, in the diagram's order.
std::vector<AX_ClassShape*> AX_GetGenerationShapes(const wxDiagram& diagram);
