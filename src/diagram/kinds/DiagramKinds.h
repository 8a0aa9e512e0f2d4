// The seven diagram kinds: titles, file extensions, document templates and the swimlane output height.
#pragma once

#include "model/kinds/ElementKinds.h"

#include <wx/string.h>

#include <cstdint>
#include <vector>

class wxDiagram;
class wxDocManager;
class wxDocTemplate;

// The kind title ("Class Diagram", ...), the diagram's "type" in its file;
// empty for an unknown kind.
wxString AX_GetDiagramKindTitle(int32_t kind);
// The diagram file extension without its dot ("tsc", ...); empty for an unknown kind.
wxString AX_GetDiagramKindExtension(int32_t kind);

// Registers the seven templates with manager in the order class, use case,
// sequence, package, statechart, activity, component; returns them in that
// order (owned by the manager).
std::vector<wxDocTemplate*> AX_RegisterDiagramTemplates(wxDocManager& manager);

// Sets AX_SwimlaneOutputHeight from the diagram's shapes other than swimlanes:
// 40 below the lowest bottom, at least 240.
void AX_ComputeSwimlaneOutputHeight(wxDiagram& diagram);
