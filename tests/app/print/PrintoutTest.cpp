// The diagram printout: its scale rules, one page with its header, and a real print run into a PDF file.
#include "AppHarness.h"

#include "app/App.h"
#include "app/frame/Frame.h"
#include "app/menus/CommandIds.h"
#include "app/palette/EditorToolPalette.h"
#include "app/print/Printout.h"
#include "app/tree/ProjectTree.h"
#include "diagram/document/Diagram.h"
#include "diagram/manager/DocManager.h"
#include "diagram/view/DiagramView.h"
#include "model/settings/ConfigHandler.h"
#include "shapelib/canvas/ShapeCanvas.h"
#include "support/MouseGesture.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <gtest/gtest.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/print.h>
#include <wx/printdlg.h>
#include <wx/utils.h>

#include <memory>

namespace
{

struct ScaleCase
{
    const char* what;
    int extentX, extentY, page, dc;
    double scale;
};

// Opens a new class diagram in a new project with two classes placed from the palette.
AX_DiagramView& DiagramWithTwoClasses(AppHarness& harness)
{
    harness.Start();
    harness.NewClassDiagram("Print.tpf");
    auto* view = dynamic_cast<AX_DiagramView*>(harness.App().docManager->GetCurrentView());
    EXPECT_NE(view, nullptr);
    const AX_MouseSender send = SenderTo(*view->GetCanvas());
    for (const wxPoint at : {wxPoint(110, 130), wxPoint(330, 230)})
    {
        PressTool(*harness.App().currentPalette, 204);
        AX_LeftGesture(send, {at});
    }
    return *view;
}

// Gives the printout its job as the toolkit would: a dc, a page of page
// pixels at ppi, a screen of 96 dpi; then prepares printing.
void PreparePage(AX_Printout& printout, wxDC& dc, const wxSize& page, int ppi)
{
    printout.SetDC(&dc);
    printout.SetPageSizePixels(page.x, page.y);
    printout.SetPPIPrinter(ppi, ppi);
    printout.SetPPIScreen(96, 96);
    printout.OnPreparePrinting();
}

// Prints the one page onto a cairo context as onto a page of `page` pixels
// at ppi; returns the printout's scale.
double PrintOntoCairo(AX_DiagramView& view, cairo_t* cr, const wxSize& page, int ppi)
{
    wxGCDC dc(wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(cr));
    AX_Printout printout(&view);
    PreparePage(printout, dc, page, ppi);
    EXPECT_TRUE(printout.OnBeginDocument(1, 1));
    EXPECT_TRUE(printout.OnPrintPage(1));
    printout.OnEndDocument();
    return printout.GetScale();
}

// Dark pixels in a box of the picture.
int InkIn(const wxImage& image, const wxRect& box)
{
    int ink = 0;
    for (int y = box.GetTop(); y <= box.GetBottom(); ++y)
        for (int x = box.GetLeft(); x <= box.GetRight(); ++x)
            ink += image.GetRed(x, y) < 128 ? 1 : 0;
    return ink;
}

} // namespace

TEST(PrintoutTest, ScaleFitsLargeDiagramsAndKeepsSmallOnesNatural)
{
    // A4 at 300 dpi (2480 pixels wide) against a screen of 96 dpi.
    const ScaleCase cases[] = {
        {"small diagram: natural size", 400, 300, 2480, 2480, 2480.0 / 2480 * 300 / (96 + 42.0)},
        {"too wide: shrunk to width", 2000, 300, 2480, 2480, 2480 / 2220.0},
        {"too tall: shrunk to height", 300, 3000, 2480, 2480, 2480 * 1.4142 / 3220.0},
        {"page without size: nothing printed", 400, 300, 0, 0, 0.0},
        {"a shape a billion units away: tiny but positive", 1000000000, 10, 2480, 2480, 2480 / (1e9 + 220)},
    };
    for (const ScaleCase& c : cases)
    {
        const int pageHeight = static_cast<int>(c.page * 1.4142);
        const double scale =
            AX_Printout::ChooseScale(c.extentX, c.extentY, c.page, pageHeight, c.dc, pageHeight, 300, 96);
        EXPECT_NEAR(scale, c.scale, 1e-3 * c.scale + 1e-12) << c.what;
    }
}

TEST(PrintoutTest, PrintsOnePageWithDiagramAndHeader)
{
    AppHarness harness;
    AX_DiagramView& view = DiagramWithTwoClasses(harness);
    // A4 at 300 dpi drawn on a third of its pixels, as a preview does: the
    // classes are small enough for the natural scale.
    wxBitmap page(827, 1169, 24);
    wxMemoryDC dc(page);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    const size_t told = harness.prompt.texts.size();
    AX_Printout printout(&view);
    PreparePage(printout, dc, wxSize(2481, 3507), 300);
    int minPage = 0, maxPage = 0, from = 0, to = 0;
    printout.GetPageInfo(&minPage, &maxPage, &from, &to);
    EXPECT_EQ(wxRect(minPage, maxPage, from, to), wxRect(1, 1, 1, 1));
    EXPECT_FALSE(printout.HasPage(0));
    EXPECT_TRUE(printout.HasPage(1));
    EXPECT_FALSE(printout.HasPage(2));
    EXPECT_GT(printout.GetExtentX(), 330);
    EXPECT_GT(printout.GetExtentY(), 230);
    ASSERT_TRUE(printout.OnBeginDocument(1, 1));
    ASSERT_TRUE(printout.OnPrintPage(1));
    printout.OnEndDocument();
    dc.SelectObject(wxNullBitmap);
    const double scale = printout.GetScale();
    EXPECT_NEAR(scale, 827.0 / 2481 * 300 / 138, 1e-9);
    const wxImage image = page.ConvertToImage();
    ASSERT_TRUE(SavePicture(image, "printout-page"));
    // The rule under the header, and each class around where it was placed
    // (80 units of margin, then the diagram at the page's scale).
    const int margin = static_cast<int>(80 * scale);
    for (const wxPoint at : {wxPoint(110, 130), wxPoint(330, 230)})
    {
        const wxPoint centre(margin + static_cast<int>(at.x * scale), margin + static_cast<int>(at.y * scale));
        EXPECT_GT(InkIn(image, wxRect(centre - wxPoint(30, 20), wxSize(60, 40))), 20) << at.x;
    }
    EXPECT_GT(InkIn(image, wxRect(60 * scale, 30 * scale, 600 * scale, 50 * scale)), 100);
    EXPECT_EQ(harness.prompt.texts.size(), told) << harness.prompt.texts.back();
    harness.Stop();
}

// The page drawn as the toolkit's print-to-file draws it: onto a cairo PDF
// surface of an A4 page at 72 points to the inch.
TEST(PrintoutTest, PrintsToAOnePagePdf)
{
    AppHarness harness;
    AX_DiagramView& view = DiagramWithTwoClasses(harness);
    const wxString pdf = ArtefactPath("printout.pdf");
    if (wxFileExists(pdf))
        wxRemoveFile(pdf);
    cairo_surface_t* surface = cairo_pdf_surface_create(pdf.utf8_str(), 595.276, 841.89);
    cairo_t* cr = cairo_create(surface);
    PrintOntoCairo(view, cr, wxSize(595, 842), 72);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    wxArrayString output;
    ASSERT_EQ(wxExecute("pdfinfo " + pdf, output, wxEXEC_SYNC | wxEXEC_NODISABLE), 0);
    const wxString info = wxJoin(output, '\n');
    EXPECT_TRUE(info.Matches("*\nPages: *1\n*")) << info;
    EXPECT_NE(info.Find("595.276 x 841.89 pts (A4)"), wxNOT_FOUND) << info;
    harness.Stop();
}

// A page without size prints nothing; a shape far out on either side
// shrinks the whole page, header included, to a speck: an empty page, no
// fault, whatever the distance (beyond the int range too).
TEST(PrintoutTest, PageWithoutSizeAndFarShapePrintWithoutFault)
{
    AppHarness harness;
    AX_DiagramView& view = DiagramWithTwoClasses(harness);
    const size_t told = harness.prompt.texts.size();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
    cairo_t* cr = cairo_create(surface);
    EXPECT_EQ(PrintOntoCairo(view, cr, wxSize(0, 0), 300), 0.0);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);

    wxShape* far = view.GetAXDiagram()->GetShapeList().front();
    for (const double x : {1e9, 2.2e9, 3e9, 1e12, -3e9})
    {
        SCOPED_TRACE(x);
        far->SetX(x);
        wxBitmap page(827, 1169, 24);
        wxMemoryDC dc(page);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        AX_Printout printout(&view);
        PreparePage(printout, dc, wxSize(2481, 3507), 300);
        EXPECT_GT(printout.GetExtentX(), 999999000);
        ASSERT_TRUE(printout.OnBeginDocument(1, 1));
        EXPECT_TRUE(printout.OnPrintPage(1));
        printout.OnEndDocument();
        dc.SelectObject(wxNullBitmap);
        EXPECT_GT(printout.GetScale(), 0.0);
        EXPECT_LT(printout.GetScale(), 1e-6);
    }
    EXPECT_EQ(harness.prompt.texts.size(), told);
    harness.Stop();
}

TEST(PrintoutTest, PreviewOpensAWindowOnThePage)
{
    AppHarness harness;
    DiagramWithTwoClasses(harness);
    AppHarness::Command(wxID_PREVIEW);
    wxPreviewFrame* preview = nullptr;
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* found = dynamic_cast<wxPreviewFrame*>(window))
            preview = found;
    ASSERT_NE(preview, nullptr) << (harness.prompt.texts.empty() ? wxString() : harness.prompt.texts[0]);
    EXPECT_TRUE(preview->IsShown());
    preview->Raise();
    for (int i = 0; i < 10; ++i)
        AppHarness::Flush();
    SaveWindowPicture(*preview, "print-preview");
    preview->Close(true);
    AppHarness::Flush();
    harness.Stop();
}
