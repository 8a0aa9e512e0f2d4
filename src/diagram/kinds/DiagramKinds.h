// The seven diagram kinds: titles, file extensions, Insert-menu tools, document templates and the swimlane output
// height.
#pragma once

#include "model/kinds/ElementKinds.h"

#include <wx/string.h>

#include <cstdint>
#include <vector>

class wxDiagram;
class wxDocManager;
class wxDocTemplate;

// An Insert-menu item of a diagram kind and the palette tool it selects.
struct AX_InsertItem
{
    int menuId;
    int32_t toolId;
};

// The kind title ("Class Diagram", ...), the diagram's "type" in its file;
// empty for an unknown kind.
wxString AX_GetDiagramKindTitle(int32_t kind);
// The diagram file extension without its dot ("tsc", ...); empty for an unknown kind.
wxString AX_GetDiagramKindExtension(int32_t kind);
// The kind's Insert-menu items (empty for an unknown kind); the items 112 to
// 114 common to every kind are served by the base view.
const std::vector<AX_InsertItem>& AX_GetInsertItems(int32_t kind);
// The palette tool of an Insert-menu id in kind; -1 when the kind has no such item.
int32_t AX_FindInsertTool(int32_t kind, int menuId);

// Registers the seven templates with manager in the order class, use case,
// sequence, package, statechart, activity, component; returns them in that
// order (owned by the manager).
std::vector<wxDocTemplate*> AX_RegisterDiagramTemplates(wxDocManager& manager);

// Sets AX_SwimlaneOutputHeight from the diagram's shapes other than swimlanes:
// 40 below the lowest bottom, at least 240.
void AX_ComputeSwimlaneOutputHeight(wxDiagram& diagram);
