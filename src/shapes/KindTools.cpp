// The tool table of the seven diagram kinds and its look-ups.
#include "shapes/KindTools.h"

#include "shapes/activity/BranchShape.h"
#include "shapes/activity/ForkShape.h"
#include "shapes/activity/SwimlaneShape.h"
#include "shapes/nodes/ActorShape.h"
#include "shapes/nodes/ClassShape.h"
#include "shapes/nodes/ComponentShape.h"
#include "shapes/nodes/PackageShape.h"
#include "shapes/nodes/StateShape.h"
#include "shapes/nodes/SystemBoundaryShape.h"
#include "shapes/nodes/UseCaseShape.h"
#include "shapes/sequence/ObjectShape.h"

namespace
{

// Returns the shape it marks, so a factory can mark and return in one expression.
AX_ElementShape* Shared(AX_ElementShape* shape)
{
    shape->SetShared(true);
    return shape;
}

// The state type is fixed at compile time so that each instantiation is a plain wxShape* (*)()
// that fits the tool's make pointer; Fork and Interface use the same trick.
template <int Type>
wxShape* State()
{
    auto* state = new AX_StateShape;
    state->SetStateType(Type);
    return state;
}

template <int32_t ForkType>
wxShape* Fork()
{
    return new AX_ForkShape(ForkType);
}

template <bool IconMode>
wxShape* Interface()
{
    // The class diagram passes IconMode false, while the package and component diagrams pass true.
    return Shared(new AX_ClassShape("interface", IconMode));
}

wxShape* Actor()
{
    return Shared(new AX_ActorShape);
}

wxShape* UseCase()
{
    return new AX_UseCaseShape;
}

wxShape* SystemBoundary()
{
    return new AX_SystemBoundaryShape;
}

wxShape* Class()
{
    return Shared(new AX_ClassShape);
}

wxShape* Object()
{
    return new AX_ObjectShape;
}

wxShape* ObjectWithoutLifeline()
{
    auto* object = new AX_ObjectShape;
    object->SetLifeLine(false);
    return object;
}

wxShape* Package()
{
    return new AX_PackageShape;
}

wxShape* Branch()
{
    return new AX_BranchShape;
}

wxShape* Swimlane()
{
    return new AX_SwimlaneShape;
}

wxShape* Component()
{
    return new AX_ComponentShape;
}

// Node tools carry this relation kind and a factory; line tools built by L carry a real relation
// kind and a null factory.
constexpr AX_RelationKind Node = AX_RelationNone;

// A node tool and a line tool.
AX_KindTool N(const char* name, const char* picture, wxShape* (*make)(), int insertId, const char* insertLabel,
              int group = 1)
{
    // Node tools default to group 1 and line tools to group 2; the activity table overrides both
    // for object flow and swimlane.
    return {name, picture, Node, make, insertId, insertLabel, group};
}

AX_KindTool L(const char* name, const char* picture, AX_RelationKind kind, int insertId, const char* insertLabel,
              int group = 2)
{
    return {name, picture, kind, nullptr, insertId, insertLabel, group};
}

AX_KindTool Dependency()
{
    return L("Dependency", "symdepend", AX_RelationDependency, 122, "&Dependency");
}

AX_KindTool Association()
{
    return L("Association", "symassoc", AX_RelationAssociation, 123, "A&ssociation");
}

AX_KindTool Generalization()
{
    return L("Generalization", "symgeneral", AX_RelationGeneralization, 126, "&Generalization");
}

AX_KindTool Realization()
{
    return L("Realization", "symrealisat", AX_RelationRealization, 127, "&Realization");
}

AX_KindTool InterfaceTool(wxShape* (*make)())
{
    return N("Interface", "syminterface", make, 121, "&Interface");
}

AX_KindTool Transition(int group)
{
    return L("Transition", "symtransit", AX_RelationTransition, 142, "&Transition", group);
}

struct KindTable
{
    std::vector<AX_KindTool> tools;
    // shownOrder[i] is the index in tools of the tool shown at position i. Tool ids come from that
    // index, not from the shown position.
    std::vector<size_t> shownOrder; // empty: the symbol order
};

const KindTable& TableOf(int32_t kind)
{
    static const KindTable none;
    // Entries are picked by kind - 1, so their order must follow the diagram kind codes. Moving an
    // entry changes which tools a diagram kind gets.
    static const KindTable tables[] = {
        {{N("Actor", "symactor", Actor, 128, "&Actor"), N("Use case", "symusecase", UseCase, 129, "&UseCase"),
          N("System boundary", "symsysbound", SystemBoundary, 130, "&SystemBoundary"), Dependency(), Association(),
          Generalization(), Realization()},
         {}},
        {{N("Class", "symclass", Class, 120, "&Class"), InterfaceTool(Interface<false>), Dependency(), Association(),
          L("Aggregation", "symaggregate", AX_RelationAggregation, 124, "A&ggregation"),
          L("Composition", "symcomposite", AX_RelationComposition, 125, "C&omposition"), Generalization(),
          Realization()},
         {}},
        {{N("Object", "symobjectlf", Object, 131, "&Object"),
          L("Message", "symmessage", AX_RelationMessage, 132, "&Message"),
          L("Return message", "symmsgreturn", AX_RelationReturnMessage, 133, "&Return message"),
          L("Message to self", "symmsgself", AX_RelationMessageToSelf, 134, "Message to &self")},
         {}},
        {{N("Package", "sympackage", Package, 135, "&Package"), InterfaceTool(Interface<true>), Dependency(),
          Realization()},
         {}},
        // The palette and the menu show initial, final, history, state.
        {{N("Initial state", "syministate", State<AX_StateShape::Initial>, 138, "&Initial state"),
          N("State", "symstate", State<AX_StateShape::Normal>, 141, "&State"),
          N("Final state", "symfinstate", State<AX_StateShape::Final>, 139, "&Final state"),
          N("History state", "symhisstate", State<AX_StateShape::History>, 140, "&History state"), Transition(2)},
         {0, 2, 3, 1, 4}},
        // Every tool but the swimlane in the first group of the menu.
        {{N("Action state", "symactstate", State<AX_StateShape::Action>, 145, "&Action state"),
          N("Initial state", "syministate", State<AX_StateShape::Initial>, 138, "&Initial state"),
          N("Final state", "symfinstate", State<AX_StateShape::Final>, 139, "&Final state"), Transition(1),
          N("Branch", "symbranch", Branch, 146, "&Branch"),
          // spelt as it has always been shown
          N("Horizontal fork/join", "symhfork", Fork<AX_ForkShape::Horizontal>, 147, "&Horizonal fork/join"),
          N("Vertical fork/join", "symvfork", Fork<AX_ForkShape::Vertical>, 148, "&Vertical fork/join"),
          N("Object", "symobject", ObjectWithoutLifeline, 131, "&Object"),
          L("Object flow", "symdepend", AX_RelationDependency, 149, "Object flo&w", 1),
          N("Swimlane", "symswimlane", Swimlane, 150, "&Swimlane", 2)},
         {}},
        {{N("Component", "symcomponent", Component, 144, "&Component"), InterfaceTool(Interface<true>), Dependency(),
          Realization()},
         {}},
    };
    // Any kind outside the range gets the empty table, so the look-ups below give an empty list,
    // nullptr or -1 instead of reading outside tables.
    if (kind < AX_DiagramKindUseCase || kind > AX_DiagramKindComponent)
        return none;
    return tables[kind - 1];
}

} // namespace

const std::vector<AX_KindTool>& AX_GetKindTools(int32_t diagramKind)
{
    return TableOf(diagramKind).tools;
}

std::vector<AX_ShownKindTool> AX_GetShownKindTools(int32_t diagramKind)
{
    const KindTable& table = TableOf(diagramKind);
    std::vector<AX_ShownKindTool> shown;
    for (size_t i = 0; i < table.tools.size(); ++i)
    {
        // For the state table {0, 2, 3, 1, 4}, position 1 takes tool 2 (Final state) and position
        // 3 takes tool 1 (State).
        const size_t at = table.shownOrder.empty() ? i : table.shownOrder[i];
        // The id is AX_FIRST_KIND_TOOL plus the tool's index, so Final state is AX_FIRST_KIND_TOOL
        // + 2 wherever it is shown, and AX_FindKindTool maps it back.
        shown.push_back({AX_FIRST_KIND_TOOL + static_cast<int32_t>(at), &table.tools[at]});
    }
    return shown;
}

const AX_KindTool* AX_FindKindTool(int32_t diagramKind, int32_t toolId)
{
    const std::vector<AX_KindTool>& tools = AX_GetKindTools(diagramKind);
    // The subtraction is done in 64 bits so that an id far below AX_FIRST_KIND_TOOL cannot
    // overflow. Any negative or too-large offset gives nullptr.
    const int64_t at = static_cast<int64_t>(toolId) - AX_FIRST_KIND_TOOL;
    return at >= 0 && at < static_cast<int64_t>(tools.size()) ? &tools[static_cast<size_t>(at)] : nullptr;
}

int32_t AX_FindInsertTool(int32_t diagramKind, int insertId)
{
    const std::vector<AX_KindTool>& tools = AX_GetKindTools(diagramKind);
    // The first tool with the insert id wins. Within each table the ids are distinct, although one
    // id such as 131 recurs across diagram kinds.
    for (size_t i = 0; i < tools.size(); ++i)
        if (tools[i].insertId == insertId)
            return AX_FIRST_KIND_TOOL + static_cast<int32_t>(i);
    // -1 when the diagram kind has no tool for that menu id, including kinds outside the table.
    return -1;
}
