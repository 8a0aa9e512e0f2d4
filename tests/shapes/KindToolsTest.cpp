// The tool tables of the diagram kinds: node or line rows, Insert items one per tool, shared items alike in every kind.
#include "shapes/KindTools.h"

#include "shapelib/shape/Shape.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

TEST(KindTools, EachRowIsANodeOrALineWithItsOwnInsertItem)
{
    std::map<int, std::string> labels; // Insert id -> label, over all kinds
    for (int32_t kind = AX_DiagramKindUseCase; kind <= AX_DiagramKindComponent; ++kind)
    {
        std::set<int> ids;
        for (const AX_KindTool& tool : AX_GetKindTools(kind))
        {
            SCOPED_TRACE(std::to_string(kind) + " " + tool.name);
            EXPECT_NE(tool.makePrototype == nullptr, tool.lineKind == AX_RelationNone);
            EXPECT_TRUE(ids.insert(tool.insertId).second) << "two tools of one Insert item";
            EXPECT_EQ(labels.emplace(tool.insertId, tool.insertLabel).first->second, tool.insertLabel)
                << "one Insert item, two labels";
            EXPECT_EQ(AX_FindKindTool(kind, AX_FindInsertTool(kind, tool.insertId)), &tool);
            if (tool.makePrototype)
            {
                const std::unique_ptr<wxShape> prototype(tool.makePrototype());
                EXPECT_NE(prototype, nullptr);
            }
        }
        EXPECT_EQ(AX_GetShownKindTools(kind).size(), AX_GetKindTools(kind).size());
    }
    EXPECT_TRUE(AX_GetKindTools(0).empty());
    EXPECT_TRUE(AX_GetKindTools(8).empty());
    EXPECT_EQ(AX_FindInsertTool(3, 120), -1);
    EXPECT_EQ(AX_FindKindTool(3, 208), nullptr);
    EXPECT_EQ(AX_FindKindTool(3, 203), nullptr);
}

// The statechart palette and menu show initial, final, history, state, then
// the transition, while the tool ids follow the symbols.
TEST(KindTools, StatechartToolsAreShownInTheirOwnOrder)
{
    std::vector<int32_t> ids;
    for (const AX_ShownKindTool& shown : AX_GetShownKindTools(AX_DiagramKindStatechart))
        ids.push_back(shown.toolId);
    EXPECT_EQ(ids, (std::vector<int32_t>{204, 206, 207, 205, 208}));
    EXPECT_STREQ(AX_FindKindTool(AX_DiagramKindStatechart, 205)->name, "State");
}
