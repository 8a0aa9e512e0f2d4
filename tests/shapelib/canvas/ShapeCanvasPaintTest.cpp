// What the canvas shows on the screen against the diagram painted straight into a picture.
#include "ShapelibTestSupport.h"

#include "shapelib/canvas/Diagram.h"
#include "shapelib/canvas/ShapeCanvas.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/time.h>

#include <memory>
#include <vector>

namespace
{
constexpr int kWidth = 400, kHeight = 300;

// Keeps what the paints the window system asks for cover, and shows the
// picture they were made in.
class CountingCanvas : public wxShapeCanvas
{
public:
    explicit CountingCanvas(wxWindow* parent) : wxShapeCanvas(parent, wxID_ANY, wxPoint(0, 0), wxSize(kWidth, kHeight))
    {}
    void OnPaint(wxPaintEvent& event) override
    {
        repainted.Union(GetUpdateRegion().GetBox());
        wxShapeCanvas::OnPaint(event);
    }
    using wxShapeCanvas::GetPaintPicture;
    wxRect repainted; // what the paints covered since it was last emptied
};
const wxPoint kScroll(50, 30);

class ShapeCanvasPaintTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "paint", wxPoint(0, 0), wxSize(kWidth + 60, kHeight + 60));
        m_canvas = new CountingCanvas(m_frame);
        m_canvas->SetDiagram(&m_diagram);
        m_diagram.SetCanvas(m_canvas);
        m_canvas->SetScrollbars(1, 1, 2000, 2000);
        m_canvas->Scroll(kScroll);
        // Rectangles on a grid, each joined to the next by a line.
        for (int i = 0; i < 24; i++)
            Add(MakeRect(90 + (i % 6) * 70, 70 + (i / 6) * 70, 40, 30));
        for (size_t i = 0; i + 3 < m_rects.size(); i++)
        {
            m_lines.push_back(Connect(*m_rects[i], *m_rects[i + 1 + (i % 3)]).release());
            PlaceLine(*m_lines.back());
            m_diagram.AddShape(m_lines.back());
        }
        m_frame->Show();
        Settle();
    }
    void TearDown() override
    {
        m_diagram.DeleteAllShapes();
        m_frame->Destroy();
        Settle();
    }

    void Add(std::unique_ptr<wxRectangleShape> rect)
    {
        m_rects.push_back(rect.release());
        m_diagram.AddShape(m_rects.back());
        m_rects.back()->SetCanvas(m_canvas);
    }

    void Settle()
    {
        for (int i = 0; i < 5; i++)
        {
            wxTheApp->ProcessPendingEvents();
            wxYield();
        }
    }

    // What the canvas painted for the window once it has repainted area
    // after invalidating it. The picture, not the window, is read: test
    // processes share one X server, whose windows may lie over this one.
    wxImage PaintedAfter(const wxRect& area, bool wholeWindow = false)
    {
        m_canvas->repainted = wxRect();
        if (wholeWindow)
            m_canvas->Refresh(false);
        else
            m_canvas->RefreshRect(area, false);
        const wxLongLong deadline = wxGetLocalTimeMillis() + 10000;
        while (!m_canvas->repainted.Contains(area) && wxGetLocalTimeMillis() < deadline)
            Settle();
        EXPECT_TRUE(m_canvas->repainted.Contains(area));
        return m_canvas->GetPaintPicture().GetSubBitmap(wxRect(0, 0, kWidth, kHeight)).ConvertToImage();
    }

    // The diagram painted into a picture of the client area, scrolled.
    wxImage Painted()
    {
        wxBitmap bitmap(kWidth, kHeight, 24);
        {
            wxMemoryDC dc(bitmap);
            dc.SetDeviceOrigin(-kScroll.x, -kScroll.y);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            m_diagram.Redraw(dc);
        }
        return bitmap.ConvertToImage();
    }

    static long Differing(const wxImage& a, const wxImage& b, const wxRect& within)
    {
        long count = 0;
        for (int y = within.GetTop(); y <= within.GetBottom(); y++)
            for (int x = within.GetLeft(); x <= within.GetRight(); x++)
                count += a.GetRed(x, y) != b.GetRed(x, y) || a.GetGreen(x, y) != b.GetGreen(x, y) ||
                         a.GetBlue(x, y) != b.GetBlue(x, y);
        return count;
    }

    static void Keep(const wxImage& image, const char* name)
    {
        wxFileName::Mkdir("artefacts", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
        image.SaveFile(wxString("artefacts/") + name + ".png", wxBITMAP_TYPE_PNG);
    }

    wxFrame* m_frame = nullptr;
    CountingCanvas* m_canvas = nullptr;
    wxDiagram m_diagram;
    std::vector<wxRectangleShape*> m_rects;
    std::vector<wxLineShape*> m_lines;
};
} // namespace

// The canvas paints, pixel for pixel, what painting the scrolled diagram into
// a picture gives; a repaint of part of the window changes that part alone.
TEST_F(ShapeCanvasPaintTest, PaintsWhatPaintingIntoAPictureGives)
{
    const wxImage shown = PaintedAfter(wxRect(0, 0, kWidth, kHeight), true);
    Keep(shown, "canvas_painted");
    EXPECT_EQ(Differing(shown, Painted(), wxRect(0, 0, kWidth, kHeight)), 0);

    // A shape moved while only a box left of it is repainted: the box shows
    // the diagram as it is now, the rest of the window as it was.
    const wxImage before = Painted();
    m_rects[0]->SetX(m_rects[0]->GetX() + 25);
    const wxImage after = Painted();
    const wxRect box(0, 0, 80, kHeight);
    const wxImage partly = PaintedAfter(box);
    Keep(partly, "canvas_partly");
    Keep(after, "canvas_after");
    ASSERT_GT(Differing(before, after, box), 0);
    EXPECT_EQ(Differing(partly, after, box), 0);
    const wxRect rest(box.GetRight() + 1, 0, kWidth - box.width, kHeight);
    ASSERT_GT(Differing(before, after, rest), 0);
    // Other test processes' windows on the same X server may make the window
    // system ask for more than the box.
    if (box.Contains(m_canvas->repainted))
    {
        EXPECT_EQ(Differing(partly, before, rest), 0);
    }
}
