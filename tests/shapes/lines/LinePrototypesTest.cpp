// The palette's prototype lines: one per line symbol, in the form its
// name says, with identifiers of their own.
#include "LinesTestSupport.h"

#include "shapes/lines/LinePrototypes.h"

#include <gtest/gtest.h>

namespace
{
// For each named line symbol, the prototype must be a relationship shape of the listed kind and
// arrow count, and must be a transition shape exactly when the kind is 11. Names that are not line
// symbols, the empty name among them, give null.
TEST(LinePrototypes, OnePerLineSymbol)
{
    const struct
    {
        const char* name;
        int kind;
        size_t arrows;
    } cases[] = {{"Dependency", 2, 1},     {"Association", 3, 1}, {"Aggregation", 4, 2}, {"Composition", 5, 2},
                 {"Generalization", 6, 1}, {"Realization", 7, 1}, {"Object flow", 2, 1}, {"Transition", 11, 1}};
    // Starting at 0 means the first prototype's id must differ from 0 as well.
    long lastId = 0;
    for (const auto& c : cases)
    {
        std::unique_ptr<wxLineShape> line = AX_NewLinePrototype(c.name);
        auto* relation = dynamic_cast<AX_BaseRelationshipShape*>(line.get());
        ASSERT_NE(relation, nullptr) << c.name;
        EXPECT_EQ(relation->GetRelationKind(), c.kind) << c.name;
        EXPECT_EQ(relation->GetArrows().size(), c.arrows) << c.name;
        // Of the eight cases only "Transition" has kind 11, so it is the only one expected to be
        // an AX_TransitionShape.
        EXPECT_EQ(dynamic_cast<AX_TransitionShape*>(relation) != nullptr, c.kind == 11) << c.name;
        // Each id is compared with the id of the prototype made just before it.
        EXPECT_NE(relation->GetId(), lastId) << c.name;
        lastId = relation->GetId();
    }
    for (const char* other : {"Message", "Class", "Anchor", ""})
        EXPECT_EQ(AX_NewLinePrototype(other), nullptr) << other;
}
} // namespace
