// The palette's symbols of each diagram kind: names, tool ids and prototype shapes.
#pragma once

#include <cstdint>

class AX_SymbolTable;

// Adds the symbols of the diagram kind (AX_DiagramKind, 1 to 7) to table, one
// per tool of the kind's tool table in its order, so that a symbol's tool id
// is its tool's; any other kind adds none. Each prototype gets new shape
// identifiers and an event handler of its own. Line symbols carry no
// prototype: lines are made by the line factory from the relation kind.
void AX_AddPaletteSymbols(AX_SymbolTable& table, int32_t diagramKind);
