// Printing through the toolkit's own printer context into a PDF file, compared stroke by stroke with the PNG export.
#include "AppHarness.h"

#include "app/App.h"
#include "app/frame/Frame.h"
#include "app/palette/EditorToolPalette.h"
#include "app/print/Printout.h"
#include "diagram/command/CommandState.h"
#include "diagram/command/DiagramCommand.h"
#include "diagram/document/Diagram.h"
#include "diagram/document/DiagramDocument.h"
#include "diagram/manager/DocManager.h"
#include "diagram/view/DiagramView.h"
#include "model/settings/ConfigHandler.h"
#include "shapelib/canvas/CanvasDC.h"
#include "shapelib/canvas/ShapeCanvas.h"
#include "shapelib/shape/TextLayoutCache.h"
#include "shapes/handler/EvtHandler.h"
#include "shapes/lines/LineEditSink.h"
#include "shapes/lines/LinePrototypes.h"
#include "shapes/lines/RelationshipShape.h"
#include "shapes/nodes/ClassShape.h"
#include "shapes/nodes/NoteShape.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/gtk/print.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/print.h>
#include <wx/utils.h>

#include <dlfcn.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

namespace
{

// The few GTK calls of a print operation, looked up in the toolkit the
// program already runs on (the build has no GTK development files).
struct GtkPrintCalls
{
    enum
    {
        kActionExport = 3, // GTK_PRINT_OPERATION_ACTION_EXPORT
        kResultApply = 1   // GTK_PRINT_OPERATION_RESULT_APPLY
    };
    using Callback = void (*)();

    template <class F>
    static F Find(const char* name)
    {
        return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
    }

    GtkPrintOperation* (*newOperation)() = Find<GtkPrintOperation* (*)()>("gtk_print_operation_new");
    void (*setSettings)(GtkPrintOperation*, GtkPrintSettings*) =
        Find<void (*)(GtkPrintOperation*, GtkPrintSettings*)>("gtk_print_operation_set_print_settings");
    GtkPrintSettings* (*newSettings)() = Find<GtkPrintSettings* (*)()>("gtk_print_settings_new");
    void (*setOrientation)(GtkPrintSettings*,
                           int) = Find<void (*)(GtkPrintSettings*, int)>("gtk_print_settings_set_orientation");
    void* (*newPaper)(const char*) = Find<void* (*)(const char*)>("gtk_paper_size_new");
    void (*setPaper)(GtkPrintSettings*,
                     void*) = Find<void (*)(GtkPrintSettings*, void*)>("gtk_print_settings_set_paper_size");
    void (*freePaper)(void*) = Find<void (*)(void*)>("gtk_paper_size_free");
    void (*setExportFile)(GtkPrintOperation*, const char*) =
        Find<void (*)(GtkPrintOperation*, const char*)>("gtk_print_operation_set_export_filename");
    int (*run)(GtkPrintOperation*, int, void*,
               void**) = Find<int (*)(GtkPrintOperation*, int, void*, void**)>("gtk_print_operation_run");
    unsigned long (*connect)(void*, const char*, Callback, void*, void*, int) =
        Find<unsigned long (*)(void*, const char*, Callback, void*, void*, int)>("g_signal_connect_data");
    void (*unref)(void*) = Find<void (*)(void*)>("g_object_unref");
    void (*freeError)(void*) = Find<void (*)(void*)>("g_error_free");

    bool Found() const { return newOperation && setSettings && setExportFile && run && connect && unref && freeError; }
};

// What the toolkit's printer is given by a GTK print operation.
struct PrintJob
{
    wxGtkPrinter* printer;
    wxPrintout* printout;
};

void BeginPrint(GtkPrintOperation* operation, GtkPrintContext* context, void* job)
{
    auto* print = static_cast<PrintJob*>(job);
    print->printer->BeginPrint(print->printout, operation, context);
}

void DrawPage(GtkPrintOperation* operation, GtkPrintContext* context, int page, void* job)
{
    auto* print = static_cast<PrintJob*>(job);
    print->printer->DrawPage(print->printout, operation, context, page);
}

void EndPrint(GtkPrintOperation*, GtkPrintContext*, void* job)
{
    static_cast<PrintJob*>(job)->printout->OnEndPrinting();
}

// Prints through the toolkit's printer, as File > Print does, but into a PDF
// file instead of onto a printer: the same printer drawing context and the
// same steps of the job, without a dialog and without a print server.
bool PrintToPdf(wxPrintout& printout, const wxString& pdf, wxPrintOrientation orientation)
{
    const GtkPrintCalls gtk;
    if (!gtk.Found())
        return false;
    // The program's print data, as File > Print hands it to the printer.
    wxPrintDialogData dialogData(*wxGetApp().printData);
    dialogData.GetPrintData().SetPaperId(wxPAPER_A4);
    dialogData.GetPrintData().SetOrientation(orientation);
    wxGtkPrinter printer(&dialogData);
    wxPrintData printData = printer.GetPrintDialogData().GetPrintData();
    auto* native = dynamic_cast<wxGtkPrintNativeData*>(printData.GetNativeData());
    if (!native)
        return false;
    GtkPrintOperation* operation = gtk.newOperation();
    native->SetPrintJob(operation);
    // The job's own settings, as the print dialog would give them: A4 (not
    // the locale's paper) in the orientation asked for.
    GtkPrintSettings* settings = gtk.newSettings();
    void* paper = gtk.newPaper("iso_a4");
    gtk.setPaper(settings, paper);
    gtk.freePaper(paper);
    gtk.setOrientation(settings, orientation == wxLANDSCAPE ? 1 : 0);
    gtk.setSettings(operation, settings);
    gtk.unref(settings);
    gtk.setExportFile(operation, pdf.utf8_str());
    PrintJob job{&printer, &printout};
    gtk.connect(operation, "begin-print", reinterpret_cast<GtkPrintCalls::Callback>(BeginPrint), &job, nullptr, 0);
    gtk.connect(operation, "draw-page", reinterpret_cast<GtkPrintCalls::Callback>(DrawPage), &job, nullptr, 0);
    gtk.connect(operation, "end-print", reinterpret_cast<GtkPrintCalls::Callback>(EndPrint), &job, nullptr, 0);
    void* error = nullptr;
    const int result = gtk.run(operation, GtkPrintCalls::kActionExport, nullptr, &error);
    if (error)
        gtk.freeError(error);
    native->SetPrintJob(nullptr);
    gtk.unref(operation);
    // The printer made the drawing context at the start of the job.
    delete printout.GetDC();
    printout.SetDC(nullptr);
    return result == GtkPrintCalls::kResultApply;
}

// Whether printing goes through GTK's printing, as in the program: a test
// of the menus puts the toolkit's generic printing in place for the rest of
// its process.
bool PrintsThroughGtk()
{
    wxPrintData data;
    return dynamic_cast<wxGtkPrintNativeData*>(data.GetNativeData()) != nullptr;
}

// Shapes placed from the palette and lines joined by commands, on a new
// diagram of one kind.
class PrintedDiagram
{
public:
    PrintedDiagram(AppHarness& harness, const wxString& kind) : m_harness(harness)
    {
        harness.Start();
        harness.NewDiagram("Print.tpf", kind);
        m_view = dynamic_cast<AX_DiagramView*>(harness.App().docManager->GetCurrentView());
    }

    AX_DiagramView& View() { return *m_view; }

    wxShape* Place(int tool, double x, double y)
    {
        PressTool(*m_harness.App().currentPalette, tool);
        m_view->CreateElementAt(x, y);
        return m_view->GetSelection().empty() ? nullptr : m_view->GetSelection().front();
    }

    void Join(wxShape* from, wxShape* to, std::unique_ptr<wxLineShape> line)
    {
        ASSERT_TRUE(from && to && line);
        line->MakeLineControlPoints(2);
        line->SetFrom(from);
        line->SetTo(to);
        AX_DiagramDocument* document = m_view->GetDiagramDocument();
        ASSERT_TRUE(document->GetCommandProcessor()->Submit(
            new AX_DiagramCommand("Line", document, new AX_CommandState(AX_StepAddLine, line.release(), nullptr))));
    }

    void Anchor(wxShape* note, wxShape* to)
    {
        auto anchor = std::make_unique<AX_RelationshipShape>();
        anchor->SetRelationKind(1);
        Join(note, to, std::move(anchor));
    }

private:
    AppHarness& m_harness;
    AX_DiagramView* m_view = nullptr;
};

// Actors, use cases, a note with text anchored to a use case, associations.
void BuildUseCases(PrintedDiagram& diagram)
{
    wxShape* customer = diagram.Place(204, 90, 140);
    wxShape* clerk = diagram.Place(204, 90, 330);
    wxShape* order = diagram.Place(205, 330, 140);
    wxShape* pay = diagram.Place(205, 330, 330);
    auto* note = dynamic_cast<AX_NoteShape*>(diagram.Place(202, 560, 230));
    ASSERT_TRUE(note);
    note->SetText("Paid orders\nare kept");
    {
        oglCanvasDC canvasDC(diagram.View().GetCanvas());
        note->UpdateTexts(canvasDC.Get());
    }
    diagram.Join(customer, order, AX_NewLinePrototype("Association"));
    diagram.Join(clerk, pay, AX_NewLinePrototype("Association"));
    diagram.Join(customer, pay, AX_NewLinePrototype("Association"));
    diagram.Anchor(note, pay);
}

// Classes and an interface joined by a generalization, a realization, a
// dependency and a navigable aggregation.
void BuildClasses(PrintedDiagram& diagram)
{
    wxShape* base = diagram.Place(204, 110, 110);
    wxShape* derived = diagram.Place(204, 110, 360);
    wxShape* shown = diagram.Place(205, 420, 110);
    wxShape* part = diagram.Place(204, 420, 360);
    diagram.Join(derived, base, AX_NewLinePrototype("Generalization"));
    diagram.Join(derived, shown, AX_NewLinePrototype("Realization"));
    diagram.Join(base, shown, AX_NewLinePrototype("Dependency"));
    diagram.Join(part, derived, AX_NewLinePrototype("Aggregation"));
}

// The picture of a PDF's first page at dpi, through an independent rasteriser.
wxImage RasterisePdf(const wxString& pdf, double dpi, const wxString& name)
{
    const wxString prefix = ArtefactPath(name);
    wxArrayString output;
    const wxString command = wxString::Format("pdftoppm -png -singlefile -r %.6f %s %s", dpi, pdf, prefix);
    if (wxExecute(command, output, wxEXEC_SYNC | wxEXEC_NODISABLE) != 0)
        return wxImage();
    return wxImage(prefix + ".png", wxBITMAP_TYPE_PNG);
}

// The sum of a pixel's red, green and blue.
int Brightness(const wxImage& image, int x, int y)
{
    const unsigned char* pixel = image.GetData() + 3 * (static_cast<size_t>(y) * image.GetWidth() + x);
    return pixel[0] + pixel[1] + pixel[2];
}

bool IsDark(const wxImage& image, int x, int y)
{
    return Brightness(image, x, y) < 3 * 128;
}

struct InkCount
{
    int strokes = 0; // dark pixels of the exported picture
    int missing = 0; // of those, without ink near them on the printed page
};

// The exported picture's dark pixels, and the places of the printed page that
// have ink within kInkRadius pixels (in x and in y), both found once: each
// offset tried is then scored by one look-up per dark pixel, not by a walk
// over both pictures.
class InkComparison
{
public:
    static constexpr int kInkRadius = 2;

    InkComparison(const wxImage& exported, const wxImage& page)
        : m_width(page.GetWidth() + 2 * kInkRadius), m_height(page.GetHeight() + 2 * kInkRadius)
    {
        for (int y = 0; y < exported.GetHeight(); ++y)
            for (int x = 0; x < exported.GetWidth(); ++x)
                if (IsDark(exported, x, y))
                    m_strokes.emplace_back(x, y);
        MarkInkNear(page);
    }

    // Every dark pixel of the export, looked up on the page drawn at offset;
    // those without ink near them are put into missed when it is given.
    InkCount Count(const wxPoint& offset, std::vector<wxPoint>* missed = nullptr) const
    {
        InkCount count;
        count.strokes = static_cast<int>(m_strokes.size());
        for (const wxPoint& stroke : m_strokes)
        {
            if (HasInkNear(stroke + offset))
                continue;
            ++count.missing;
            if (missed)
                missed->push_back(stroke);
        }
        return count;
    }

private:
    // Page pixel (x, y) lies at (x + kInkRadius, y + kInkRadius) of m_inkNear,
    // so that a place up to kInkRadius beyond the page's edge has its entry too.
    bool HasInkNear(const wxPoint& onPage) const
    {
        const int x = onPage.x + kInkRadius, y = onPage.y + kInkRadius;
        return x >= 0 && y >= 0 && x < m_width && y < m_height && m_inkNear[static_cast<size_t>(y) * m_width + x];
    }

    // Ink spread kInkRadius pixels along the rows, then along the columns.
    void MarkInkNear(const wxImage& page)
    {
        std::vector<char> alongRows(static_cast<size_t>(m_width) * page.GetHeight(), 0);
        for (int y = 0; y < page.GetHeight(); ++y)
            for (int x = 0; x < page.GetWidth(); ++x)
                if (Brightness(page, x, y) < 3 * 200)
                    for (int spread = 0; spread <= 2 * kInkRadius; ++spread)
                        alongRows[static_cast<size_t>(y) * m_width + x + spread] = 1;
        m_inkNear.assign(static_cast<size_t>(m_width) * m_height, 0);
        for (int y = 0; y < page.GetHeight(); ++y)
            for (int x = 0; x < m_width; ++x)
                if (alongRows[static_cast<size_t>(y) * m_width + x])
                    for (int spread = 0; spread <= 2 * kInkRadius; ++spread)
                        m_inkNear[static_cast<size_t>(y + spread) * m_width + x] = 1;
    }

    int m_width;
    int m_height;
    std::vector<wxPoint> m_strokes;
    std::vector<char> m_inkNear;
};

// Where the exported picture's origin lies on the page: the offset near
// `around` at which the fewest of its dark pixels lack ink on the page.
wxPoint FindOffset(const InkComparison& ink, const wxPoint& around, int reach)
{
    wxPoint best = around;
    int fewest = INT_MAX;
    auto tryAt = [&](const wxPoint& at) {
        const int missing = ink.Count(at).missing;
        if (missing < fewest)
        {
            fewest = missing;
            best = at;
        }
    };
    for (int dy = -reach; dy <= reach; dy += 4)
        for (int dx = -reach; dx <= reach; dx += 4)
            tryAt(around + wxPoint(dx, dy));
    const wxPoint coarse = best;
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx)
            tryAt(coarse + wxPoint(dx, dy));
    return best;
}

// The column of the rightmost ink above row bottom; -1 when there is none.
int RightmostInk(const wxImage& image, int bottom)
{
    for (int x = image.GetWidth() - 1; x >= 0; --x)
        for (int y = 0; y < std::min(bottom, image.GetHeight()); ++y)
            if (IsDark(image, x, y))
                return x;
    return -1;
}

struct PrintCase
{
    const char* name;
    const char* kind;
    void (*build)(PrintedDiagram&);
    wxPrintOrientation orientation;
};

} // namespace

// The page printed through the toolkit's printer shows every stroke and
// text of the diagram's exported picture: nothing is drawn white that the
// diagram draws dark.
TEST(PrinterPdfTest, PrintedPageHasInkWhereTheExportHasStrokes)
{
    if (!PrintsThroughGtk())
        GTEST_SKIP() << "another test of this process replaced GTK's printing";
    const PrintCase cases[] = {{"use-cases", "Use Case Diagram", BuildUseCases, wxPORTRAIT},
                               {"classes", "Class Diagram", BuildClasses, wxPORTRAIT},
                               {"classes-landscape", "Class Diagram", BuildClasses, wxLANDSCAPE}};
    for (const PrintCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        AppHarness harness;
        PrintedDiagram diagram(harness, c.kind);
        c.build(diagram);
        AX_DiagramView& view = diagram.View();
        view.SelectAll(false);
        const wxString png = ArtefactPath(wxString("printed-") + c.name + "-export.png");
        view.SetOutputMode(true);
        ASSERT_TRUE(view.GetAXDiagram()->Export(png, "png"));
        view.SetOutputMode(false);
        const wxString pdf = ArtefactPath(wxString("printed-") + c.name + ".pdf");
        AX_Printout printout(&view);
        ASSERT_TRUE(PrintToPdf(printout, pdf, c.orientation));
        ASSERT_GT(printout.GetScale(), 0.0);
        int ppiX = 0, ppiY = 0;
        printout.GetPPIPrinter(&ppiX, &ppiY);
        // At this resolution one diagram unit is one pixel of the page's picture.
        const wxImage page = RasterisePdf(pdf, ppiX / printout.GetScale(), wxString("printed-") + c.name + "-page");
        ASSERT_TRUE(page.IsOk());
        const wxImage exported(png, wxBITMAP_TYPE_PNG);
        ASSERT_TRUE(exported.IsOk());
        // The diagram starts 80 units in from the paper's corner, and the
        // header ends 56 units before its right edge, in either orientation:
        // a printer's margin cuts neither.
        const InkComparison comparison(exported, page);
        const wxPoint offset = FindOffset(comparison, wxPoint(80, 80), 48);
        EXPECT_NEAR(offset.x, 80, 2);
        EXPECT_NEAR(offset.y, 80, 2);
        EXPECT_NEAR(page.GetWidth() - RightmostInk(page, 80), 56, 4);
        std::vector<wxPoint> missed;
        const InkCount ink = comparison.Count(offset, &missed);
        wxImage misses = exported.Copy();
        for (const wxPoint& at : missed)
            misses.SetRGB(at.x, at.y, 255, 0, 0);
        misses.SaveFile(ArtefactPath(wxString("printed-") + c.name + "-missing.png"), wxBITMAP_TYPE_PNG);
        EXPECT_GT(ink.strokes, 2000);
        // Texts are laid out by another font engine on paper: a few pixels may differ.
        EXPECT_LT(ink.missing, ink.strokes / 50) << ink.missing << " of " << ink.strokes << " stroke pixels white";
        harness.Stop();
    }
}

namespace
{

// Classes of ten attributes and ten operations each, every line a text of
// its own, in rows that overlap as a crowded diagram's do.
void AddClassesWithOwnTexts(AX_DiagramView& view, int count)
{
    AX_Diagram* diagram = view.GetAXDiagram();
    ASSERT_TRUE(diagram);
    oglCanvasDC canvasDC(view.GetCanvas());
    for (int i = 0; i < count; ++i)
    {
        auto* shape = new AX_ClassShape;
        shape->SetEventHandler(new AX_EvtHandler(shape, shape));
        AX_ElementData& element = shape->Element();
        element.elementName = wxString::Format("Printed%d", i);
        for (int m = 0; m < 10; ++m)
        {
            element.attributesText += wxString::Format("- a%05d%d : int = %d\n", i, m, m);
            element.operationsText += wxString::Format("+ o%05d%d(a : int, b : String) : bool\n", i, m);
        }
        shape->SetX(100 + (i % 20) * 60);
        shape->SetY(150 + (i / 20) * 90);
        shape->Show(true);
        diagram->AddShape(shape);
        shape->UpdateTexts(canvasDC.Get());
    }
}

// The whole diagram painted on a picture, as a paint of the window draws it.
void PaintWhole(AX_DiagramView& view)
{
    wxBitmap bitmap(1400, 1600, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    view.GetAXDiagram()->Redraw(dc);
}

} // namespace

// A page printed after the text memory has filled to its bound (a diagram
// with more lines than a generation's bytes hold, painted in full twice):
// the page's lines, drawn through pango's own path on the PDF page, keep no
// layouts, so what the memory holds stays within two generations' bytes and
// the pictures' third of one. (They kept one each: about three times the
// bound.) The bytes are lowered, so that a few thousand lines reach them.
TEST(PrinterPdfTest, PrintingKeepsTheTextMemoryWithinItsBytes)
{
    if (!PrintsThroughGtk())
        GTEST_SKIP() << "another test of this process replaced GTK's printing";
    AppHarness harness;
    PrintedDiagram diagram(harness, "Class Diagram");
    AX_DiagramView& view = diagram.View();
    AddClassesWithOwnTexts(view, 300);
    wxTextLayoutCache& cache = wxTextLayoutCache::Get();
    cache.Clear();
    PaintWhole(view);
    // A generation holds the bytes of a third of the lines.
    const size_t generation = cache.GetBytes() / 3;
    cache.Clear();
    cache.SetGenerationBytes(generation);
    PaintWhole(view);
    PaintWhole(view);
    // Two generations and the pictures' third of one; a batch (a region's
    // lines) is checked before it is drawn.
    const size_t bound = 2 * generation + generation / 3 + generation / 16;
    const size_t filled = cache.GetBytes(), painted = cache.GetPeakBytes();
    const size_t made = cache.GetMadeCount();
    AX_Printout printout(&view);
    const bool printed = PrintToPdf(printout, ArtefactPath("printed-text-memory.pdf"), wxPORTRAIT);
    const size_t printing = cache.GetPeakBytes();
    const size_t shaped = cache.GetMadeCount() - made;
    cache.SetGenerationBytes(wxTextLayoutCache::kGenerationBytes);
    cache.Clear();
    ASSERT_TRUE(printed);
    EXPECT_GE(filled, 2 * generation - generation / 16) << "the memory was not filled to its bytes";
    EXPECT_LE(painted, bound) << generation << " bytes a generation";
    // Every line of the page was shaped for the PDF page through the memory.
    EXPECT_GE(shaped, size_t(300 * 20));
    EXPECT_LE(printing, bound) << generation << " bytes a generation";
    harness.Stop();
}

// Print Preview draws the page as the printer prints it: the diagram takes
// the same share of the page's width on both, for a diagram wider than the
// page (shrunk to fit) and for a narrow one (natural size).
TEST(PrinterPdfTest, PreviewAndPrintoutChooseTheSameScaleForThePage)
{
    if (!PrintsThroughGtk())
        GTEST_SKIP() << "another test of this process replaced GTK's printing";
    for (const double right : {1150.0, 330.0})
    {
        SCOPED_TRACE(right);
        AppHarness harness;
        PrintedDiagram diagram(harness, "Class Diagram");
        diagram.Place(204, 110, 130);
        diagram.Place(204, right, 230);
        AX_DiagramView& view = diagram.View();
        auto previewed = std::make_unique<AX_Printout>(&view);
        AX_Printout* shown = previewed.get();
        ASSERT_TRUE(AX_TheMainFrame->PreviewDiagram(std::move(previewed), nullptr));
        wxPreviewFrame* window = nullptr;
        for (wxWindow* top : wxTopLevelWindows)
            if (auto* found = dynamic_cast<wxPreviewFrame*>(top))
                window = found;
        ASSERT_TRUE(window);
        for (int i = 0; i < 5; ++i)
            AppHarness::Flush();
        // The preview window owns the printout: read it before closing.
        const double previewShare = shown->GetPageShare();
        const double previewScale = shown->GetScale();
        window->Close(true);
        AppHarness::Flush();

        AX_Printout printed(&view);
        ASSERT_TRUE(PrintToPdf(printed, ArtefactPath("printed-share.pdf"), wxPORTRAIT));
        ASSERT_GT(previewShare, 0.0);
        EXPECT_NEAR(printed.GetPageShare() / previewShare, 1.0, 0.02)
            << "printed scale " << printed.GetScale() << ", previewed " << previewScale;
        harness.Stop();
    }
}
