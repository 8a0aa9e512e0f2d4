// The palette's symbols of each diagram kind and their prototype shapes.
#include "shapes/PaletteSymbols.h"

#include "shapes/SymbolTable.h"
#include "shapes/activity/BranchShape.h"
#include "shapes/activity/ForkShape.h"
#include "shapes/activity/SwimlaneShape.h"
#include "shapes/handler/EvtHandler.h"
#include "shapes/nodes/ActorShape.h"
#include "shapes/nodes/ClassShape.h"
#include "shapes/nodes/ComponentShape.h"
#include "shapes/nodes/PackageShape.h"
#include "shapes/nodes/StateShape.h"
#include "shapes/nodes/SystemBoundaryShape.h"
#include "shapes/nodes/UseCaseShape.h"
#include "shapes/sequence/ObjectShape.h"

#include <functional>
#include <vector>

namespace
{

using Factory = std::function<wxShape*()>;

struct Entry
{
    const char* name;
    Factory make; // null for symbols present by name only
};

AX_ElementShape* Shared(AX_ElementShape* shape)
{
    shape->SetShared(true);
    return shape;
}

Factory State(int type)
{
    return [type] {
        auto* state = new AX_StateShape;
        state->SetStateType(type);
        return state;
    };
}

Factory Fork(int32_t forkType)
{
    return [forkType] { return new AX_ForkShape(forkType); };
}

AX_ElementShape* ObjectFlowObject()
{
    auto* object = new AX_ObjectShape;
    object->SetLifeLine(false);
    return object;
}

Factory Interface(bool iconMode)
{
    return [iconMode] { return Shared(new AX_ClassShape("interface", iconMode)); };
}

const std::vector<Entry>& EntriesOf(int32_t diagramKind)
{
    static const std::vector<Entry> none;
    static const std::vector<Entry> kinds[] = {
        {{"Actor", [] { return Shared(new AX_ActorShape); }},
         {"Use case", [] { return new AX_UseCaseShape; }},
         {"System boundary", [] { return new AX_SystemBoundaryShape; }},
         {"Dependency", nullptr},
         {"Association", nullptr},
         {"Aggregation", nullptr},
         {"Composition", nullptr},
         {"Generalization", nullptr},
         {"Realization", nullptr}},
        {{"Class", [] { return Shared(new AX_ClassShape); }},
         {"Interface", Interface(false)},
         {"Dependency", nullptr},
         {"Association", nullptr},
         {"Aggregation", nullptr},
         {"Composition", nullptr},
         {"Generalization", nullptr},
         {"Realization", nullptr}},
        {{"Object", [] { return new AX_ObjectShape; }},
         {"Message", nullptr},
         {"Return message", nullptr},
         {"Message to self", nullptr}},
        {{"Package", [] { return new AX_PackageShape; }},
         {"Interface", Interface(true)},
         {"Dependency", nullptr},
         {"Realization", nullptr}},
        {{"Initial state", State(AX_StateShape::Initial)},
         {"State", State(AX_StateShape::Normal)},
         {"Final state", State(AX_StateShape::Final)},
         {"History state", State(AX_StateShape::History)},
         {"Transition", nullptr}},
        {{"Action state", State(AX_StateShape::Action)},
         {"Initial state", State(AX_StateShape::Initial)},
         {"Final state", State(AX_StateShape::Final)},
         {"Transition", nullptr},
         {"Branch", [] { return new AX_BranchShape; }},
         {"Horizontal fork/join", Fork(AX_ForkShape::Horizontal)},
         {"Vertical fork/join", Fork(AX_ForkShape::Vertical)},
         {"Object", ObjectFlowObject},
         {"Object flow", nullptr},
         {"Swimlane", [] { return new AX_SwimlaneShape; }}},
        {{"Component", [] { return new AX_ComponentShape; }},
         {"Interface", Interface(true)},
         {"Dependency", nullptr},
         {"Realization", nullptr}},
    };
    if (diagramKind < 1 || diagramKind > 7)
        return none;
    return kinds[diagramKind - 1];
}

} // namespace

void AX_AddPaletteSymbols(AX_SymbolTable& table, int32_t diagramKind)
{
    for (const Entry& entry : EntriesOf(diagramKind))
    {
        wxShape* prototype = entry.make ? entry.make() : nullptr;
        if (prototype)
        {
            prototype->AssignNewIds();
            AX_AttachEvtHandler(*prototype);
        }
        table.AddSymbol(new AX_Symbol(entry.name, prototype));
    }
}
