// Element shape texts, region layout with a fixed font, icon mode with its label, and a rendered picture.
#include "ElementTestSupport.h"

#include "shapes/StatusLine.h"
#include "shapes/element/IconLabelShape.h"

#include "shapelib/shape/TextFormat.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/image.h>

#include <algorithm>

namespace
{

class ElementShapeTextTest : public ElementCanvasTest
{
protected:
    // Returns the plain text of one region by index, before any formatting.
    wxString Text(const AX_ElementShape& shape, int region) { return shape.GetRegion(region)->GetText(); }
};

TEST_F(ElementShapeTextTest, RegionTextsFollowTheElementData)
{
    auto* shape = Place(new AX_ElementShape(4, 60, 40));
    AX_ElementData& e = shape->Element();
    e.elementName = "Order";
    e.stereotype = "entity";
    e.isParametrized = true;
    e.location = "DesignView/q";
    shape->SetShared(true);
    Update(*shape);
    // The first region holds six spaces for this parametrized shape.
    EXPECT_EQ(Text(*shape, 0), "      ");
    // Region 1 wraps the stereotype in double angle brackets.
    EXPECT_EQ(Text(*shape, 1), "<<entity>>");
    EXPECT_EQ(Text(*shape, 2), "Order");
    // Region 3 shows the last part of the location path, so "DesignView/q" gives "[from q]".
    EXPECT_EQ(Text(*shape, 3), "[from q]");
    // Empty tagged values give "{}", and the region is hidden.
    EXPECT_EQ(Text(*shape, 4), "{}");
    EXPECT_FALSE(shape->IsRegionVisible(4));
    EXPECT_TRUE(shape->IsRegionVisible(3));

    // In its own package: no location line.
    e.location = "DesignView/p";
    // With the location changed to package p and the shape out of the repository, the location
    // line empties and hides, and the name gains " (M)".
    shape->SetInRepository(false);
    Update(*shape);
    EXPECT_EQ(Text(*shape, 3), "");
    EXPECT_FALSE(shape->IsRegionVisible(3));
    EXPECT_EQ(Text(*shape, 2), "Order (M)");

    // "<none>" counts as visible but shows nothing; a folder "v1.2" keeps its whole name.
    e.stereotype = "<none>";
    e.location = "DesignView/v1.2";
    Update(*shape);
    EXPECT_TRUE(shape->IsRegionVisible(1));
    EXPECT_EQ(Text(*shape, 1), "");
    EXPECT_TRUE(shape->GetRegion(1)->GetFormattedText().empty());
    // Only the final slash splits the path, so the dot in "v1.2" stays part of the folder name.
    EXPECT_EQ(Text(*shape, 3), "[from v1.2]");
}

TEST_F(ElementShapeTextTest, HiddenDetailsShowShortForms)
{
    auto* shape = Place(new AX_ElementShape(4, 60, 40));
    shape->Element().operationsText = "+ find(key : String, n : int) : Item\n# clear()\n\n- size() : int";
    shape->Element().attributesText = "\n- count : int = 0\nname";
    diagram.hideDetails = true;
    Update(*shape);
    // Hidden details shorten each operation: "+ find(key : String, n : int) : Item" becomes
    // "+find(...) : Item", the blank line becomes "<...>", and every line ends with a newline.
    EXPECT_EQ(Text(*shape, 6), "+find(...) : Item\n#clear()\n<...>\n-size() : int\n");
    // A leading blank line becomes "<...>", "- count : int = 0" loses its "= 0", and a line
    // without visibility stays as it is.
    EXPECT_EQ(Text(*shape, 5), "<...>\n-count : int\nname\n");
}

TEST_F(ElementShapeTextTest, NewShapeTakesItsDefaultSizeAndRegionsStack)
{
    auto* shape = Place(new AX_ElementShape(4, 60, 40));
    EXPECT_DOUBLE_EQ(shape->GetWidth(), 60);
    EXPECT_DOUBLE_EQ(shape->GetHeight(), 40);

    // Thirty letters W make the name wider than the default 60, so autosize must widen the shape.
    shape->SetElementName(wxString('W', 30));
    shape->Element().attributesText = "+ a : int\n+ b : int";
    // The top-left corner is recorded before Update, to check below that autosize keeps it fixed.
    const double left = shape->GetX() - shape->GetWidth() / 2, top = shape->GetY() - shape->GetHeight() / 2;
    Update(*shape);
    // Expected from the same measure the layout uses: text block + margins.
    wxClientDC dc(canvas);
    canvas->PrepareDC(dc);
    // Measures a region's formatted text in that region's own font, the same measure the layout
    // takes.
    auto extent = [&](int i, double* w, double* h) {
        dc.SetFont(*shape->GetRegion(i)->GetFont());
        oglGetCentredTextExtent(dc, shape->GetRegion(i)->GetFormattedText(), 0, 0, 0, 0, w, h);
    };
    double nameW = 0, nameH = 0, attrW = 0, attrH = 0;
    extent(2, &nameW, &nameH);
    extent(5, &attrW, &attrH);
    // Name line, the attributes (+3) and the empty operations compartment (5 + 3).
    EXPECT_DOUBLE_EQ(shape->GetWidth(), std::max(60.0, nameW + 12));
    // Worked case: with nameH 14 and attrH 28, the height is max(40, 1 + 14 + 28 + 3 + 5 + 3) =
    // 54.
    EXPECT_DOUBLE_EQ(shape->GetHeight(), std::max(40.0, 1.0 + nameH + attrH + 3 + 5 + 3));
    EXPECT_DOUBLE_EQ(shape->GetRegion(2)->GetY(), 0);
    EXPECT_DOUBLE_EQ(shape->GetRegion(2)->GetHeight(), nameH);
    EXPECT_DOUBLE_EQ(shape->GetRegion(2)->GetWidth(), nameW + 3);
    EXPECT_DOUBLE_EQ(shape->GetRegion(5)->GetY(), nameH);
    EXPECT_DOUBLE_EQ(shape->GetRegion(5)->GetHeight(), attrH + 3);
    // The empty operations compartment is 5 + 3 = 8 high.
    EXPECT_DOUBLE_EQ(shape->GetRegion(6)->GetHeight(), 8);
    EXPECT_DOUBLE_EQ(shape->GetRegion(5)->GetX(), 3);
    // Auto size keeps the top-left corner.
    EXPECT_DOUBLE_EQ(shape->GetX() - shape->GetWidth() / 2, left);
    EXPECT_DOUBLE_EQ(shape->GetY() - shape->GetHeight() / 2, top);
}

TEST_F(ElementShapeTextTest, ParametrizedShapeShowsItsParameterBox)
{
    auto* shape = Place(new AX_ElementShape(4, 60, 40));
    shape->Element().isParametrized = true;
    shape->SetElementName("Vector");
    Update(*shape);
    double w = 0, h = 0;
    shape->GetParamBoxSize(&w, &h);
    // The parameter box is at least 30 by 20 and stays 10 inside the shape's width and height.
    EXPECT_GE(w, 30);
    EXPECT_GE(h, 20);
    EXPECT_LE(w, shape->GetWidth() - 10);
    EXPECT_LE(h, shape->GetHeight() - 10);
    // A line from far up-left ends below the parameter box's band.
    double x = 0, y = 0;
    // Aims a line from the centre toward a point 500 up and 5 left; its end must lie at least 9
    // below the top edge.
    shape->GetPerimeterPoint(shape->GetX(), shape->GetY(), shape->GetX() - 5, shape->GetY() - 500, &x, &y);
    EXPECT_GE(y, shape->GetY() - shape->GetHeight() / 2 + 9);
}

TEST_F(ElementShapeTextTest, IconLabelFollowsItsOwnerWhenMovedAndSized)
{
    auto* actor = Place(new AX_ElementShape(1, 60, 40));
    actor->SetElementName("Customer");
    // Icon mode gives the actor a separate label shape on the same canvas, holding the name.
    actor->SetIconMode(true);
    ASSERT_TRUE(actor->IsIconMode());
    AX_IconLabelShape* label = actor->GetIconLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetCanvas(), canvas);
    EXPECT_EQ(label->GetRegion(0)->GetText(), "Customer");
    EXPECT_FALSE(actor->IsRegionVisible(5));
    EXPECT_DOUBLE_EQ(label->GetX(), actor->GetX());
    // The label is centred under the actor with a 2-pixel gap: its y is the actor's y + height / 2
    // + label height / 2 + 2.
    EXPECT_DOUBLE_EQ(label->GetY(), actor->GetY() + actor->GetHeight() / 2 + label->GetHeight() / 2 + 2);

    // The label is the text's extent plus 6 x 2.
    wxClientDC dc(canvas);
    canvas->PrepareDC(dc);
    dc.SetFont(*label->GetRegion(0)->GetFont());
    double w = 0, h = 0;
    oglGetCentredTextExtent(dc, label->GetRegion(0)->GetFormattedText(), 0, 0, 0, 0, &w, &h);
    EXPECT_DOUBLE_EQ(label->GetWidth(), w + 6);
    EXPECT_DOUBLE_EQ(label->GetHeight(), h + 2);

    actor->Move(dc, 300, 100);
    EXPECT_DOUBLE_EQ(label->GetX(), 300);
    EXPECT_DOUBLE_EQ(label->GetY(), 100 + actor->GetHeight() / 2 + label->GetHeight() / 2 + 2);

    actor->SetSize(80, 90);
    // The label's position is checked after UpdateTexts, following the change of size.
    actor->UpdateTexts(dc);
    EXPECT_DOUBLE_EQ(label->GetY(), actor->GetY() + actor->GetHeight() / 2 + label->GetHeight() / 2 + 2);

    // Selection shows the frame and the location.
    wxString status;
    // Captures status text through a temporary sink; the previous sink is restored once selection
    // is checked.
    const AX_StatusSink previous = AX_SetStatusSink([&](const wxString& text, int) { status = text; });
    actor->SetLocation("UseCaseView/u");
    actor->Select(true);
    // Selecting the actor highlights its label but leaves the label itself unselected.
    EXPECT_TRUE(label->IsLabelHighlighted());
    EXPECT_FALSE(label->Selected());
    EXPECT_EQ(status, "Location : UseCaseView/u");
    actor->Select(false);
    EXPECT_FALSE(label->IsLabelHighlighted());
    AX_SetStatusSink(previous);

    // Cut and restore take the label off the canvas and back.
    auto onDiagram = [&] { return std::count(diagram.GetShapeList().begin(), diagram.GetShapeList().end(), label); };
    EXPECT_EQ(onDiagram(), 1);
    actor->OnDoCut();
    EXPECT_EQ(onDiagram(), 0);
    EXPECT_FALSE(label->IsShown());
    actor->OnDoRestore();
    EXPECT_EQ(onDiagram(), 1);
    EXPECT_TRUE(label->IsShown());

    actor->SetIconMode(false);
    // Leaving icon mode drops the label and takes it off the diagram.
    EXPECT_EQ(actor->GetIconLabel(), nullptr);
    EXPECT_EQ(onDiagram(), 0);
}

TEST_F(ElementShapeTextTest, CopyNeverSharesTheLabel)
{
    auto* actor = Place(new AX_ElementShape(1, 60, 40));
    actor->SetIconMode(true);
    auto* clone = Place(new AX_ElementShape(1, 60, 40), 400, 300);
    clone->SetIconMode(true);
    ASSERT_NE(clone->GetIconLabel(), nullptr);
    // Copying into a shape that has its own label clears that label pointer while keeping icon
    // mode, so no two shapes hold one label.
    actor->Copy(*clone);
    EXPECT_EQ(clone->GetIconLabel(), nullptr);
    EXPECT_TRUE(clone->IsIconMode());
    EXPECT_NE(actor->GetIconLabel(), nullptr);
    // The copy makes its own label when it is laid out again.
    Update(*clone);
    EXPECT_NE(clone->GetIconLabel(), nullptr);
    EXPECT_NE(clone->GetIconLabel(), actor->GetIconLabel());
}

TEST_F(ElementShapeTextTest, RenderedShapesArePictured)
{
    auto* order = Place(new AX_ElementShape(4, 60, 40), 110, 90);
    AX_ElementData& e = order->Element();
    e.elementName = "Order";
    e.stereotype = "entity";
    e.taggedValues = "version=2";
    e.attributesText = "- id : long\n- total : Money";
    e.operationsText = "+ add(item : Item) : void\n+ sum() : Money";
    Update(*order);
    auto* actor = Place(new AX_ElementShape(1, 60, 40), 320, 90);
    actor->SetElementName("A customer of the shop");
    actor->SetIconMode(true);

    wxBitmap bitmap(440, 300, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        // Redraw paints every shape on the diagram, the actor's label included.
        diagram.Redraw(dc);
    }
    const wxImage image = bitmap.ConvertToImage();
    // The PNG handler is added only when missing, so running the test again adds no second one.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    // Makes "artefacts" and any missing parents before the picture is saved into it.
    wxFileName::Mkdir("artefacts", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    ASSERT_TRUE(image.SaveFile("artefacts/element_shapes.png", wxBITMAP_TYPE_PNG));
    // The compartment line below the name area is drawn in the pen colour.
    const int lineY = static_cast<int>(order->GetY() - order->GetHeight() / 2 + order->GetRegion(1)->GetHeight() +
                                       order->GetRegion(2)->GetHeight() + order->GetRegion(3)->GetHeight() +
                                       order->GetRegion(4)->GetHeight());
    int darkest = 255;
    // Takes the darkest red value in the three rows around lineY, 20 right of the centre, so a
    // line off by one pixel still counts.
    for (int y = lineY - 1; y <= lineY + 1; ++y)
        darkest = std::min(darkest, static_cast<int>(image.GetRed(static_cast<int>(order->GetX()) + 20, y)));
    EXPECT_LT(darkest, 128);
}

} // namespace
