// Every kind of line drawn between two boxes into a picture, kept under
// artefacts/lines/ in the test's build folder, with a few pixels checked:
// dashes, hollow or filled diamonds, open arrows or closed triangles.
#include "LinesTestSupport.h"

#include "shapes/ClassStyles.h"
#include "shapes/OutputMode.h"

#include "shapelib/shape/ShapeRegion.h"

#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/image.h>

#include <algorithm>
#include <functional>
#include <string>

namespace
{
constexpr int kWidth = 320, kHeight = 140, kLineY = 70;

bool Dark(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) < 170 && image.GetGreen(x, y) < 170 && image.GetBlue(x, y) < 170;
}

// The mean column of the ink within columns left..right and rows top..bottom; -1 when there is none.
double InkColumn(const wxImage& image, int left, int right, int top, int bottom)
{
    double sum = 0;
    int count = 0;
    for (int y = top; y <= bottom; y++)
        for (int x = left; x <= right; x++)
            if (Dark(image, x, y))
            {
                sum += x;
                count++;
            }
    return count == 0 ? -1 : sum / count;
}

// Ink anywhere within one pixel of (x, y).
bool InkNear(const wxImage& image, int x, int y)
{
    for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++)
            if (Dark(image, x + dx, y + dy))
                return true;
    return false;
}

bool Clear(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) > 220 && image.GetGreen(x, y) > 220 && image.GetBlue(x, y) > 220;
}

// Columns along the middle of the line without any ink on or beside its row.
int GapColumns(const wxImage& image)
{
    int gaps = 0;
    for (int x = 110; x < 210; x++)
        gaps += Dark(image, x, kLineY - 1) || Dark(image, x, kLineY) || Dark(image, x, kLineY + 1) ? 0 : 1;
    return gaps;
}

class LinePictures : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_savedStyle = AX_GetClassStyle(AX_StyleClass::Line);
        // Lines as the settings draw them: black pen, black fill.
        AX_SetClassStyle(AX_StyleClass::Line, AX_Style(*wxBLACK, *wxBLACK, *wxBLACK, nullptr));
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
        wxFileName::Mkdir("artefacts/lines", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    }
    void TearDown() override
    {
        AX_SetClassStyle(AX_StyleClass::Line, m_savedStyle);
        AX_DashStyle = AX_DashStyleScreen;
    }

    // Two boxes joined by a line made by make, drawn with its labels and saved as name.png.
    // look, when given, sees the line laid out and drawn, before it goes.
    // toX: the centre of the second box (the line ends 30 before it).
    template <class Line>
    wxImage Picture(const std::string& name, Line* line, const std::function<void(wxLineShape&)>& look = nullptr,
                    int toX = 280)
    {
        auto from = MakeRect(40, kLineY, 60, 40, 1);
        auto to = MakeRect(toX, kLineY, 60, 40, 2);
        std::vector<wxRealPoint> points{{-999, -999}, {-999, -999}};
        line->SetLinePoints(points);
        line->ApplyStyle(AX_BaseRelationshipShape::GetStyle());
        line->Show(true);
        from->AddLine(line, to.get(), 0, 0);
        line->UpdateEnds();
        wxBitmap bitmap(kWidth, kHeight, 24);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            line->UpdateTexts(dc);
            from->Draw(dc);
            to->Draw(dc);
            line->Draw(dc);
            line->SetDrawHandles(true);
            line->OnDrawContents(dc);
        }
        if (look)
            look(*line);
        line->Unlink();
        delete line;
        wxImage image = bitmap.ConvertToImage();
        image.SaveFile("artefacts/lines/" + name + ".png", wxBITMAP_TYPE_PNG);
        return image;
    }

    AX_RelationshipShape* Relationship(int kind)
    {
        auto* line = new AX_RelationshipShape;
        line->SetNewLineKind(kind);
        line->SetStereotype(kind == 2 ? "use" : "");
        line->SetLineName(kind == 3 ? "owns" : "");
        if (kind >= 3 && kind <= 5)
        {
            line->SetMultiFrom("1");
            line->SetRoleFrom("owner");
            line->SetVisiFrom(3);
            line->SetMultiTo("0..*");
            line->SetRoleTo("items");
            line->SetVisiTo(1);
        }
        return line;
    }

    AX_Style m_savedStyle;
};

TEST_F(LinePictures, DashedKinds)
{
    const struct
    {
        const char* name;
        int kind;
    } dashed[] = {{"anchor", 1}, {"dependency", 2}, {"realization", 7}};
    for (const auto& entry : dashed)
    {
        const wxImage image = Picture(entry.name, Relationship(entry.kind));
        EXPECT_GT(GapColumns(image), 10) << entry.name;
        EXPECT_LT(GapColumns(image), 90) << entry.name;
    }
    // For pictures and printing the dashes are drawn stroke by stroke.
    AX_DashStyle = AX_DashStyleOutput;
    const wxImage output = Picture("dependency-output", Relationship(2));
    EXPECT_GT(GapColumns(output), 30);
    EXPECT_LT(GapColumns(output), 90);
    // The open arrow stays solid.
    EXPECT_TRUE(InkNear(output, 236, kLineY - 5));
}

TEST_F(LinePictures, SolidKinds)
{
    const struct
    {
        const char* name;
        int kind;
    } solid[] = {{"association", 3}, {"aggregation", 4}, {"composition", 5}, {"generalization", 6}};
    for (const auto& entry : solid)
        EXPECT_EQ(GapColumns(Picture(entry.name, Relationship(entry.kind))), 0) << entry.name;
    auto* transition = new AX_TransitionShape;
    transition->SetTransitionKind();
    transition->SetEvent("click");
    transition->SetGuard("enabled");
    transition->SetAction("open()");
    EXPECT_EQ(GapColumns(Picture("transition", transition)), 0);
}

// A transition's label keeps its trigger and guard on one line and puts the
// action on the next, as the label rule asks: the label is centred on the
// path, so the path runs between the two lines (on purpose). A long guard is
// not wrapped.
TEST_F(LinePictures, TransitionLabelShowsTriggerAndGuardAboveTheAction)
{
    const struct
    {
        const char* picture;
        const char* guard;
    } cases[] = {{"short", "amount > 0"}, {"long", "amount > 0 and stock available"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.guard);
        auto* transition = new AX_TransitionShape;
        transition->SetTransitionKind();
        transition->SetEvent("pay");
        transition->SetGuard(c.guard);
        transition->SetAction("ship()");
        size_t lines = 0;
        int left = 0, right = 0;
        const wxImage image =
            Picture(std::string("transition-label-") + c.picture, transition, [&](wxLineShape& drawn) {
                const wxShapeRegion& label = *drawn.GetRegion(1);
                lines = label.GetFormattedText().size();
                double x = 0, y = 0;
                drawn.GetLabelPosition(1, &x, &y);
                left = static_cast<int>(x - label.GetWidth() / 2);
                right = static_cast<int>(x + label.GetWidth() / 2);
            });
        EXPECT_EQ(lines, 2u);
        int above = 0, below = 0;
        for (int x = std::max(left, 0); x < std::min(right, kWidth); x++)
        {
            for (int dy = 3; dy < 20; dy++)
            {
                above += Dark(image, x, kLineY - dy);
                below += Dark(image, x, kLineY + dy);
            }
        }
        EXPECT_GT(above, 10);
        EXPECT_GT(below, 10);
    }
}

TEST_F(LinePictures, DiamondsAreHollowOrFilled)
{
    // The diamond spans x 70 to 94 at the start; the line begins at its far tip.
    const wxImage aggregation = Picture("aggregation-diamond", Relationship(4));
    const wxImage composition = Picture("composition-diamond", Relationship(5));
    EXPECT_TRUE(Clear(aggregation, 82, kLineY));
    EXPECT_TRUE(Dark(composition, 82, kLineY));
    for (const wxImage* image : {&aggregation, &composition})
    {
        EXPECT_TRUE(InkNear(*image, 82, kLineY - 6));
        EXPECT_TRUE(InkNear(*image, 94, kLineY));
    }
}

TEST_F(LinePictures, OpenArrowsAndClosedTriangles)
{
    // Both end at x 250; a triangle of size 24 has its base at x 226, an open
    // arrow of size 16 reaches back to x 234 and has no base.
    const wxImage association = Picture("association-arrow", Relationship(3));
    const wxImage generalization = Picture("generalization-triangle", Relationship(6));
    EXPECT_TRUE(InkNear(association, 236, kLineY - 5));
    EXPECT_TRUE(Clear(association, 236, kLineY - 3));
    EXPECT_FALSE(InkNear(association, 226, kLineY - 6));
    EXPECT_TRUE(InkNear(generalization, 226, kLineY - 6));
    // Hollow: white inside, also where the line ran through it.
    EXPECT_TRUE(Clear(generalization, 236, kLineY));
}

// On an association 40 long (x 70 to 110) the start's multiplicity is drawn
// in the line's start half and the end's in its end half, above the line:
// each stays at its own end instead of crossing over to the other.
TEST_F(LinePictures, ShortAssociationKeepsEachMultiplicityAtItsEnd)
{
    const auto multiplicity = [this](const std::string& name, const wxString& from, const wxString& to) {
        auto* line = new AX_RelationshipShape;
        line->SetNewLineKind(3);
        line->SetMultiFrom(from);
        line->SetMultiTo(to);
        // Between the boxes, in the band of the labels above the line.
        return InkColumn(Picture(name, line, nullptr, 140), 72, 108, kLineY - 36, kLineY - 12);
    };
    const double start = multiplicity("short-association-start", "1", "");
    const double end = multiplicity("short-association-end", "", "0..*");
    ASSERT_GT(start, 0);
    ASSERT_GT(end, 0);
    EXPECT_LT(start, 90);
    EXPECT_GT(end, 90);
}
} // namespace
