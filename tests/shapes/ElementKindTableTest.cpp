// Element-kind codes and names in both directions, and the palette symbol table.
#include "shapes/ElementKindTable.h"
#include "shapes/SymbolTable.h"

#include <gtest/gtest.h>

namespace
{

TEST(ElementKindTable, CodesAndNamesBothWays)
{
    // The codes run from 1 to 17, with no entry for 13.
    const std::pair<int32_t, const char*> table[] = {
        {1, "Actor"},
        {2, "Use case"},
        {3, "System boundary"},
        {4, "Class"},
        {5, "Interface"},
        {6, "Object"},
        {7, "Package"},
        {8, "Initial state"},
        {9, "Final state"},
        {10, "History state"},
        {11, "State"},
        {12, "Component"},
        {14, "Action state"},
        {15, "Branch"},
        {16, "Horizontal fork/join"},
        {17, "Vertical fork/join"},
    };
    for (const auto& [code, name] : table)
    {
        EXPECT_EQ(AX_GetElementKindName(code), name) << code;
        EXPECT_EQ(AX_GetElementKindCode(name), code) << name;
    }
    // Codes outside the table, including 13, 0 and negative codes, all give "Unknown".
    for (const int32_t code : {0, 13, 18, -1})
        EXPECT_EQ(AX_GetElementKindName(code), "Unknown") << code;
    // Name lookup is exact: case and a trailing space both count. "Unknown" itself, the empty name
    // and kinds without a code all give 0.
    for (const char* name : {"Unknown", "actor", "", "Dependency", "Swimlane", "Actor "})
        EXPECT_EQ(AX_GetElementKindCode(name), 0) << name;
    // Every coded name is one of the shared kind names.
    for (const auto& entry : table)
    {
        // The names are compared as wxString so that their text is matched, not the pointers.
        const auto* end = AX_ElementKindNames + AX_ElementKindNameCount;
        EXPECT_NE(std::find_if(AX_ElementKindNames, end, [&](const char* n) { return wxString(n) == entry.second; }),
                  end)
            << entry.second;
    }
}

// Counts its deletions, standing in for a prototype shape.
class CountedPrototype : public wxObject
{
public:
    // Only a reference is kept, so the counter must outlive every prototype.
    explicit CountedPrototype(int& deleted) : m_deleted(deleted) {}
    ~CountedPrototype() override { ++m_deleted; }

private:
    int& m_deleted;
};

TEST(SymbolTable, NumbersFindsAndOwnsItsSymbols)
{
    int deleted = 0;
    {
        // Tool ids are handed out starting from 204.
        AX_SymbolTable table(204);
        auto* actor = new AX_Symbol("Actor", new CountedPrototype(deleted));
        // A symbol has tool id 0 until it is added, and its kind code comes from its name: Actor
        // gives 1.
        EXPECT_EQ(actor->GetToolId(), 0);
        EXPECT_EQ(actor->GetKindCode(), 1);
        table.AddSymbol(actor);
        table.AddSymbol(new AX_Symbol("Dependency", new CountedPrototype(deleted)));
        // A repeated name with no prototype is still accepted and gets its own id.
        table.AddSymbol(new AX_Symbol("Actor", nullptr));

        // Three symbols from 204 take 204, 205 and 206, which leaves 207 as the next id.
        EXPECT_EQ(table.GetNextToolId(), 207);
        EXPECT_EQ(table.FindById(204), actor);
        EXPECT_EQ(table.FindById(206)->GetName(), "Actor");
        EXPECT_EQ(table.FindById(207), nullptr);
        EXPECT_EQ(table.FindByName("Actor"), actor); // the first of two with that name
        // A name that is not an element kind gets kind code 0.
        EXPECT_EQ(table.FindByName("Dependency")->GetKindCode(), 0);
        EXPECT_EQ(table.FindByName("actor"), nullptr);
        EXPECT_NE(actor->GetPrototype<CountedPrototype>(), nullptr);
        EXPECT_EQ(deleted, 0);
    }
    // Destroying the table deletes its symbols' prototypes: two counted ones, plus one null.
    EXPECT_EQ(deleted, 2);
}

} // namespace
