// AX_KindTool: the tools of each diagram kind, one row per tool, the source of palettes, Insert menus and symbols.
#pragma once

#include "model/kinds/ElementKinds.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class wxShape;

// The tool id of the first kind tool; the four common tools come before it.
constexpr int32_t AX_FIRST_KIND_TOOL = 204;

// One tool of a diagram kind. A node tool has a prototype maker and no line
// kind; a line tool has a line kind and no prototype (lines are made by the
// line factory from their kind).
struct AX_KindTool
{
    const char* name;            // the element-kind name: symbol name, tooltip and status text
    const char* picture;         // the palette picture's resource name
    AX_RelationKind lineKind;    // AX_RelationNone for node tools
    wxShape* (*makePrototype)(); // null for line tools; a new shape, owned by the caller
    int insertId;                // the command id of the tool's Insert menu item
    const char* insertLabel;     // that item's label, with its mnemonic
    int insertGroup;             // the Insert menu's group (a separator parts two groups)
};

// A kind tool as the palette and the Insert menu show it.
struct AX_ShownKindTool
{
    int32_t toolId;
    const AX_KindTool* tool;
};

// The tools of a diagram kind (AX_DiagramKind 1 to 7; empty for any other) in
// the order of its symbols: the i-th has the tool id AX_FIRST_KIND_TOOL + i.
const std::vector<AX_KindTool>& AX_GetKindTools(int32_t diagramKind);
// The same tools in the order the palette and the Insert menu show them.
std::vector<AX_ShownKindTool> AX_GetShownKindTools(int32_t diagramKind);
// The tool of a tool id in a kind; null when the kind has none.
const AX_KindTool* AX_FindKindTool(int32_t diagramKind, int32_t toolId);
// The tool id of an Insert menu id in a kind; -1 when the kind has no such item.
int32_t AX_FindInsertTool(int32_t diagramKind, int insertId);
