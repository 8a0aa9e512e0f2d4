// The palette's symbols of each diagram kind: names, tool ids and prototype shapes.
#pragma once

#include <cstdint>

class AX_SymbolTable;

// Adds the symbols of the diagram kind (AX_DiagramKind, 1 to 7) to table in
// palette order; any other kind adds none. Each prototype gets new shape
// identifiers and an event handler of its own. Symbols whose shape classes
// are built elsewhere (lines, branches, forks, swimlanes) carry no
// prototype until those classes exist: they are looked up by name only.
void AX_AddPaletteSymbols(AX_SymbolTable& table, int32_t diagramKind);
