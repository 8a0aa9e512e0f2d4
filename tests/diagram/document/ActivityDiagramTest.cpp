// An activity diagram with swimlanes, branches, forks and joins: its file, its read and drawing order, its copy
// picture.
#include "DiagramTestSupport.h"

#include "diagram/clipboard/DiagramClipboard.h"
#include "diagram/kinds/DiagramKinds.h"
#include "diagram/kinds/KindDiagrams.h"

#include "shapelib/canvas/ShapeCanvas.h"
#include "shapelib/shape/OglIds.h"
#include "shapes/OutputMode.h"
#include "shapes/activity/BranchShape.h"
#include "shapes/activity/ForkShape.h"
#include "shapes/activity/SwimlaneShape.h"
#include "shapes/handler/EvtHandler.h"
#include "shapes/lines/TransitionShape.h"
#include "shapes/nodes/StateShape.h"

#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/imagpng.h>

#include <cmath>
#include <map>
#include <vector>

namespace
{

template <class Shape>
Shape* Add(wxDiagram& diagram, Shape* shape, double x, double y)
{
    shape->AssignNewIds();
    shape->SetPosition(x, y);
    shape->Show(true);
    AX_AttachEvtHandler(*shape);
    diagram.AddShape(shape);
    return shape;
}

AX_StateShape* Action(wxDiagram& diagram, const wxString& name, double x, double y)
{
    auto* state = new AX_StateShape;
    state->SetStateType(AX_StateShape::Action);
    state->SetElementName(name);
    return Add(diagram, state, x, y);
}

wxLineShape* Transition(wxDiagram& diagram, wxShape& from, wxShape& to, int attachFrom = 0, int attachTo = 0)
{
    auto* line = new AX_TransitionShape;
    line->SetTransitionKind();
    line->MakeLineControlPoints(2);
    line->SetId(oglNewId());
    from.AddLine(line, &to, attachFrom, attachTo);
    line->Show(true);
    AX_AttachEvtHandler(*line);
    diagram.AddShape(line);
    return line;
}

// Two lanes, a branch between two actions, a fork into two actions joined
// again; one lane is listed last, after everything it runs behind.
struct ActivityFixture
{
    explicit ActivityFixture(wxDiagram& diagram)
    {
        Add(diagram, new AX_SwimlaneShape, 140, AX_SwimlaneShape::kCentreY);
        AX_StateShape* start = Action(diagram, "Take order", 70, 40);
        branch = Add(diagram, new AX_BranchShape, 70, 110);
        AX_StateShape* reject = Action(diagram, "Reject", 70, 190);
        fork = Add(diagram, new AX_ForkShape(AX_ForkShape::Horizontal), 280, 110);
        AX_StateShape* pack = Action(diagram, "Pack", 230, 190);
        AX_StateShape* bill = Action(diagram, "Bill", 330, 190);
        join = Add(diagram, new AX_ForkShape(AX_ForkShape::Vertical), 420, 190);
        Transition(diagram, *start, *branch);
        Transition(diagram, *branch, *reject);
        Transition(diagram, *branch, *fork, 0, 1);
        Transition(diagram, *fork, *pack, 3, 0);
        Transition(diagram, *fork, *bill, 4, 0);
        Transition(diagram, *pack, *join, 0, 5);
        Transition(diagram, *bill, *join, 0, 6);
        lane = Add(diagram, new AX_SwimlaneShape, 290, AX_SwimlaneShape::kCentreY);
    }
    AX_BranchShape* branch = nullptr;
    AX_ForkShape* fork = nullptr;
    AX_ForkShape* join = nullptr;
    AX_SwimlaneShape* lane = nullptr;
};

// The lines' ends at every shape: the attachment used and where the end lies.
std::map<long, std::tuple<int, int, double, double, double, double>> LineEnds(wxDiagram& diagram)
{
    std::map<long, std::tuple<int, int, double, double, double, double>> ends;
    for (wxShape* shape : diagram.GetShapeList())
    {
        auto* line = dynamic_cast<wxLineShape*>(shape);
        if (!line)
            continue;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        line->FindLineEndPoints(&x1, &y1, &x2, &y2);
        ends[line->GetId()] = {line->GetAttachmentFrom(), line->GetAttachmentTo(), x1, y1, x2, y2};
    }
    return ends;
}

// The diagram shown on a canvas (so that its actions lay out their names),
// drawn as the view draws it on a white picture.
wxImage Picture(AX_Diagram& diagram, int width, int height)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "activity", wxDefaultPosition, wxSize(width, height));
    auto* canvas = new wxShapeCanvas(frame, wxID_ANY, wxPoint(0, 0), wxSize(width, height));
    canvas->SetDiagram(&diagram);
    diagram.SetCanvas(canvas);
    wxBitmap bitmap(width, height, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        for (wxShape* shape : diagram.GetShapeList())
        {
            shape->SetCanvas(canvas);
            if (dynamic_cast<wxLineShape*>(shape))
                continue;
            shape->UpdateTexts(dc);
            shape->Move(dc, shape->GetX(), shape->GetY(), false);
        }
        diagram.Redraw(dc);
    }
    for (wxShape* shape : diagram.GetShapeList())
        shape->SetCanvas(nullptr);
    diagram.SetCanvas(nullptr);
    canvas->SetDiagram(nullptr);
    frame->Destroy();
    return bitmap.ConvertToImage();
}

bool IsGrey(const wxImage& image, int x, int y)
{
    const wxColour grey = wxGREY_BRUSH->GetColour();
    return image.GetRed(x, y) == grey.Red() && image.GetGreen(x, y) == grey.Green() &&
           image.GetBlue(x, y) == grey.Blue();
}

// A picture of the tests (the PNG handler added once).
std::string PicturePath(const std::string& name)
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    return ArtefactPath(name);
}

} // namespace

// Saved and read again, the swimlanes keep their places in the list, the
// forks keep their ten points and every line its attachment and its end
// points, and the file is written again byte for byte.
TEST(ActivityDiagramTest, FileKeepsLanesInPlaceAndForkAttachments)
{
    TempDir dir;
    const wxString path = wxString::FromUTF8(dir.File("Orders.tsa"));
    AX_ActivityDiagram written(nullptr);
    ActivityFixture fixture(written);
    ASSERT_TRUE(written.SaveFile(path));
    written.ReleaseLock();
    const std::string bytes = ReadFileBytes(path.utf8_string());

    AX_ActivityDiagram read(nullptr);
    ASSERT_TRUE(read.LoadFile(path));
    const oglShapeList& shapes = read.GetShapeList();
    ASSERT_EQ(shapes.size(), written.GetShapeList().size());
    // The lanes are read first, yet listed where the file has them, as
    // every other shape and line is: the last one still comes last.
    std::vector<long> readIds, writtenIds;
    for (size_t i = 0; i < shapes.size(); ++i)
    {
        readIds.push_back(shapes[i]->GetId());
        writtenIds.push_back(written.GetShapeList()[i]->GetId());
    }
    EXPECT_EQ(readIds, writtenIds);
    EXPECT_TRUE(dynamic_cast<AX_SwimlaneShape*>(shapes.back()));
    auto* fork = dynamic_cast<AX_ForkShape*>(read.FindShape(fixture.fork->GetId()));
    auto* join = dynamic_cast<AX_ForkShape*>(read.FindShape(fixture.join->GetId()));
    ASSERT_TRUE(fork && join);
    EXPECT_EQ(fork->GetAttachments().size(), 10u);
    EXPECT_TRUE(join->IsVertical());
    EXPECT_EQ(join->GetAttachments().size(), 10u);
    EXPECT_EQ(LineEnds(read), LineEnds(written));
    // Saved unchanged, the file stays as it was written.
    ASSERT_TRUE(read.SaveFile(path));
    read.ReleaseLock();
    const std::string again = ReadFileBytes(path.utf8_string());
    EXPECT_EQ(again, bytes);
    AX_ActivityDiagram third(nullptr);
    ASSERT_TRUE(third.LoadFile(path));
    ASSERT_TRUE(third.SaveFile(path));
    EXPECT_EQ(ReadFileBytes(path.utf8_string()), again);
}

// The lanes are drawn before everything else, wherever they are listed: an
// action on a lane hides it. The picture is kept.
TEST(ActivityDiagramTest, LanesAreDrawnBehind)
{
    AX_ActivityDiagram diagram(nullptr);
    ActivityFixture fixture(diagram);
    const wxImage image = Picture(diagram, 480, 300);
    EXPECT_TRUE(image.SaveFile(PicturePath("activity_diagram.png"), wxBITMAP_TYPE_PNG));
    EXPECT_TRUE(IsGrey(image, 140, 250));
    EXPECT_TRUE(IsGrey(image, 290, 250));
    // "Pack" (230, 190) and "Bill" (330, 190) leave the lane at 290 free
    // between them; the fork bar at (280, 110) lies over it.
    EXPECT_TRUE(IsGrey(image, 290, 190));
    EXPECT_FALSE(IsGrey(image, 290, 110));
    EXPECT_FALSE(IsGrey(image, 140, 110)) << "no shape there: the lane shows";
}

// A copy of an activity diagram draws its lanes down to the output height
// that the copy worked out from the lowest other shape, not to 10000, and
// its picture ends there; the lanes lie behind, as on the screen.
TEST(ActivityDiagramTest, CopiedLanesEndAtTheOutputHeight)
{
    AX_ActivityDiagram diagram(nullptr);
    ActivityFixture fixture(diagram);
    // Laid out as on the screen, so that the actions have their sizes.
    Picture(diagram, 480, 300);
    for (wxShape* shape : diagram.GetShapeList())
        shape->Select(true);
    const double before = AX_SwimlaneOutputHeight;
    AX_ComputeSwimlaneOutputHeight(diagram);
    // The copy counts each shape's y plus its whole height: the join, 140
    // high at 190, reaches lowest; then 40 more.
    const int height = static_cast<int>(std::lround(AX_SwimlaneOutputHeight));
    ASSERT_EQ(height, 190 + 140 + 40);
    AX_DiagramClipboard clipboard;
    ASSERT_TRUE(clipboard.CopyShapes(diagram));
    // The picture is as high as the lanes are drawn, not 10000.
    int width = 0, pictureHeight = 0;
    ASSERT_TRUE(clipboard.GetPictureSize(1.0, &width, &pictureHeight));
    EXPECT_EQ(pictureHeight, height + 10);
    const AX_DiagramClipboard::DrawingScope scope = clipboard.CaptureDrawingState();
    AX_SwimlaneOutputHeight = before;
    wxImage image;
    scope([&] { image = clipboard.DrawPicture(1.0, width, pictureHeight).ConvertToImage(); });
    clipboard.DeleteAllShapes();
    EXPECT_TRUE(image.SaveFile(PicturePath("activity_copy.png"), wxBITMAP_TYPE_PNG));
    // The bar starts 2 above the top, as on the screen.
    EXPECT_TRUE(IsGrey(image, 140, height - 4));
    EXPECT_FALSE(IsGrey(image, 140, height + 2));
    // The lane listed after the fork bar still lies under it.
    EXPECT_TRUE(IsGrey(image, 290, 190));
    EXPECT_FALSE(IsGrey(image, 290, 110));
    EXPECT_EQ(AX_SwimlaneOutputHeight, before);
}
