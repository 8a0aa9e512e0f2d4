// The palette symbols of each diagram kind: order, tool ids, prototype classes, kinds and shared flags.
#include "shapes/PaletteSymbols.h"
#include "shapes/SymbolTable.h"
#include "shapes/activity/ForkShape.h"
#include "shapes/nodes/ClassShape.h"
#include "shapes/nodes/StateShape.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// One row per palette symbol, in tool order: the name the symbol must carry, the wx class name of
// its prototype, the kind code that both the symbol and an element prototype must report, and the
// shared flag, which is compared only when the prototype is an element shape.
struct Expected
{
    const char* name;
    const char* prototypeClass; // null: no prototype
    int kind;                   // the prototype's element kind
    bool shared;
};

// Builds a fresh table whose tools are numbered from 204, adds the palette of diagramKind and
// requires exactly one symbol per row. Each row is then found by the id 204 plus its index, so the
// order of rows is the order of tool ids. A missing symbol or prototype stops the whole check
// through ASSERT.
void Check(int diagramKind, const std::vector<Expected>& expected)
{
    AX_SymbolTable table(204);
    AX_AddPaletteSymbols(table, diagramKind);
    ASSERT_EQ(table.GetCount(), expected.size()) << diagramKind;
    for (size_t i = 0; i < expected.size(); ++i)
    {
        const Expected& e = expected[i];
        // For example, the third row (i = 2) must be the symbol with tool id 206.
        const int32_t toolId = static_cast<int32_t>(204 + i);
        AX_Symbol* symbol = table.FindById(toolId);
        ASSERT_TRUE(symbol) << diagramKind << " " << toolId;
        EXPECT_EQ(symbol->GetName(), e.name) << diagramKind << " " << toolId;
        wxShape* prototype = symbol->GetPrototype();
        // Connection tools have no prototype; for them only the name is checked, and the prototype
        // checks below are skipped.
        if (!e.prototypeClass)
        {
            EXPECT_FALSE(prototype) << e.name;
            continue;
        }
        ASSERT_TRUE(prototype) << e.name;
        EXPECT_EQ(wxString(prototype->GetClassInfo()->GetClassName()), e.prototypeClass) << e.name;
        EXPECT_EQ(symbol->GetKindCode(), e.kind) << e.name;
        // The prototype must route its events through a handler object other than itself.
        EXPECT_NE(prototype->GetEventHandler(), prototype) << e.name << ": a handler of its own";
        EXPECT_GT(prototype->GetId(), 0) << e.name;
        // Branches, forks and swimlanes carry no element: their kind is the name's.
        if (auto* element = dynamic_cast<AX_ElementShape*>(prototype))
        {
            EXPECT_EQ(element->GetKindCode(), e.kind) << e.name;
            EXPECT_EQ(element->IsShared(), e.shared) << e.name;
        }
    }
    // The table's next free id is one past the last row; for example, the seven use case symbols
    // leave it at 211.
    EXPECT_EQ(table.GetNextToolId(), static_cast<int32_t>(204 + expected.size()));
}

TEST(PaletteSymbols, UseCaseAndClassDiagrams)
{
    // One symbol per palette tool: the use case palette has no aggregation
    // or composition, so its tool 209 is the generalization.
    Check(1, {{"Actor", "AX_ActorShape", 1, true},
              {"Use case", "AX_UseCaseShape", 2, false},
              {"System boundary", "AX_SystemBoundaryShape", 3, false},
              {"Dependency", nullptr, 0, false},
              {"Association", nullptr, 0, false},
              {"Generalization", nullptr, 0, false},
              {"Realization", nullptr, 0, false}});
    // The interface is a class with the lower-case stereotype: kind 4.
    Check(2, {{"Class", "AX_ClassShape", 4, true},
              {"Interface", "AX_ClassShape", 4, true},
              {"Dependency", nullptr, 0, false},
              {"Association", nullptr, 0, false},
              {"Aggregation", nullptr, 0, false},
              {"Composition", nullptr, 0, false},
              {"Generalization", nullptr, 0, false},
              {"Realization", nullptr, 0, false}});
}

// Only the object carries a prototype here; the three message tools are connection tools.
TEST(PaletteSymbols, SequenceDiagrams)
{
    Check(3, {{"Object", "AX_ObjectShape", 6, false},
              {"Message", nullptr, 0, false},
              {"Return message", nullptr, 0, false},
              {"Message to self", nullptr, 0, false}});
}

TEST(PaletteSymbols, PackageStatechartActivityAndComponentDiagrams)
{
    // The package palette uses the same interface row as the class diagram: an AX_ClassShape of
    // kind 4 that is shared.
    Check(4, {{"Package", "AX_PackageShape", 7, false},
              {"Interface", "AX_ClassShape", 4, true},
              {"Dependency", nullptr, 0, false},
              {"Realization", nullptr, 0, false}});
    // All four state tools share the class AX_StateShape and differ only in kind: 8 initial, 11
    // state, 9 final, 10 history.
    Check(5, {{"Initial state", "AX_StateShape", 8, false},
              {"State", "AX_StateShape", 11, false},
              {"Final state", "AX_StateShape", 9, false},
              {"History state", "AX_StateShape", 10, false},
              {"Transition", nullptr, 0, false}});
    // Ten tools. The swimlane's kind is 0, and that value is compared only against the symbol's
    // kind code.
    Check(6, {{"Action state", "AX_StateShape", 14, false},
              {"Initial state", "AX_StateShape", 8, false},
              {"Final state", "AX_StateShape", 9, false},
              {"Transition", nullptr, 0, false},
              {"Branch", "AX_BranchShape", 15, false},
              {"Horizontal fork/join", "AX_ForkShape", 16, false},
              {"Vertical fork/join", "AX_ForkShape", 17, false},
              {"Object", "AX_ObjectShape", 6, false},
              {"Object flow", nullptr, 0, false},
              {"Swimlane", "AX_SwimlaneShape", 0, false}});
    Check(7, {{"Component", "AX_ComponentShape", 12, false},
              {"Interface", "AX_ClassShape", 4, true},
              {"Dependency", nullptr, 0, false},
              {"Realization", nullptr, 0, false}});
}

// In the activity palette the two fork tools are rows five and six, so they have ids 209
// (horizontal) and 210 (vertical).
TEST(PaletteSymbols, ForkPrototypesLieAsTheirToolsSay)
{
    AX_SymbolTable table(204);
    AX_AddPaletteSymbols(table, 6);
    EXPECT_FALSE(table.FindById(209)->GetPrototype<AX_ForkShape>()->IsVertical());
    EXPECT_TRUE(table.FindById(210)->GetPrototype<AX_ForkShape>()->IsVertical());
}

// The same "Interface" name yields a prototype without icon mode in the class diagram (kind 2) and
// with icon mode in the package diagram (kind 4).
TEST(PaletteSymbols, InterfacePrototypesDifferInIconMode)
{
    AX_SymbolTable classTable(204), packageTable(204);
    AX_AddPaletteSymbols(classTable, 2);
    AX_AddPaletteSymbols(packageTable, 4);
    EXPECT_FALSE(classTable.FindByName("Interface")->GetPrototype<AX_ClassShape>()->IsIconMode());
    EXPECT_TRUE(packageTable.FindByName("Interface")->GetPrototype<AX_ClassShape>()->IsIconMode());
    EXPECT_EQ(classTable.FindByName("Interface")->GetPrototype<AX_ClassShape>()->GetStereotype(), "interface");
}

TEST(PaletteSymbols, OtherKindsAddNothing)
{
    // Kinds outside 1 to 7 (here 0, 8 and -1) add no symbols at all.
    for (int kind : {0, 8, -1})
    {
        AX_SymbolTable table(204);
        AX_AddPaletteSymbols(table, kind);
        EXPECT_EQ(table.GetCount(), 0u) << kind;
    }
    // The sequence diagram's symbols are present by name.
    AX_SymbolTable table(204);
    AX_AddPaletteSymbols(table, 3);
    EXPECT_EQ(table.GetCount(), 4u);
    // "Message to self" is the fourth sequence row, so its id is 204 + 3 = 207.
    EXPECT_EQ(table.FindByName("Message to self")->GetToolId(), 207);
}

} // namespace
