// Each node shape drawn into a picture: a few telling pixels, and the picture kept as a test artefact.
#include "NodeTestSupport.h"

#include "shapes/element/IconLabelShape.h"
#include "shapes/nodes/ActorShape.h"
#include "shapes/nodes/ClassShape.h"
#include "shapes/nodes/ComponentShape.h"
#include "shapes/nodes/NoteShape.h"
#include "shapes/nodes/PackageShape.h"
#include "shapes/nodes/StateShape.h"
#include "shapes/nodes/SystemBoundaryShape.h"
#include "shapes/nodes/TextShape.h"
#include "shapes/nodes/UseCaseShape.h"
#include "shapes/sequence/ObjectShape.h"

#include "shapelib/shape/ShapeRegion.h"

#include <algorithm>
#include <vector>

namespace
{

// Pictures are 200 x 160 with the shape centred on (100, 70).
constexpr int kNodeWidth = 200, kNodeHeight = 160;
// kY lies 10 above the picture's middle of 80, so more of the picture is left below the shape,
// where icon labels are placed.
constexpr double kX = 100, kY = 70;

// Draws one node shape alone into a 200 x 160 picture. The edge helpers turn the shape's centre
// and size into pixel columns and rows for sampling.
class NodePicture : public NodeCanvasTest
{
protected:
    // Places the shape, draws it once (icon labels come with the first
    // drawing), lays it out again and draws the picture, kept under name.
    template <class Shape>
    wxImage Picture(Shape* shape, const wxString& name)
    {
        PlaceShape(shape, kX, kY);
        Render(*shape, kNodeWidth, kNodeHeight);
        PlaceShape(shape, kX, kY);
        const wxImage image = Render(*shape, kNodeWidth, kNodeHeight);
        Keep(image, name);
        return image;
    }
    // Rounds half a pixel up by adding 0.5 before truncating, which holds while the coordinate is
    // not negative. For example, centre 100 and width 61 give 69.5 + 0.5, so column 70.
    static int Left(const AX_ElementShape& s) { return static_cast<int>(s.GetX() - s.GetWidth() / 2 + 0.5); }
    static int Top(const AX_ElementShape& s) { return static_cast<int>(s.GetY() - s.GetHeight() / 2 + 0.5); }
    // Right and Bottom are inclusive. Left plus the rounded size minus one gives, for example,
    // column 139 when Left is 60 and the width is 80.
    static int Right(const AX_ElementShape& s) { return Left(s) + static_cast<int>(s.GetWidth() + 0.5) - 1; }
    static int Bottom(const AX_ElementShape& s) { return Top(s) + static_cast<int>(s.GetHeight() + 0.5) - 1; }
};

// A named class with a stereotype and two compartments. The top edge must be dark at the centre
// column, the fill must show just inside the top-left corner, and exactly two rows must cross the
// box.
TEST_F(NodePicture, ClassWithCompartments)
{
    auto* shape = new AX_ClassShape;
    shape->SetElementName("Order");
    shape->SetStereotype("entity");
    shape->Element().attributesText = "- id : int\n- total : double";
    shape->Element().operationsText = "+ add(item : Item)\n+ sum() : double";
    const wxImage image = Picture(shape, "class");
    const int x = static_cast<int>(kX);
    EXPECT_TRUE(IsDark(image, x, Top(*shape)));
    EXPECT_TRUE(IsFill(image, Left(*shape) + 2, Top(*shape) + 3));
    // Two compartment lines cross the box below the name.
    int lines = 0;
    // The scan starts 2 rows below the top and stops 2 above the bottom, so the box's own top and
    // bottom edges are not counted. A row counts only when it is dark one pixel inside both the
    // left and the right side. For the total to be 2, each separator must also be one row thick.
    for (int y = Top(*shape) + 2; y < Bottom(*shape) - 1; ++y)
        lines += IsDark(image, Left(*shape) + 1, y) && IsDark(image, Right(*shape) - 1, y);
    EXPECT_EQ(lines, 2);
}

// An active class with the template parameter T. An active class is expected to draw a two-pixel
// frame.
TEST_F(NodePicture, ActiveParametrizedClass)
{
    auto* shape = new AX_ClassShape;
    shape->SetElementName("List");
    shape->Element().isActive = true;
    shape->Element().isParametrized = true;
    shape->Element().parameters = "T";
    const wxImage image = Picture(shape, "class-parametrized");
    // The frame is 2 wide; the dotted parameter box stands over the top-right corner.
    int darkColumns = 0;
    // Samples the three columns around the left edge at the centre row. Exactly two dark columns
    // means the frame is two pixels wide there.
    for (int x = Left(*shape) - 1; x <= Left(*shape) + 1; ++x)
        darkColumns += IsDark(image, x, static_cast<int>(kY));
    EXPECT_EQ(darkColumns, 2);
    EXPECT_TRUE(IsWhite(image, Left(*shape) + 2, Top(*shape) + 2)) << "above the body, left of the box";
}

// An interface shown as an icon. The centre must be filled, the circle's top must be dark, and an
// icon label must exist more than 10 pixels below the centre.
TEST_F(NodePicture, InterfaceIconWithNameBelow)
{
    auto* shape = new AX_ClassShape("interface", true);
    shape->SetElementName("Printable");
    const wxImage image = Picture(shape, "class-interface-icon");
    EXPECT_TRUE(IsFill(image, static_cast<int>(kX), static_cast<int>(kY)));
    EXPECT_TRUE(IsDark(image, static_cast<int>(kX), Top(*shape)));
    // ASSERT ends the test here if no label was made, before the next line calls through the
    // pointer.
    ASSERT_TRUE(shape->GetIconLabel());
    EXPECT_GT(shape->GetIconLabel()->GetY(), shape->GetY() + 10);
}

TEST_F(NodePicture, ActorFigure)
{
    auto* shape = new AX_ActorShape;
    shape->SetElementName("Customer");
    const wxImage image = Picture(shape, "actor");
    // The head: an outline at the top, empty inside.
    const int headTop = Top(*shape);
    // Either of the two top rows may hold the head's outline, which allows for rounding where the
    // circle is drawn.
    EXPECT_TRUE(IsDark(image, static_cast<int>(kX), headTop) || IsDark(image, static_cast<int>(kX), headTop + 1));
    // Seven rows below the top is inside the head, where no ink is expected.
    EXPECT_TRUE(IsWhite(image, static_cast<int>(kX), headTop + 7));
    // The body line below the head.
    EXPECT_TRUE(IsDark(image, static_cast<int>(kX), static_cast<int>(kY)));
}

// The bounding box's corner must stay white, since the ellipse does not reach it. The leftmost
// point at the centre row must be dark, and 4 pixels in from it must be fill.
TEST_F(NodePicture, UseCaseEllipse)
{
    auto* shape = new AX_UseCaseShape;
    shape->SetElementName("Place order");
    const wxImage image = Picture(shape, "usecase");
    EXPECT_TRUE(IsWhite(image, Left(*shape) + 1, Top(*shape) + 1)) << "no box corner";
    EXPECT_TRUE(IsDark(image, Left(*shape), static_cast<int>(kY)));
    EXPECT_TRUE(IsFill(image, Left(*shape) + 4, static_cast<int>(kY)));
}

TEST_F(NodePicture, SystemBoundaryFrame)
{
    auto* shape = new AX_SystemBoundaryShape;
    shape->SetElementName("Shop");
    shape->SetSize(180, 140);
    // The size is set before Picture places the shape, so the edges sampled below belong to a 180
    // x 140 frame.
    const wxImage image = Picture(shape, "systemboundary");
    EXPECT_TRUE(IsDark(image, Left(*shape), static_cast<int>(kY)));
    EXPECT_TRUE(IsDark(image, static_cast<int>(kX), Top(*shape)));
    EXPECT_TRUE(IsWhite(image, static_cast<int>(kX), static_cast<int>(kY))) << "not filled";
}

TEST_F(NodePicture, PackageTabAndGlobalMark)
{
    auto* shape = new AX_PackageShape;
    shape->SetElementName("billing");
    shape->SetGlobal(true);
    const wxImage image = Picture(shape, "package");
    // All samples are offsets from the bounding box's top-left. The tab must be dark at column 20
    // on the top row. At column 50 it must be white at row 5 and dark at row 13. So the tab is
    // narrower than 50 pixels, and the box's top edge lies 13 rows lower.
    const int left = Left(*shape), top = Top(*shape);
    EXPECT_TRUE(IsDark(image, left + 20, top)) << "the tab's top edge";
    EXPECT_TRUE(IsWhite(image, left + 50, top + 5)) << "beside the tab";
    EXPECT_TRUE(IsDark(image, left + 50, top + 13)) << "the box's top edge";
    EXPECT_TRUE(IsFill(image, left + 20, top + 7)) << "inside the tab";
    // "global" is written in the lower left corner.
    EXPECT_GT(InkIn(image, left + 8, Bottom(*shape) - 18, left + 40, Bottom(*shape) - 3), 10);
}

// Draws each of the five state types and keeps each picture under its own name.
TEST_F(NodePicture, StateKinds)
{
    const struct
    {
        int type;
        const char* name;
    } kinds[] = {{1, "state-initial"}, {2, "state"}, {3, "state-final"}, {4, "state-history"}, {5, "state-action"}};
    for (const auto& kind : kinds)
    {
        auto* shape = new AX_StateShape;
        shape->SetStateType(kind.type);
        shape->SetElementName(kind.type == 5 ? "Compute the bill" : "Waiting");
        // Only the plain state gets entry and do actions, so only its picture has a compartment
        // below the name.
        if (kind.type == 2)
            shape->SetStateActions("entry / start timer\ndo / wait");
        const wxImage image = Picture(shape, kind.name);
        const int x = static_cast<int>(kX), y = static_cast<int>(kY);
        if (kind.type == 2)
        {
            // The name is centred in its band below the top edge, not started
            // at the centre and cut at its foot.
            const int top = Top(*shape);
            // Both windows lie 5 to 30 pixels from the centre column, in the band 2 to 18 rows
            // below the top edge. A name that started at the centre would leave the left window
            // empty.
            EXPECT_GT(InkIn(image, x - 30, top + 2, x - 5, top + 18), 10) << "left half of the name";
            EXPECT_GT(InkIn(image, x + 5, top + 2, x + 30, top + 18), 10) << "right half of the name";
        }
        switch (kind.type)
        {
        // Initial state: a dark disc, so the centre itself is dark.
        case 1: EXPECT_TRUE(IsDark(image, x, y)); break;
        // Final state: a dark centre, with white 2 rows inside the shape's top.
        case 3:
            EXPECT_TRUE(IsDark(image, x, y));
            EXPECT_TRUE(IsWhite(image, x, Top(*shape) + 2)) << "white ring";
            break;
        // History state: dark 3 pixels left of the centre, and white 4 pixels above it.
        case 4:
            EXPECT_TRUE(IsDark(image, x - 3, y)) << "the H";
            EXPECT_TRUE(IsWhite(image, x, y - 4));
            break;
        // Reached by types 2 and 5, the boxed states.
        default:
            // Rounded corners: the box corner itself stays white.
            EXPECT_TRUE(IsWhite(image, Left(*shape) + 1, Top(*shape) + 1)) << kind.name;
            EXPECT_TRUE(IsDark(image, x, Top(*shape))) << kind.name;
            EXPECT_TRUE(IsFill(image, Right(*shape) - 5, Bottom(*shape) - 5)) << kind.name;
        }
        // Only these three types are expected to carry an icon label, placed below the shape's
        // centre.
        if (kind.type == 1 || kind.type == 3 || kind.type == 4)
        {
            ASSERT_TRUE(shape->GetIconLabel()) << kind.name;
            EXPECT_GT(shape->GetIconLabel()->GetY(), shape->GetY()) << kind.name;
        }
    }
}

TEST_F(NodePicture, ComponentLugs)
{
    auto* shape = new AX_ComponentShape;
    shape->SetElementName("Billing");
    const wxImage image = Picture(shape, "component");
    const int left = Left(*shape), top = Top(*shape);
    const double h = shape->GetHeight();
    // Rows a third and a half of the height down from the top, truncated. For example, height 48
    // with the top at 46 gives rows 62 and 70.
    const int upperLug = static_cast<int>(top + h / 3.0), between = static_cast<int>(top + h / 2.0);
    // At the upper lug's row, the lug is the leftmost ink. Between the lugs, the box begins
    // somewhere between 2 and 8 pixels in from that edge.
    EXPECT_TRUE(IsDark(image, left, upperLug)) << "the lug's left edge";
    EXPECT_TRUE(IsFill(image, left + 3, upperLug)) << "inside the lug";
    EXPECT_TRUE(IsWhite(image, left + 2, between)) << "left of the box between the lugs";
    EXPECT_TRUE(IsDark(image, left + 8, between)) << "the box's left edge";
}

// Drawn with a single Render rather than through Picture, so no layout follows a first drawing.
TEST_F(NodePicture, NoteWithFoldedCorner)
{
    auto* shape = new AX_NoteShape;
    shape->SetText("Prices include\nthe tax");
    PlaceShape(shape, kX, kY);
    const wxImage image = Render(*shape, kNodeWidth, kNodeHeight);
    Keep(image, "note");
    // Edges here are truncated without Left's half-pixel rounding, so for an odd size they can lie
    // a pixel lower than Left and Top would give.
    const int left = static_cast<int>(kX - shape->GetWidth() / 2), top = static_cast<int>(kY - shape->GetHeight() / 2);
    const int right = left + static_cast<int>(shape->GetWidth());
    EXPECT_TRUE(IsWhite(image, right - 2, top + 2)) << "the corner is cut off";
    EXPECT_TRUE(IsDark(image, right - 12, top + 6)) << "the fold's upright";
    EXPECT_TRUE(IsDark(image, right - 6, top + 12)) << "the fold's bottom";
    EXPECT_TRUE(IsDark(image, left + 10, top)) << "the top edge";
    EXPECT_TRUE(IsFill(image, left + 2, top + 25));
}

// A text shape. Every pixel of its top row must stay white, and the box must still hold more than
// 20 dark pixels.
TEST_F(NodePicture, TextBoxWithoutFrame)
{
    auto* shape = new AX_TextShape;
    shape->SetText("{ordered}");
    PlaceShape(shape, kX, kY);
    const wxImage image = Render(*shape, kNodeWidth, kNodeHeight);
    Keep(image, "text");
    const int left = static_cast<int>(kX - shape->GetWidth() / 2), top = static_cast<int>(kY - shape->GetHeight() / 2);
    for (int x = left; x < left + static_cast<int>(shape->GetWidth()); ++x)
        EXPECT_TRUE(IsWhite(image, x, top)) << "no frame at " << x;
    const int right = left + static_cast<int>(shape->GetWidth()), bottom = top + static_cast<int>(shape->GetHeight());
    EXPECT_GT(InkIn(image, left, top, right, bottom), 20) << "the text is drawn";
}

// Sets the element name and returns the same pointer, so a shape can be made and named in one
// expression.
template <class Shape>
Shape* Named(Shape* shape, const wxString& name)
{
    shape->SetElementName(name);
    return shape;
}

// Every node kind in one diagram, painted by the diagram as a view paints it
// (texts through the kept layouts): the picture to look at after drawing
// changes. Each shape leaves ink at its place.
// A sequence object with a name and no class shows the name alone, as with
// its class hidden: the two pictures are the same.
TEST_F(NodePicture, SequenceObjectWithoutClassShowsItsNameAlone)
{
    // Holds the two pictures, the one with the class shown first.
    std::vector<wxImage> images;
    for (const bool showClass : {true, false})
    {
        auto* object = new AX_ObjectShape;
        // With the lifeline off, the picture holds only the object box.
        object->SetLifeLine(false);
        object->SetElementName("order");
        object->SetShowClass(showClass);
        images.push_back(Picture(object, showClass ? "object-without-class" : "object-class-hidden"));
        // The name region must format to a single line whether the class is shown or not.
        EXPECT_EQ(object->GetRegion(AX_ElementShape::RegionName)->GetFormattedText().size(), 1u);
        EXPECT_GT(InkIn(images.back(), Left(*object) + 2, Top(*object) + 2, Right(*object) - 1, Bottom(*object) - 1),
                  10)
            << "the name is drawn";
    }
    // Compares the raw RGB bytes of the two whole pictures, 200 * 160 * 3 = 96000 bytes.
    EXPECT_TRUE(
        std::equal(images[0].GetData(), images[0].GetData() + kNodeWidth * kNodeHeight * 3, images[1].GetData()));
}

// Twelve shapes of the node kinds are placed at fixed centres on a 640 x 460 picture and painted
// twice by the diagram. Each must leave more than 10 dark pixels within its own bounding box.
TEST_F(NodePicture, DiagramOfEveryNodeKind)
{
    auto* order = new AX_ClassShape;
    order->SetElementName("Order");
    order->Element().attributesText = "- id : int\n- total : double = 0";
    order->Element().operationsText = "+ add(item : Item) : void\n+ sum() : double";
    auto* list = new AX_ClassShape;
    list->SetElementName("List");
    list->Element().isActive = true;
    list->Element().isParametrized = true;
    list->Element().parameters = "T";
    auto* printable = new AX_ClassShape("interface", true);
    printable->SetElementName("Printable");
    auto* actor = Named(new AX_ActorShape, "Clerk");
    auto* useCase = Named(new AX_UseCaseShape, "Place order");
    auto* boundary = Named(new AX_SystemBoundaryShape, "Shop");
    auto* package = Named(new AX_PackageShape, "billing");
    auto* state = Named(new AX_StateShape, "Waiting");
    auto* initial = new AX_StateShape;
    initial->SetStateType(AX_StateShape::Initial);
    auto* component = Named(new AX_ComponentShape, "Server");
    auto* note = new AX_NoteShape;
    note->SetText("Paid orders\nare kept");
    auto* text = new AX_TextShape;
    text->SetText("{ordered}");
    struct Placed
    {
        wxShape* shape;
        double x, y;
    };
    // Centres are given in pixels of the 640 x 460 picture.
    const Placed placed[] = {{order, 90, 90},     {list, 250, 80},       {printable, 400, 70}, {actor, 530, 70},
                             {useCase, 90, 250},  {boundary, 260, 300},  {package, 430, 220},  {state, 550, 220},
                             {initial, 430, 320}, {component, 540, 330}, {note, 90, 380},      {text, 430, 400}};
    for (const Placed& p : placed)
        PlaceShape(p.shape, p.x, p.y);
    wxBitmap bitmap(640, 460, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        diagram.Redraw(dc); // the first paint adds the icon labels
        // Clearing between the two paints keeps only the second one, which includes the icon
        // labels made by the first.
        dc.Clear();
        diagram.Redraw(dc);
    }
    const wxImage image = bitmap.ConvertToImage();
    Keep(image, "diagram-every-node-kind");
    for (const Placed& p : placed)
    {
        double w = 0, h = 0;
        // GetBoundingBoxMax gives only a width and a height. The box is taken as centred on the
        // placed point and widened by a pixel to the right and down.
        p.shape->GetBoundingBoxMax(&w, &h);
        const int left = static_cast<int>(p.x - w / 2), top = static_cast<int>(p.y - h / 2);
        // The shape's class name tells which shape drew too little ink.
        EXPECT_GT(InkIn(image, left, top, left + static_cast<int>(w) + 1, top + static_cast<int>(h) + 1), 10)
            << p.shape->GetClassInfo()->GetClassName();
    }
}

} // namespace
