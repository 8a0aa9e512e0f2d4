// Node shapes on a canvas: construction defaults, sizes from their texts, labels, hit tests and member lists.
#include "NodeTestSupport.h"

#include "shapes/StatusLine.h"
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

#include "shapelib/shape/TextFormat.h"

#include "model/members/MemberText.h"

namespace
{

using NodeLayout = NodeCanvasTest;

// The extent of a region's formatted lines in its font, as the shapes measure it.
void RegionExtent(wxShapeCanvas& canvas, wxShapeRegion& region, double* width, double* height)
{
    // Builds a client DC on the canvas, prepares it and sets the region's font, so the measurement
    // uses the same scaling and font as the drawn text. The position and box arguments are zero
    // because only the extent is read.
    wxClientDC dc(&canvas);
    canvas.PrepareDC(dc);
    dc.SetFont(*region.GetFont());
    oglGetCentredTextExtent(dc, region.GetFormattedText(), 0, 0, 0, 0, width, height);
}

TEST_F(NodeLayout, PackageGrowsForItsTextsAndTheGlobalMark)
{
    // A new package is named "NewPackage" with kind 7, fixed in icon mode, at least 62 wide and
    // exactly 48 high.
    auto* package = PlaceShape(new AX_PackageShape);
    EXPECT_EQ(package->GetElementName(), "NewPackage");
    EXPECT_EQ(package->GetKindCode(), 7);
    EXPECT_TRUE(package->IsIconMode());
    EXPECT_FALSE(package->IsIconModeSwitchable());
    EXPECT_GE(package->GetWidth(), 62);
    EXPECT_EQ(package->GetHeight(), 48);

    // A stereotype shows no line; tagged values appear below the name.
    package->SetStereotype("subsystem");
    package->Element().taggedValues = "version=2";
    package->Element().elementName = "accounts receivable and payable";
    PlaceShape(package);
    // Region 1 stays empty although a stereotype is set.
    EXPECT_TRUE(package->GetRegion(1)->GetFormattedText().empty());
    double nameW = 0, nameH = 0, tagW = 0, tagH = 0;
    RegionExtent(*canvas, *package->GetRegion(2), &nameW, &nameH);
    RegionExtent(*canvas, *package->GetRegion(4), &tagW, &tagH);
    // Height is built from the top margin, the name lines, the tagged-value lines and 3 more.
    // Width is the wider of those two regions plus 12, and neither goes below 62 by 48.
    const double running = package->GetTopMargin() + nameH + tagH + 3.0;
    EXPECT_DOUBLE_EQ(package->GetWidth(), std::max(62.0, std::max(nameW, tagW) + 12.0));
    EXPECT_DOUBLE_EQ(package->GetHeight(), std::max(48.0, running));

    package->SetGlobal(true);
    PlaceShape(package);
    // The global mark adds 24 to the height.
    EXPECT_DOUBLE_EQ(package->GetHeight(), std::max(48.0, running + 24.0));
    // The layout never shrinks the package.
    package->SetGlobal(false);
    PlaceShape(package);
    // The height after global is cleared equals the height with the mark, so the earlier growth is
    // kept.
    EXPECT_DOUBLE_EQ(package->GetHeight(), std::max(48.0, running + 24.0));
}

TEST_F(NodeLayout, ComponentLugsFollowTheSize)
{
    auto* component = PlaceShape(new AX_ComponentShape);
    EXPECT_EQ(component->GetKindCode(), 12);
    EXPECT_FALSE(component->IsShared());
    EXPECT_TRUE(component->IsIconMode());
    EXPECT_GE(component->GetWidth(), 62);
    EXPECT_GE(component->GetHeight(), 48);
    // Lug width as a function of shape width, at three points: 62 gives 16, 140 gives 20 and 420
    // gives 52.
    EXPECT_EQ(AX_ComponentShape::GetLugWidth(62), 16);
    EXPECT_EQ(AX_ComponentShape::GetLugWidth(140), 20);
    EXPECT_EQ(AX_ComponentShape::GetLugWidth(420), 52);
    component->SetSize(62, 48);
    EXPECT_EQ(component->GetLugHeight(), 8);
    component->SetSize(62, 30);
    // Lug height stays at 8 for heights of 48 and 30, so 8 is a floor; a height of 120 gives 20.
    EXPECT_EQ(component->GetLugHeight(), 8);
    component->SetSize(62, 120);
    EXPECT_EQ(component->GetLugHeight(), 20);

    // Room for the lugs: the widest text plus 12, plus the lug width and 9.
    component->SetElementName("a component with a rather long name");
    PlaceShape(component);
    double nameW = 0, nameH = 0;
    RegionExtent(*canvas, *component->GetRegion(2), &nameW, &nameH);
    // Text width is name width plus 12. The lug width is taken at this width or 120, whichever is
    // larger. For example, a name 100 wide gives a width of 112 + GetLugWidth(120) + 9.
    const double w = nameW + 12.0;
    EXPECT_DOUBLE_EQ(component->GetWidth(), w + AX_ComponentShape::GetLugWidth(std::max(w, 120.0)) + 9.0)
        << "a layout from 120 wide";
}

TEST_F(NodeLayout, StateTypesSetKindIconModeAndSize)
{
    auto* state = new AX_StateShape;
    // A new state has type 2, kind 11, no icon mode and no sharing, and is laid out 46 by 28.
    EXPECT_EQ(state->GetStateType(), 2);
    EXPECT_EQ(state->GetKindCode(), 11);
    EXPECT_FALSE(state->IsIconMode());
    EXPECT_FALSE(state->IsShared());
    PlaceShape(state);
    EXPECT_EQ(state->GetWidth(), 46);
    EXPECT_EQ(state->GetHeight(), 28);

    const struct
    {
        int type, kind;
        bool icon;
        double side;
    } cases[] = {{1, 8, true, 15}, {3, 9, true, 18}, {4, 10, true, 17}, {5, 14, false, 0}, {2, 11, false, 0}};
    for (const auto& c : cases)
    {
        state->SetStateType(c.type);
        EXPECT_EQ(state->GetKindCode(), c.kind) << c.type;
        EXPECT_EQ(state->IsIconMode(), c.icon) << c.type;
        if (!c.icon)
            continue;
        // The label comes with the first drawing; the symbol keeps its size.
        Render(*state, 400, 300);
        PlaceShape(state);
        EXPECT_EQ(state->GetWidth(), c.side) << c.type;
        EXPECT_EQ(state->GetHeight(), c.side) << c.type;
        ASSERT_TRUE(state->GetIconLabel()) << c.type;
        // The label's centre lies below the symbol's bottom edge, which is centre Y plus half the
        // side.
        EXPECT_GT(state->GetIconLabel()->GetY(), state->GetY() + c.side / 2) << "name below the symbol";
    }
    // After the final row, type 2, the label from the icon types is gone.
    EXPECT_FALSE(state->GetIconLabel()) << "a state has no label";

    // Another type keeps the kind and is drawn as a state, in icon mode.
    state->SetStateType(6);
    EXPECT_EQ(state->GetKindCode(), 11);
    EXPECT_TRUE(state->IsIconMode());
}

TEST_F(NodeLayout, UseCaseGrowsForALongName)
{
    // Created 96 x 40, a use case with a name narrower than 50 shrinks to the
    // element's default size at its first layout, and after a resize.
    auto* useCase = new AX_UseCaseShape;
    EXPECT_EQ(useCase->GetWidth(), 96);
    useCase->SetElementName("Pay");
    PlaceShape(useCase);
    // After the first layout the short name gives 60 by 40, and a later SetSize(150, 90) is laid
    // back to the same 60 by 40.
    EXPECT_EQ(useCase->GetWidth(), 60);
    EXPECT_EQ(useCase->GetHeight(), 40);
    useCase->SetSize(150, 90);
    EXPECT_EQ(useCase->GetWidth(), 60);
    EXPECT_EQ(useCase->GetHeight(), 40);

    useCase->SetElementName("Order the goods that the shop does not keep in stock");
    PlaceShape(useCase);
    const AX_IconLabelShape* label = useCase->GetIconLabel();
    ASSERT_TRUE(label);
    // The long name wraps into two formatted lines. The use case is 10 wider than its label, and
    // the label shares its centre.
    EXPECT_EQ(label->GetRegion(0)->GetFormattedText().size(), 2u) << "wrapped once at the middle blank";
    EXPECT_DOUBLE_EQ(useCase->GetWidth(), label->GetWidth() + 10);
    EXPECT_EQ(label->GetX(), useCase->GetX());
    EXPECT_EQ(label->GetY(), useCase->GetY());
}

TEST_F(NodeLayout, ActorFigureOrBox)
{
    AX_ActorShape actor;
    EXPECT_EQ(actor.GetStereotype(), "actor");
    EXPECT_EQ(actor.GetElementName(), "NewActor");
    double w = 0, h = 0;
    actor.GetDefaultSize(&w, &h);
    // In icon mode the default height is 47; as a box the default size is 34 by 37.
    EXPECT_EQ(h, 47);
    actor.SetIconMode(false);
    actor.GetDefaultSize(&w, &h);
    EXPECT_EQ(w, 34);
    EXPECT_EQ(h, 37);
}

TEST_F(NodeLayout, SystemBoundaryFrameAndLabel)
{
    auto* boundary = PlaceShape(new AX_SystemBoundaryShape, 300, 200);
    Render(*boundary, 640, 480);
    PlaceShape(boundary, 300, 200);
    // Placed at (300, 200), the frame is laid out 296 by 200, so its edges are at x 152 and 448
    // and y 100 and 300.
    EXPECT_EQ(boundary->GetWidth(), 296);
    EXPECT_EQ(boundary->GetHeight(), 200);
    // Without autosize the frame keeps any size the user gives it.
    boundary->SetSize(120, 90);
    EXPECT_EQ(boundary->GetWidth(), 120);
    EXPECT_EQ(boundary->GetHeight(), 90);
    boundary->SetSize(296, 200);
    const AX_IconLabelShape* label = boundary->GetIconLabel();
    ASSERT_TRUE(label);
    EXPECT_TRUE(label->IsMovable());
    // The label sits 14 inside the right edge and 16 above the bottom. With the centre at (300,
    // 200), its right side is at 434 and its centre Y at 284.
    EXPECT_DOUBLE_EQ(label->GetX(), 300 + 148 - label->GetWidth() / 2 - 14);
    EXPECT_DOUBLE_EQ(label->GetY(), 200 + 100 - 16);

    // Only the frame takes clicks.
    int attachment = -1;
    double distance = -1;
    // The centre misses. Points near the top edge (y 103) and the right edge (x 449) hit, and x
    // 460 outside the frame misses.
    EXPECT_FALSE(boundary->HitTest(300, 200, &attachment, &distance));
    EXPECT_TRUE(boundary->HitTest(300, 103, &attachment, &distance));
    EXPECT_TRUE(boundary->HitTest(449, 250, &attachment, &distance));
    EXPECT_FALSE(boundary->HitTest(460, 250, &attachment, &distance));
    // After these calls the attachment and distance outputs both read 0.
    EXPECT_EQ(attachment, 0);
    EXPECT_EQ(distance, 0);

    // A label the user moved keeps its place relative to the frame.
    boundary->GetIconLabel()->SetX(250);
    boundary->GetIconLabel()->SetY(150);
    Render(*boundary, 640, 480);
    wxClientDC dc(canvas);
    canvas->PrepareDC(dc);
    // Moving the frame by (20, 30) moves the user-placed label by the same offset, from (250, 150)
    // to (270, 180).
    boundary->Move(dc, 320, 230);
    EXPECT_DOUBLE_EQ(boundary->GetIconLabel()->GetX(), 270);
    EXPECT_DOUBLE_EQ(boundary->GetIconLabel()->GetY(), 180);
}

TEST_F(NodeLayout, ClassKindsIconsAndDefaultSizes)
{
    AX_ClassShape shape;
    EXPECT_EQ(shape.GetElementName(), "NewClass");
    shape.SetStereotype("Interface");
    // Stereotype case picks the kind: "Interface" gives 5 and "interface" gives 4.
    EXPECT_EQ(shape.GetKindCode(), 5);
    shape.SetStereotype("interface");
    EXPECT_EQ(shape.GetKindCode(), 4);

    auto* icon = PlaceShape(new AX_ClassShape("interface", true));
    Render(*icon, 400, 300);
    PlaceShape(icon);
    // In icon mode the class is a 20 by 20 symbol with its label below the symbol's lower half.
    EXPECT_EQ(icon->GetWidth(), 20);
    EXPECT_EQ(icon->GetHeight(), 20);
    ASSERT_TRUE(icon->GetIconLabel());
    EXPECT_GT(icon->GetIconLabel()->GetY(), icon->GetY() + 10);

    auto* box = PlaceShape(new AX_ClassShape("interface", false));
    // In box mode region 1 shows the stereotype in guillemet-style brackets.
    EXPECT_EQ(box->GetRegion(1)->GetText(), "<<interface>>");
    EXPECT_GE(box->GetWidth(), 60);
}

TEST(ClassMembers, ListsHoldWhatTheParsersAccept)
{
    AX_ClassShape shape;
    shape.SetElementName("Order");
    // The attribute text has an empty second line and a "#$" prefix on the last line. The
    // operation text ends with a single-character line.
    shape.Element().attributesText = "+ id : int\n\n- name : String = \"x\"\n#$ count : long";
    shape.Element().operationsText = "+ Order()\n+ total(tax : double) : double\nx";
    shape.Element().parameters = "T : class\nSize";
    std::vector<AX_Attribute> attributes;
    std::vector<AX_Operation> operations;
    std::vector<AX_TemplateParam> parameters;
    shape.GetAttributeList(attributes);
    shape.GetOperationList(operations);
    shape.GetParameterList(parameters);
    // The blank line is dropped; the others do not stop at it.
    ASSERT_EQ(attributes.size(), 3u);
    EXPECT_EQ(attributes[1].name, "name");
    EXPECT_EQ(attributes[2].name, "count");
    ASSERT_EQ(operations.size(), 3u) << "the last line counts even with one character";
    // The first operation, named like the class set above, reads as a constructor.
    EXPECT_TRUE(operations[0].isConstructor);
    EXPECT_EQ(operations[1].returnType, "double");
    EXPECT_EQ(operations[2].name, "x");
    ASSERT_EQ(parameters.size(), 2u);
    EXPECT_EQ(parameters[1].name, "Size");

    // A utility's members are static.
    shape.SetStereotype("utility");
    std::vector<AX_Attribute> statics;
    shape.GetAttributeList(statics);
    // Once the stereotype is "utility", the first attribute carries the static flag.
    EXPECT_TRUE(statics[0].modifierFlags & AX_ModStatic);

    AX_ClassShape::DeleteMemberLists(attributes, operations, parameters);
    // DeleteMemberLists leaves all three vectors empty.
    EXPECT_TRUE(attributes.empty() && operations.empty() && parameters.empty());
}

// Template parameters are separated by commas as well as line ends (the
// comma-joined form is what reverse engineering writes); members are not.
TEST(ClassMembers, ParametersSplitAtCommasAndLineEnds)
{
    const struct
    {
        const char* text;
        // An empty type shows as nothing after the colon, so "T:" means a parameter without a
        // type.
        const char* expected; // "name:type" of each parameter, joined with "|"
    } rows[] = {
        {"T, int N", "T:|int N:"},
        {"T : class,Size", "T:class|Size:"},
        {"Key\nValue : int, Hash", "Key:|Value:int|Hash:"},
        {"T,, ,\n", "T:"},
        {": int, U", "T:int|U:"},
        {"", ""},
    };
    for (const auto& row : rows)
    {
        AX_ClassShape shape;
        shape.Element().parameters = row.text;
        std::vector<AX_TemplateParam> parameters;
        shape.GetParameterList(parameters);
        wxString found;
        for (const AX_TemplateParam& parameter : parameters)
            found << (found.empty() ? "" : "|") << parameter.name << ":" << parameter.type;
        EXPECT_EQ(found, row.expected) << "parameters \"" << row.text << "\"";
    }
    AX_ClassShape shape;
    shape.Element().operationsText = "+ move(dx : int, dy : int)";
    std::vector<AX_Operation> operations;
    shape.GetOperationList(operations);
    ASSERT_EQ(operations.size(), 1u);
    // Commas inside an operation's brackets separate its arguments, not operations, so one line
    // gives one operation with two arguments.
    EXPECT_EQ(operations[0].arguments.size(), 2u);
}

TEST_F(NodeLayout, TextBoxFitsItsTextAndKeepsItsCorner)
{
    auto* text = new AX_TextShape;
    // A new text shape is 10 by 10.
    EXPECT_EQ(text->GetWidth(), 10);
    EXPECT_EQ(text->GetHeight(), 10);
    text->SetText("{ordered, unique}");
    PlaceShape(text, 100, 100);
    double w = 0, h = 0;
    RegionExtent(*canvas, *text->GetRegion(0), &w, &h);
    // Width fits the text plus 4, and height is the text height but at least 10.
    EXPECT_DOUBLE_EQ(text->GetWidth(), w + 4);
    EXPECT_DOUBLE_EQ(text->GetHeight(), std::max(h, 10.0));
    // The top-left corner stays at (95, 95).
    EXPECT_DOUBLE_EQ(text->GetX() - text->GetWidth() / 2, 95);
    EXPECT_DOUBLE_EQ(text->GetY() - text->GetHeight() / 2, 95);
    // A resize by the handles ends in fitting the text again.
    text->SetSize(300, 200);
    // A SetSize to 300 by 200 is laid back to the text's width plus 4.
    EXPECT_DOUBLE_EQ(text->GetWidth(), w + 4);
}

TEST_F(NodeLayout, NoteGrowsAroundItsCentreAndKeepsItsSize)
{
    auto* note = PlaceShape(new AX_NoteShape, 100, 100);
    // A new note is 64 by 40.
    EXPECT_EQ(note->GetWidth(), 64);
    EXPECT_EQ(note->GetHeight(), 40);
    note->SetText("A note long enough to need a wider sheet\nover two lines\nor even three");
    PlaceShape(note, 100, 100);
    double w = 0, h = 0;
    RegionExtent(*canvas, *note->GetRegion(0), &w, &h);
    // Width is text width plus 18, height is text height plus 5 with at least 20, and the centre
    // stays at (100, 100).
    EXPECT_DOUBLE_EQ(note->GetWidth(), w + 18);
    EXPECT_DOUBLE_EQ(note->GetHeight(), std::max(h + 5, 20.0));
    EXPECT_EQ(note->GetX(), 100);
    EXPECT_EQ(note->GetY(), 100);
    // Shorter text: the note keeps its size.
    note->SetText("short");
    PlaceShape(note, 100, 100);
    // Without autosize, shorter text leaves the wider size in place.
    EXPECT_DOUBLE_EQ(note->GetWidth(), w + 18);

    // With autoSize it fits exactly (at least 30 x 20) and keeps its top-left corner.
    note->SetAutoSize(true);
    // The top-left corner is recorded before the autosize layout so it can be compared afterwards.
    const double left = note->GetX() - note->GetWidth() / 2, top = note->GetY() - note->GetHeight() / 2;
    PlaceShape(note, 100, 100);
    RegionExtent(*canvas, *note->GetRegion(0), &w, &h);
    EXPECT_DOUBLE_EQ(note->GetWidth(), std::max(w + 18, 30.0));
    EXPECT_DOUBLE_EQ(note->GetHeight(), std::max(h + 5, 20.0));
    EXPECT_DOUBLE_EQ(note->GetX() - note->GetWidth() / 2, left);
    EXPECT_DOUBLE_EQ(note->GetY() - note->GetHeight() / 2, top);
}

TEST_F(NodeLayout, SelectingFreeTextClearsTheStatusLine)
{
    wxString status = "busy";
    // Replaces the status sink with one that records the text, keeping the previous sink to
    // restore at the end. No ASSERT stands before the restore, so it always runs.
    const AX_StatusSink previous = AX_SetStatusSink([&](const wxString& text, int) { status = text; });
    auto* note = PlaceShape(new AX_NoteShape);
    auto* text = PlaceShape(new AX_TextShape, 50, 50);
    note->Select(true);
    // Selecting a note sets the status line to empty, and so does selecting and deselecting a text
    // shape.
    EXPECT_EQ(status, "");
    status = "busy";
    text->Select(true);
    text->Select(false);
    EXPECT_EQ(status, "");
    note->Select(false);
    AX_SetStatusSink(previous);
}

} // namespace
