// Laying shapes out as they are needed: what is painted, saved, exported, hit and joined is what laying out every
// shape at once gives.
#include "DiagramTestSupport.h"

#include "shapelib/canvas/CanvasDC.h"
#include "shapelib/canvas/ShapeCanvas.h"
#include "shapelib/shape/OglIds.h"
#include "shapes/handler/EvtHandler.h"
#include "shapes/lines/RelationshipShape.h"
#include "shapes/lines/TransitionShape.h"
#include "shapes/nodes/ClassShape.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/imagpng.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace
{
// A class diagram that lays every shape out at once, as before shapes could wait.
class EagerDiagram : public AX_Diagram
{
public:
    using AX_Diagram::AX_Diagram;
    bool LaysOutLazily() const override { return false; }
};

class EagerClassDocument : public AX_DiagramDocument
{
    wxDECLARE_DYNAMIC_CLASS(EagerClassDocument);

public:
    EagerClassDocument()
    {
        SetDiagram(std::make_unique<EagerDiagram>(this, "Class Diagram"));
        SetKindCode(2);
    }
};
wxIMPLEMENT_DYNAMIC_CLASS(EagerClassDocument, AX_DiagramDocument);

// Class i of the file: ten attributes and operations of its own, stored at
// 60 x 40 so that opening resizes it.
AX_ClassShape* NewClass(int i, double x, double y)
{
    auto* shape = new AX_ClassShape;
    shape->SetElementName(wxString::Format("Class%d", i));
    wxString attributes, operations;
    for (int m = 0; m < 10; ++m)
    {
        attributes += wxString::Format("- field%d_%d : Type%d\n", i, m, m);
        operations += wxString::Format("+ method%d_%d(arg : int) : bool\n", i, m);
    }
    shape->Element().attributesText = attributes.BeforeLast('\n');
    shape->Element().operationsText = operations.BeforeLast('\n');
    shape->SetX(x);
    shape->SetY(y);
    shape->SetId(oglNewId());
    shape->Show(true);
    AX_AttachEvtHandler(*shape);
    return shape;
}

void Join(AX_Diagram& diagram, wxShape& from, wxShape& to, const wxString& role)
{
    auto* line = new AX_RelationshipShape;
    line->MakeLineControlPoints(2);
    line->SetNewLineKind(3);
    line->SetRoleFrom(role);
    line->SetMultiTo("0..*");
    line->SetId(oglNewId());
    line->Show(true);
    AX_AttachEvtHandler(*line);
    from.AddLine(line, &to);
    diagram.AddShape(line);
}

// Writes a diagram of classes laid out nowhere: three in the window's
// corner, one far outside it, joined so that lines share sides.
void WriteUnlaidDiagram(const std::string& path)
{
    AX_Diagram diagram(nullptr, "Class Diagram");
    AX_ClassShape* a = NewClass(0, 120, 150);
    AX_ClassShape* b = NewClass(1, 420, 150);
    AX_ClassShape* c = NewClass(2, 120, 620);
    AX_ClassShape* far = NewClass(3, 1400, 1300);
    for (wxShape* shape :
         {static_cast<wxShape*>(a), static_cast<wxShape*>(b), static_cast<wxShape*>(c), static_cast<wxShape*>(far)})
        diagram.AddShape(shape);
    Join(diagram, *a, *b, "left");
    Join(diagram, *a, *c, "top");
    Join(diagram, *b, *far, "near");
    Join(diagram, *c, *far, "down");
    ASSERT_TRUE(diagram.SaveFile(wxString::FromUTF8(path)));
    diagram.ReleaseLock();
    diagram.DeleteAllShapes();
}

bool SamePixels(const wxImage& a, const wxImage& b)
{
    return a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + a.GetWidth() * a.GetHeight() * 3, b.GetData());
}

// The same file opened in two shown documents: one laying out at once, one
// as needed.
class LazyLayoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
        new wxDocTemplate(fixture.manager.get(), "Eager", "*.tse", fixture.dir.Path(), "tse", "Eager", "Eager View",
                          CLASSINFO(EagerClassDocument), CLASSINFO(AX_DiagramView));
        std::filesystem::create_directories(fixture.dir.File("eager"));
        std::filesystem::create_directories(fixture.dir.File("lazy"));
        WriteUnlaidDiagram(fixture.dir.File("eager/Model.tsc"));
        std::filesystem::copy_file(fixture.dir.File("eager/Model.tsc"), fixture.dir.File("lazy/Model.tsc"));
        eager = Open("eager", "x.tse");
        lazy = Open("lazy", "x.tsc");
    }

    std::unique_ptr<ShownDocument> Open(const std::string& folder, const char* kind)
    {
        wxDocTemplate* docTemplate = fixture.manager->FindTemplateForPath(kind);
        auto* document = dynamic_cast<AX_DiagramDocument*>(docTemplate->CreateDocument(wxString(), 0));
        EXPECT_NE(document, nullptr);
        auto shown = std::make_unique<ShownDocument>(*document, wxSize(500, 400), true);
        EXPECT_TRUE(document->OnOpenDocument(wxString::FromUTF8(fixture.dir.File(folder + "/Model.tsc"))));
        return shown;
    }

    // The clauses saved, with the folder's name (the classes' location) as the other's.
    std::string Saved(ShownDocument& shown, const std::string& folder)
    {
        std::string clauses = Clauses(SavedBytes(shown.document, fixture.dir.File(folder + "/Saved.tsc")));
        for (size_t at = clauses.find("/lazy\""); at != std::string::npos; at = clauses.find("/lazy\"", at))
            clauses.replace(at, 5, "/eager");
        return clauses;
    }

    // Paints both windows, keeps the pictures and tells whether they agree.
    bool SameWindows(const std::string& name)
    {
        const wxImage eagerPicture = PaintWindow(*eager->canvas), lazyPicture = PaintWindow(*lazy->canvas);
        lazyPicture.SaveFile(ArtefactPath("lazy_layout_" + name + ".png"), wxBITMAP_TYPE_PNG);
        return SamePixels(eagerPicture, lazyPicture);
    }

    wxShape* Far(ShownDocument& shown) { return ShapesOf<AX_ClassShape>(shown.document).back(); }

    DocumentFixture fixture;
    std::unique_ptr<ShownDocument> eager, lazy;
};
} // namespace

TEST_F(LazyLayoutTest, OpeningLaysOutWhatIsPaintedAndTheRestWhenNeeded)
{
    EXPECT_FALSE(Far(*eager)->IsLayoutStale());
    EXPECT_TRUE(Far(*lazy)->IsLayoutStale());
    EXPECT_TRUE(SameWindows("opened"));
    // The paint laid out what the window shows, not the class far outside.
    EXPECT_FALSE(ShapesOf<AX_ClassShape>(lazy->document).front()->IsLayoutStale());
    EXPECT_TRUE(Far(*lazy)->IsLayoutStale());
    // Laid out, every shape writes what laying out at once gives.
    lazy->document.GetAXDiagram()->LayOutStaleShapes();
    EXPECT_FALSE(Far(*lazy)->IsLayoutStale());
    EXPECT_EQ(Saved(*lazy, "lazy"), Saved(*eager, "eager"));
}

// A class never painted answers hit tests and joins its lines at its laid-out
// size, though it was stored at 60 x 40.
TEST_F(LazyLayoutTest, AShapeNeverPaintedIsHitAndJoinedAsLaidOut)
{
    wxShape& eagerFar = *Far(*eager);
    wxShape& lazyFar = *Far(*lazy);
    ASSERT_TRUE(lazyFar.IsLayoutStale());
    double w = 0, h = 0;
    eagerFar.GetBoundingBoxMin(&w, &h);
    ASSERT_GT(w, 100);
    ASSERT_GT(h, 100);
    // Inside the laid-out box, far outside the stored one.
    const double x = eagerFar.GetX() + w / 2 - 3, y = eagerFar.GetY() + h / 2 - 3;
    int eagerAttachment = -1, lazyAttachment = -1;
    double eagerDistance = 0, lazyDistance = 0;
    ASSERT_TRUE(eagerFar.HitTest(x, y, &eagerAttachment, &eagerDistance));
    EXPECT_TRUE(lazyFar.HitTest(x, y, &lazyAttachment, &lazyDistance));
    EXPECT_FALSE(lazyFar.IsLayoutStale());
    EXPECT_EQ(lazyAttachment, eagerAttachment);
    EXPECT_DOUBLE_EQ(lazyDistance, eagerDistance);
    for (size_t i = 0; i < 2; ++i)
    {
        // Each line ends at the far class.
        double ex[4] = {}, lx[4] = {};
        eagerFar.GetLines()[i]->GetEnds(&ex[0], &ex[1], &ex[2], &ex[3]);
        lazyFar.GetLines()[i]->GetEnds(&lx[0], &lx[1], &lx[2], &lx[3]);
        for (int k = 0; k < 4; ++k)
            EXPECT_DOUBLE_EQ(lx[k], ex[k]) << "line " << i << ", coordinate " << k;
    }
}

TEST_F(LazyLayoutTest, ZoomingMarksAndEverythingReadIsAsLaidOutAtOnce)
{
    for (int32_t zoom : {150, 104, 100})
    {
        eager->view->SetZoom(zoom, 0, 0);
        lazy->view->SetZoom(zoom, 0, 0);
        EXPECT_TRUE(Far(*lazy)->IsLayoutStale()) << zoom;
        EXPECT_TRUE(SameWindows(std::to_string(zoom))) << zoom;
    }
    lazy->document.GetAXDiagram()->LayOutStaleShapes();
    EXPECT_EQ(Saved(*lazy, "lazy"), Saved(*eager, "eager"));
}

TEST_F(LazyLayoutTest, ExportingLaysOutEveryShape)
{
    const std::string eagerPath = fixture.dir.File("eager/Model.png"), lazyPath = fixture.dir.File("lazy/Model.png");
    lazy->view->SetZoom(120, 0, 0);
    eager->view->SetZoom(120, 0, 0);
    ASSERT_TRUE(eager->document.GetAXDiagram()->ExportBitmap(eagerPath, wxBITMAP_TYPE_PNG));
    ASSERT_TRUE(lazy->document.GetAXDiagram()->ExportBitmap(lazyPath, wxBITMAP_TYPE_PNG));
    EXPECT_FALSE(Far(*lazy)->IsLayoutStale());
    const wxImage eagerPicture(eagerPath, wxBITMAP_TYPE_PNG), lazyPicture(lazyPath, wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(eagerPicture.IsOk());
    EXPECT_TRUE(SamePixels(eagerPicture, lazyPicture));
    std::filesystem::copy_file(lazyPath, ArtefactPath("lazy_layout_export.png"),
                               std::filesystem::copy_options::overwrite_existing);
}

// The canvas lays out what is left a few shapes at a time when idle.
TEST_F(LazyLayoutTest, IdleTimeLaysOutTheRest)
{
    AX_Diagram& diagram = *lazy->document.GetAXDiagram();
    ASSERT_TRUE(diagram.HasStaleLayouts());
    while (diagram.LayOutSomeStaleShapes(1))
        ;
    for (wxShape* shape : diagram.GetShapeList())
        EXPECT_FALSE(shape->IsLayoutStale());
    EXPECT_EQ(Saved(*lazy, "lazy"), Saved(*eager, "eager"));
}

// Zooms in and out, each followed by the canvas's idle layouts: the boxes
// those layouts change are filed as they go, so the next press re-reads
// none, and presses at every class and line find what the view that lays out
// at once finds.
TEST_F(LazyLayoutTest, PressesAfterZoomsAndIdleTimeFindWhatLayingOutAtOnceFinds)
{
    AX_Diagram& lazyDiagram = *lazy->document.GetAXDiagram();
    AX_Diagram& eagerDiagram = *eager->document.GetAXDiagram();
    for (int32_t zoom : {150, 104, 60, 100})
    {
        eager->view->SetZoom(zoom, 0, 0);
        lazy->view->SetZoom(zoom, 0, 0);
        EXPECT_TRUE(SameWindows("pressed_" + std::to_string(zoom))) << zoom;
        while (lazyDiagram.LayOutSomeStaleShapes(1))
            EXPECT_TRUE(lazyDiagram.GetShapeIndex().IsCurrent()) << zoom;
        const oglShapeList& eagerShapes = eagerDiagram.GetShapeList();
        const oglShapeList& lazyShapes = lazyDiagram.GetShapeList();
        ASSERT_EQ(lazyShapes.size(), eagerShapes.size());
        for (size_t i = 0; i < eagerShapes.size(); ++i)
        {
            double x = eagerShapes[i]->GetX(), y = eagerShapes[i]->GetY();
            if (auto* line = dynamic_cast<wxLineShape*>(eagerShapes[i]))
            {
                // The middle of the (straight) line.
                double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
                line->GetEnds(&x1, &y1, &x2, &y2);
                x = (x1 + x2) / 2;
                y = (y1 + y2) / 2;
            }
            int eagerAttachment = -1, lazyAttachment = -1;
            wxShape* eagerHit = eager->canvas->FindShape(x, y, &eagerAttachment);
            wxShape* lazyHit = lazy->canvas->FindShape(x, y, &lazyAttachment);
            ASSERT_NE(eagerHit, nullptr) << zoom << ", shape " << i;
            const auto at = std::find(eagerShapes.begin(), eagerShapes.end(), eagerHit) - eagerShapes.begin();
            EXPECT_EQ(lazyHit, lazyShapes[at]) << zoom << ", shape " << i;
            EXPECT_EQ(lazyAttachment, eagerAttachment) << zoom << ", shape " << i;
        }
    }
}

namespace
{
// A line class with a label 20 above the middle of its path.
struct LineCase
{
    const char* name;
    std::function<wxLineShape*()> make;
};

std::ostream& operator<<(std::ostream& out, const LineCase& line)
{
    return out << line.name;
}

wxLineShape* PlainLine()
{
    auto* line = new wxLineShape;
    line->GetRegion(0)->SetPosition(0, -20);
    line->GetRegion(0)->SetText("label");
    return line;
}

template <class Line>
wxLineShape* StereotypedLine()
{
    auto* line = new Line;
    line->SetStereotype("uses");
    return line;
}

// Two classes side by side joined by a line of the class under test, all laid
// out; then marked, as an open or a zoom marks them.
class LineHitTestTest : public ::testing::TestWithParam<LineCase>
{
protected:
    void SetUp() override
    {
        document = fixture.NewDocument(fixture.dir.File("Lines.tsc"));
        ASSERT_NE(document, nullptr);
        shown = std::make_unique<ShownDocument>(*document, wxSize(500, 400), true);
        AX_Diagram& diagram = *document->GetAXDiagram();
        from = NewClass(0, 100, 100);
        to = NewClass(1, 500, 100);
        diagram.AddShape(from);
        diagram.AddShape(to);
        line = GetParam().make();
        line->MakeLineControlPoints(2);
        line->SetId(oglNewId());
        line->Show(true);
        from->AddLine(line, to);
        diagram.AddShape(line);
        oglWithCanvasDC(shown->canvas, [this](wxDC& dc) { line->FormatText(dc, "label", 0); });
        ASSERT_TRUE(diagram.MarkLayoutsStale());
        diagram.LayOutStaleShapes();
        ASSERT_TRUE(diagram.MarkLayoutsStale());
    }

    DocumentFixture fixture;
    AX_DiagramDocument* document = nullptr;
    std::unique_ptr<ShownDocument> shown;
    wxShape* from = nullptr;
    wxShape* to = nullptr;
    wxLineShape* line = nullptr;
};
} // namespace

// Moved ends, no paint and no press: a hit test lays the line out first, so it
// finds the line on its new path and its label in its new place.
TEST_P(LineHitTestTest, AMarkedLineIsHitWhereItsMovedEndsPutIt)
{
    from->SetY(300);
    to->SetY(300);
    ASSERT_TRUE(line->IsLayoutStale());
    const double middle = (from->GetX() + to->GetX()) / 2.0;
    int attachment = -1;
    double distance = 0;
    EXPECT_TRUE(line->HitTest(middle, 300, &attachment, &distance));
    EXPECT_FALSE(line->IsLayoutStale());
    EXPECT_FALSE(line->HitTest(middle, 100, &attachment, &distance));
    // 20 above the path: only the label's box is there.
    EXPECT_TRUE(line->HitTest(middle, 280, &attachment, &distance));
    EXPECT_FALSE(line->HitTest(middle, 280 - 60, &attachment, &distance));
}

INSTANTIATE_TEST_SUITE_P(Lines, LineHitTestTest,
                         ::testing::Values(LineCase{"Line", PlainLine},
                                           LineCase{"Relationship", StereotypedLine<AX_RelationshipShape>},
                                           LineCase{"Transition", StereotypedLine<AX_TransitionShape>}),
                         [](const ::testing::TestParamInfo<LineCase>& tested) {
                             return std::string(tested.param.name);
                         });
