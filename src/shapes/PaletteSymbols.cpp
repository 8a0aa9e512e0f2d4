// The palette's symbols of each diagram kind, made from the kind's tool table.
#include "shapes/PaletteSymbols.h"

#include "shapes/KindTools.h"
#include "shapes/SymbolTable.h"
#include "shapes/handler/EvtHandler.h"

#include "shapelib/shape/Shape.h"

void AX_AddPaletteSymbols(AX_SymbolTable& table, int32_t diagramKind)
{
    for (const AX_KindTool& tool : AX_GetKindTools(diagramKind))
    {
        wxShape* prototype = tool.makePrototype ? tool.makePrototype() : nullptr;
        if (prototype)
        {
            prototype->AssignNewIds();
            AX_AttachEvtHandler(*prototype);
        }
        table.AddSymbol(new AX_Symbol(tool.name, prototype));
    }
}
