// Stereotype lists, their choices, icon kinds, icon sizes and where lines meet the icon figures.
#include "model/kinds/ExtensionHandler.h"

#include <gtest/gtest.h>

namespace {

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
    for (const Case& c : cases) {
        wxArrayString choices;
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
    const wxString* entity = handler.AddStereotype("Class", "entity");
    ASSERT_NE(entity, nullptr);
    EXPECT_EQ(handler.GetStereotypeCount("Class"), 11);
    EXPECT_EQ(handler.AddStereotype("Class", "Entity"), handler.AddStereotype("Class", "Entity"));
    EXPECT_EQ(handler.GetStereotypeCount("Class"), 12);
    EXPECT_EQ(*entity, "entity"); // entries stay in place while the list grows

    EXPECT_EQ(handler.AddStereotype("Class", ""), nullptr);
    EXPECT_EQ(handler.AddStereotype("Object", "x"), nullptr);
    EXPECT_EQ(handler.GetStereotypeCount("Object"), 0);

    // The four state kinds share one list.
    ASSERT_NE(handler.AddStereotype("Initial state", "start"), nullptr);
    wxArrayString choices;
    EXPECT_EQ(handler.GetStereotypeChoices("History state", choices), 2);
    EXPECT_EQ(Joined(choices), "<none>|start");

    handler.RemoveStereotype("State", "start");
    handler.RemoveStereotype("Class", "utility");
    handler.RemoveStereotype("Class", "missing");
    handler.RemoveStereotype("Object", "x");
    EXPECT_EQ(handler.GetStereotypeCount("Final state"), 0);
    handler.GetStereotypeChoices("Class", choices);
    EXPECT_EQ(Joined(choices), "<none>|interface|boundary|control|entity|type|exception|enumeration|signal|"
                               "process|thread|Entity");
}

TEST(ExtensionHandler, IconKinds)
{
    struct Case
    {
        const char* kind;
        const char* stereotype;
        bool label;
        bool box;
        double width, height;
    };
    const Case cases[] = {
        {"Class", "interface", true, false, 20, 20},
        {"Class", "boundary", true, false, 44, 36},
        {"Class", "control", true, false, 36, 36},
        {"Class", "entity", true, false, 36, 36},
        {"Class", "utility", false, true, 0, 0},
        {"Class", "Control", false, true, 0, 0},
        {"Class", "", false, true, 0, 0},
        {"Interface", "control", false, true, 0, 0},
        {"Actor", "", true, true, 0, 0},
        {"Use case", "x", true, true, 0, 0},
        {"System boundary", "", true, true, 0, 0},
        {"Object", "", true, true, 0, 0},
        {"Initial state", "", true, true, 0, 0},
        {"Final state", "", true, true, 0, 0},
        {"History state", "", true, true, 0, 0},
        {"State", "", false, true, 0, 0},
        {"Package", "", false, true, 0, 0},
    };
    AX_ExtensionHandler handler;
    for (const Case& c : cases) {
        double w = -1, h = -1;
        handler.GetIconSize(c.kind, c.stereotype, w, h);
        EXPECT_EQ(handler.HasIconLabel(c.kind, c.stereotype), c.label) << c.kind << "/" << c.stereotype;
        EXPECT_EQ(handler.IsBoxShape(c.kind, c.stereotype), c.box) << c.kind << "/" << c.stereotype;
        EXPECT_EQ(w, c.width) << c.kind << "/" << c.stereotype;
        EXPECT_EQ(h, c.height) << c.kind << "/" << c.stereotype;
    }
}

TEST(ExtensionHandler, IconPerimeterPoints)
{
    struct Case
    {
        const char* kind;
        const char* stereotype;
        double w, h, cx, cy, x1, y1, x2, y2;
        bool ok;
        double x, y;
    };
    const Case cases[] = {
        // Ellipse of the whole box: from below, from the right, from the upper left.
        {"Use case", "", 40, 20, 0, 0, 0, 0, 0, 100, true, 0, 10},
        {"Use case", "", 40, 20, 0, 0, 0, 0, 100, 0, true, 20, 0},
        {"Use case", "", 40, 20, 0, 0, 0, 0, 0, -100, true, 0, -10},
        {"Actor", "", 40, 40, 10, 10, 10, 10, -90, 10, true, -10, 10},
        {"Actor", "", 40, 40, 0, 0, 0, 0, -100, -100, true, -14.142136, -14.142136},
        // A flat figure has no outline to meet: the line keeps the point it aims at.
        {"Actor", "", 0, 40, 0, 0, 0, 0, 100, 30, true, 0, 0},
        {"Use case", "", 40, 0, 0, 0, 0, 0, 100, 30, true, 0, 0},
        {"Use case", "", 0, 20, 0, 0, 0, 0, 0, 100, true, 0, 0},
        // Circle of radius w/2 towards the far point.
        {"Class", "interface", 20, 20, 5, 5, 0, 0, 5, 105, true, 5, 15},
        {"Class", "control", 36, 36, 0, 0, 0, 0, -30, 40, true, -10.8, 14.4},
        {"Class", "entity", 36, 36, 0, 0, 0, 0, 0, 0, true, 0, 0},
        // Boundary: circle of diameter 36 from 8 right of the left edge; from the
        // left the line ends on the bar at the left edge.
        {"Class", "boundary", 44, 36, 0, 0, 0, 0, -100, 0, true, -22, 0},
        {"Class", "boundary", 44, 36, 0, 0, 0, 0, 100, 0, true, 22, 0},
        {"Class", "boundary", 44, 36, 0, 0, 0, 0, 4, -100, true, 4, -18},
        {"Class", "utility", 44, 36, 0, 0, 0, 0, 4, -100, false, 0, 0},
        {"State", "", 44, 36, 0, 0, 0, 0, 4, -100, false, 0, 0},
    };
    AX_ExtensionHandler handler;
    for (const Case& c : cases) {
        double x = 0, y = 0;
        const bool ok = handler.GetIconPerimeterPoint(c.kind, c.stereotype, c.w, c.h, c.cx, c.cy, c.x1, c.y1,
                                                      c.x2, c.y2, x, y);
        EXPECT_EQ(ok, c.ok) << c.kind << "/" << c.stereotype << " from " << c.x2 << "," << c.y2;
        if (ok && c.ok) {
            EXPECT_NEAR(x, c.x, 1e-5) << c.kind << "/" << c.stereotype << " from " << c.x2 << "," << c.y2;
            EXPECT_NEAR(y, c.y, 1e-5) << c.kind << "/" << c.stereotype << " from " << c.x2 << "," << c.y2;
        }
    }
}

} // namespace
