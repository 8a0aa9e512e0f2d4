// Stereotype lists, their choices, and which kinds and stereotypes are drawn as icons.
#include "model/kinds/ExtensionHandler.h"

#include <gtest/gtest.h>

namespace
{

// Joins the items with '|' and passes '\0' as the escape character so no item text is altered,
// giving one string to compare against each expected list.
wxString Joined(const wxArrayString& items)
{
    return wxJoin(items, '|', '\0');
}

TEST(ExtensionHandler, DefaultChoices)
{
    struct Case
    {
        const char* kind;
        const char* choices;
    };
    const Case cases[] = {
        {"Class", "<none>|interface|boundary|control|entity|utility|type|exception|enumeration|signal|process|"
                  "thread"},
        {"Package", "<none>|subsystem|framework|stub|facade|system|model"},
        {"Dependency", "<none>|extend|include|use|bind|refine|access|call|send|trace|derive|friend|import|"
                       "instanceOf|instantiate"},
        {"Component", "<none>|executable|library|document|file|table"},
        {"Relationship", "<none>"},
        {"State", "<none>"},
        {"Interface", "<none>"},
        {"Object", "<none>"},
        {"Action state", "<none>"},
        {"class", "<none>"},
    };
    AX_ExtensionHandler handler;
    for (const Case& c : cases)
    {
        wxArrayString choices;
        // The array is seeded with a stale entry, so matching the expected list shows that
        // GetStereotypeChoices replaces the contents rather than appending.
        choices.push_back("stale");
        const int count = handler.GetStereotypeChoices(c.kind, choices);
        EXPECT_EQ(Joined(choices), c.choices) << c.kind;
        EXPECT_EQ(count, static_cast<int>(choices.size())) << c.kind;
        EXPECT_EQ(handler.GetStereotypeCount(c.kind), count - 1) << c.kind;
    }
}

TEST(ExtensionHandler, AddAndRemoveStereotypes)
{
    AX_ExtensionHandler handler;
    // "entity" is already a default, so adding it returns the existing entry and the count stays
    // at 11.
    const wxString* entity = handler.AddStereotype("Class", "entity");
    ASSERT_NE(entity, nullptr);
    EXPECT_EQ(handler.GetStereotypeCount("Class"), 11);
    // "Entity" is a new entry because matching is case-sensitive. Adding it twice returns the same
    // pointer and grows the count by one only, from 11 to 12.
    EXPECT_EQ(handler.AddStereotype("Class", "Entity"), handler.AddStereotype("Class", "Entity"));
    EXPECT_EQ(handler.GetStereotypeCount("Class"), 12);
    // The pointer taken before the list grew still reads "entity", so stored entries must not move
    // when entries are added.
    EXPECT_EQ(*entity, "entity"); // entries stay in place while the list grows

    // An empty name, or a kind without a list such as Object, gives nullptr and changes nothing.
    EXPECT_EQ(handler.AddStereotype("Class", ""), nullptr);
    EXPECT_EQ(handler.AddStereotype("Object", "x"), nullptr);
    EXPECT_EQ(handler.GetStereotypeCount("Object"), 0);

    // The four state kinds share one list.
    ASSERT_NE(handler.AddStereotype("Initial state", "start"), nullptr);
    wxArrayString choices;
    EXPECT_EQ(handler.GetStereotypeChoices("History state", choices), 2);
    EXPECT_EQ(Joined(choices), "<none>|start");

    // Removing through "State" empties the shared list, as the "Final state" count shows. A
    // missing name, or a kind without a list, is ignored without error.
    handler.RemoveStereotype("State", "start");
    handler.RemoveStereotype("Class", "utility");
    handler.RemoveStereotype("Class", "missing");
    handler.RemoveStereotype("Object", "x");
    EXPECT_EQ(handler.GetStereotypeCount("Final state"), 0);
    // "utility" is gone, the other entries keep their order, and the added "Entity" sits at the
    // end.
    handler.GetStereotypeChoices("Class", choices);
    EXPECT_EQ(Joined(choices), "<none>|interface|boundary|control|entity|type|exception|enumeration|signal|"
                               "process|thread|Entity");
}

// Only the four listed Class stereotypes, spelled in lowercase, give a figure with a label and no
// box. "Control", or "control" on an Interface, falls back to a plain box. Actor and Use case get
// their figure whatever the stereotype is.
TEST(ExtensionHandler, IconKinds)
{
    struct Case
    {
        const char* kind;
        const char* stereotype;
        bool label;
        bool box;
        AX_IconFigure figure;
    };
    const Case cases[] = {
        {"Class", "interface", true, false, AX_IconFigure::Interface},
        {"Class", "boundary", true, false, AX_IconFigure::Boundary},
        {"Class", "control", true, false, AX_IconFigure::Control},
        {"Class", "entity", true, false, AX_IconFigure::Entity},
        {"Class", "utility", false, true, AX_IconFigure::None},
        {"Class", "Control", false, true, AX_IconFigure::None},
        {"Class", "", false, true, AX_IconFigure::None},
        {"Interface", "control", false, true, AX_IconFigure::None},
        {"Actor", "", true, true, AX_IconFigure::Actor},
        {"Use case", "x", true, true, AX_IconFigure::UseCase},
        {"System boundary", "", true, true, AX_IconFigure::None},
        {"Object", "", true, true, AX_IconFigure::None},
        {"Initial state", "", true, true, AX_IconFigure::None},
        {"Final state", "", true, true, AX_IconFigure::None},
        {"History state", "", true, true, AX_IconFigure::None},
        {"State", "", false, true, AX_IconFigure::None},
        {"Package", "", false, true, AX_IconFigure::None},
    };
    AX_ExtensionHandler handler;
    for (const Case& c : cases)
    {
        EXPECT_EQ(handler.HasIconLabel(c.kind, c.stereotype), c.label) << c.kind << "/" << c.stereotype;
        EXPECT_EQ(handler.IsBoxShape(c.kind, c.stereotype), c.box) << c.kind << "/" << c.stereotype;
        // GetIconFigure is static and needs no handler state.
        EXPECT_EQ(AX_ExtensionHandler::GetIconFigure(c.kind, c.stereotype), c.figure) << c.kind << "/" << c.stereotype;
    }
}

} // namespace
