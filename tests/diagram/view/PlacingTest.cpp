// Placing one shape of every palette tool of every diagram kind: command names, default names, repository entries.
#include "DiagramTestSupport.h"

#include "model/repository/ElementRepository.h"
#include "shapes/element/ElementShape.h"
#include "shapes/nodes/TextShape.h"

#include <gtest/gtest.h>

#include <wx/cmdproc.h>
#include <wx/dcmemory.h>

#include <filesystem>
#include <iterator>

namespace
{
struct PlacedCase
{
    int32_t kind;
    int32_t tool;
    const char* command; // empty: nothing is placed
    const char* name;    // the element name; "" for unnamed kinds and free texts
    bool shared;
};

// Tools are placed in this order, each kind in a package of its own.
const PlacedCase kPlaced[] = {
    {1, 204, "Actor", "_NewActor0", true},
    {1, 205, "Use case", "NewUse case0", false},
    {1, 206, "System boundary", "NewSystem boundary0", false},
    {1, 207, "", "", false}, // a line tool: lines are drawn, not placed
    {2, 204, "Class", "_NewClass0", true},
    // The interface prototype is a class with the "interface" stereotype, so
    // it counts (and is counted) with the classes.
    {2, 205, "Interface", "_NewClass1", true},
    {2, 201, "Text box", "", false},
    {2, 202, "Note", "", false},
    {4, 204, "Package", "NewPackage0", false},
    {4, 205, "Interface", "_NewClass0", true},
    {5, 204, "Initial state", "", false},
    {5, 205, "State", "NewState0", false},
    {5, 206, "Final state", "", false},
    {5, 207, "History state", "", false},
    {6, 204, "Action state", "NewAction state0", false},
    {6, 205, "Initial state", "", false},
    {6, 206, "Final state", "", false},
    {7, 204, "Component", "NewComponent0", false},
    {7, 205, "Interface", "_NewClass0", true},
};

class PlacingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        base = wxString::FromUTF8(fixture.dir.File("shop"));
        ASSERT_TRUE(AX_ElementRepository::CreateFiles(base));
    }

    // A shown document in the folder `package`.
    std::unique_ptr<ShownDocument> Show(const std::string& package)
    {
        std::filesystem::create_directories(fixture.dir.File(package));
        AX_DiagramDocument* document = fixture.NewDocument(fixture.dir.File(package + "/Diagram.tsc"));
        EXPECT_TRUE(document);
        UseRepository(*document, base);
        return std::make_unique<ShownDocument>(*document);
    }

    // Places the tool's shape at (x, y): the selected shape when one was added, else null.
    static wxShape* Place(ShownDocument& shown, FakePalette& palette, int32_t tool, double x, double y)
    {
        const size_t before = shown.document.GetAXDiagram()->GetShapeList().size();
        palette.tool = tool;
        shown.view->CreateElementAt(x, y);
        const oglShapeList& shapes = shown.document.GetAXDiagram()->GetShapeList();
        for (wxShape* shape : shapes)
        {
            if (shape->GetParent() == nullptr && AX_IsSelectableShape(shape) && shape->Selected())
                return shapes.size() > before ? shape : nullptr;
        }
        return nullptr;
    }

    DocumentFixture fixture;
    wxString base;
};
} // namespace

TEST_F(PlacingTest, EveryToolOfEveryKind)
{
    for (const PlacedCase& row : kPlaced)
    {
        SCOPED_TRACE(testing::Message() << "kind " << row.kind << " tool " << row.tool);
        FakePalette palette(row.kind);
        auto shown = Show("kind" + std::to_string(row.kind));
        wxShape* shape = Place(*shown, palette, row.tool, 150, 120);
        wxCommandProcessor& processor = *shown->document.GetCommandProcessor();
        if (*row.command == '\0')
        {
            EXPECT_EQ(shape, nullptr);
            EXPECT_FALSE(processor.CanUndo());
            EXPECT_EQ(palette.tool, row.tool);
            continue;
        }
        ASSERT_TRUE(shape);
        EXPECT_EQ(processor.GetCurrentCommand()->GetName(), row.command);
        EXPECT_EQ(palette.tool, 200); // back to the pointer
        EXPECT_EQ(shown->view->GetSelection(), oglShapeList{shape});
        if (auto* text = dynamic_cast<AX_TextShape*>(shape))
        {
            EXPECT_EQ(text->GetText(), "{}");
        }
        auto* element = dynamic_cast<AX_ElementShape*>(shape);
        if (!element)
            continue;
        wxString package;
        shown->document.GetAXDiagram()->GetPackagePath(package);
        EXPECT_EQ(element->GetElementName(), row.name);
        EXPECT_EQ(element->GetLocation(), package);
        EXPECT_EQ(element->IsShared(), row.shared);
        // Shared elements are stored at once, the others stay in the diagram.
        EXPECT_EQ(element->GetElementId() != 0, row.shared);
        if (row.shared)
        {
            EXPECT_EQ(StoredName(base, element->GetElementId()), row.name);
        }
    }
}

// Default names count per package: shared kinds the repository's elements,
// the others the diagram's shapes; the pointer tool's click deselects.
TEST_F(PlacingTest, NamesAreNumberedPerPackage)
{
    FakePalette palette(1);
    auto orders = Show("UseCaseView/Orders");
    auto billing = Show("UseCaseView/Billing");
    auto name = [&](ShownDocument& shown, int32_t tool, double x, double y) {
        wxShape* shape = Place(shown, palette, tool, x, y);
        return shape ? dynamic_cast<AX_ElementShape*>(shape)->GetElementName() : wxString("(none)");
    };
    EXPECT_EQ(name(*orders, 205, 260, 80), "NewUse case0");
    EXPECT_EQ(name(*orders, 205, 260, 220), "NewUse case1");
    EXPECT_EQ(name(*billing, 205, 260, 80), "NewUse case0");
    EXPECT_EQ(name(*orders, 204, 80, 80), "_NewActor0");
    EXPECT_EQ(name(*orders, 204, 80, 220), "_NewActor1");
    EXPECT_EQ(name(*billing, 204, 80, 80), "_NewActor0");
    wxBitmap bitmap(420, 320);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        orders->view->OnDraw(&dc);
    }
    EXPECT_TRUE(bitmap.SaveFile(ArtefactPath("placed_use_cases_and_actors.png"), wxBITMAP_TYPE_PNG));

    palette.tool = 200;
    orders->view->CreateElementAt(400, 300);
    EXPECT_TRUE(orders->view->GetSelection().empty());
    EXPECT_EQ(orders->view->FindSelectedShape(), nullptr);
}

// A placed shape is centred on the click, whatever size its texts give it on
// the canvas, and undo and redo of the placing keep it there.
TEST_F(PlacingTest, ShapeIsCentredOnTheClick)
{
    const struct
    {
        int32_t kind;
        int32_t tool;
    } rows[] = {
        {2, 204}, // class: grows from its 10 x 10 prototype to its name
        {2, 205}, // interface with its stereotype line
        {2, 201}, // text box
        {2, 202}, // note
        {1, 204}, // actor, drawn as an icon with a label below
        {1, 205}, // use case, with its label inside
        {1, 206}, // system boundary, a fixed size
        {4, 204}, // package with its tab
        {5, 205}, // state
        {5, 204}, // initial state
        {7, 204}, // component
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(testing::Message() << "kind " << row.kind << " tool " << row.tool);
        FakePalette palette(row.kind);
        auto shown = Show("centred" + std::to_string(row.kind) + "_" + std::to_string(row.tool));
        wxShape* shape = Place(*shown, palette, row.tool, 210.0, 170.0);
        ASSERT_TRUE(shape);
        wxCommandProcessor& processor = *shown->document.GetCommandProcessor();
        EXPECT_DOUBLE_EQ(shape->GetX(), 210.0);
        EXPECT_DOUBLE_EQ(shape->GetY(), 170.0);
        ASSERT_TRUE(processor.Undo());
        ASSERT_TRUE(processor.Redo());
        EXPECT_DOUBLE_EQ(shape->GetX(), 210.0) << "redone";
        EXPECT_DOUBLE_EQ(shape->GetY(), 170.0) << "redone";
    }
    // The picture marks each click with a red cross.
    FakePalette palette(2);
    auto shown = Show("centredPicture");
    const wxPoint clicks[] = {{110, 70}, {310, 70}, {110, 210}, {310, 210}};
    const int32_t tools[] = {204, 205, 201, 202};
    for (size_t i = 0; i < std::size(clicks); ++i)
        Place(*shown, palette, tools[i], clicks[i].x, clicks[i].y);
    wxBitmap bitmap(420, 300);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        shown->view->OnDraw(&dc);
        dc.SetPen(*wxRED_PEN);
        for (const wxPoint& click : clicks)
        {
            dc.DrawLine(click.x - 6, click.y, click.x + 7, click.y);
            dc.DrawLine(click.x, click.y - 6, click.x, click.y + 7);
        }
    }
    EXPECT_TRUE(bitmap.SaveFile(ArtefactPath("placed_centred_on_clicks.png"), wxBITMAP_TYPE_PNG));
}
