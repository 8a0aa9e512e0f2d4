// AX_Printout: scale rules, the page header and the one-page bookkeeping of a diagram printout.
#include "app/print/Printout.h"

#include "app/Version.h"
#include "diagram/document/Diagram.h"
#include "diagram/document/DiagramDocument.h"
#include "diagram/view/DiagramView.h"
#include "model/support/Prompt.h"
#include "shapelib/canvas/ShapeCanvas.h"
#include "shapelib/canvas/ShapeIndex.h"
#include "shapelib/shape/DeviceCoordinates.h"

#include <wx/datetime.h>
#include <wx/dc.h>
#include <wx/dcgraph.h>
#include <wx/dcprint.h>
#include <wx/filename.h>
#include <wx/gdicmn.h>
#include <wx/graphics.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{

// Below this many page pixels per diagram unit (plus margins) the diagram is
// shrunk to fit instead of printed at its natural size.
constexpr double kFitRatio = 2.7075471;
// The printer resolution (dots an inch) the page pixels of kFitRatio are counted at.
constexpr double kFitResolution = 300.0;
constexpr int kMargin = 80;
constexpr int kHeaderX = 60;
constexpr int kHeaderY = 36;
constexpr int kRightInset = 56;

// A file path too long for its line loses its start, so that it never runs
// into the date at the right.
wxString FitPath(wxDC& dc, const wxString& path, int room)
{
    wxString shown = "File: " + path;
    for (size_t cut = 1; cut < path.length() && dc.GetTextExtent(shown).GetWidth() > room; cut += 4)
        shown = "File: ..." + path.Mid(cut);
    return shown;
}

// Where the paper's corner lies in the device units of a printer's drawing
// context. The toolkit means it to be (0, 0), but on a landscape page GTK
// leaves its drawing translated into a margin that the toolkit takes back
// only for portrait: the whole page then sits some millimetres right, and
// its right end falls off the paper.
wxPoint PaperCorner(wxGCDC& dc)
{
    wxGraphicsContext* graphics = dc.GetGraphicsContext();
    auto* cairo = graphics ? static_cast<cairo_t*>(graphics->GetNativeContext()) : nullptr;
    if (!cairo)
        return wxPoint();
    cairo_matrix_t matrix;
    cairo_get_matrix(cairo, &matrix);
    // A rotated page is left as the toolkit gives it.
    if (matrix.xy != 0 || matrix.yx != 0 || matrix.xx <= 0 || matrix.yy <= 0)
        return wxPoint();
    return wxPoint(oglDeviceRound(-matrix.x0 / matrix.xx), oglDeviceRound(-matrix.y0 / matrix.yy));
}

} // namespace

AX_Printout::AX_Printout(AX_DiagramView* view)
    : wxPrintout(""), m_view(view), m_rulePen(wxThePenList->FindOrCreatePen(*wxBLACK, 1, wxPENSTYLE_SOLID)),
      m_smallFont(wxTheFontList->FindOrCreateFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL)),
      m_mediumFont(wxTheFontList->FindOrCreateFont(12, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL)),
      m_largeFont(wxTheFontList->FindOrCreateFont(14, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL))
{}

bool AX_Printout::OnBeginDocument(int, int)
{
    wxString title = wxString(TESSARON_PRODUCT_TEXT) + " - ";
    if (m_view && m_view->GetDocument())
        title += wxFileName(m_view->GetDocument()->GetFilename()).GetFullName();
    wxDC* dc = GetDC();
    return dc && dc->StartDoc(title);
}

void AX_Printout::OnEndDocument()
{
    if (wxDC* dc = GetDC())
        dc->EndDoc();
    if (!m_view)
        return;
    m_view->SetOutputMode(false);
    if (wxShapeCanvas* canvas = m_view->GetCanvas())
        canvas->Refresh();
}

void AX_Printout::OnPreparePrinting()
{
    if (!m_view || !m_view->GetCanvas() || !GetDC())
    {
        AX_TellProblem("Cannot access diagram canvas.");
        return;
    }
    GetDC()->SetDeviceOrigin(0, 0);
    m_view->SelectAll(false);
    m_view->SetOutputMode(true);
    MeasureDiagram();
    m_pageCount = 1;
}

// The extent comes from the shapes' drawing boxes rather than from drawing
// the whole diagram once more onto a window's dc: the boxes are generous, and
// a client dc measures nothing on some displays. Shapes left of or above the
// origin widen the page's drawing to them, so that they are not cut off.
void AX_Printout::MeasureDiagram()
{
    m_originX = m_originY = m_extentX = m_extentY = 0;
    AX_Diagram* diagram = m_view->GetAXDiagram();
    if (!diagram)
        return;
    // The boxes of the shapes as laid out, all on one dc.
    diagram->LayOutStaleShapes();
    oglDrawingBox reach;
    for (wxShape* shape : diagram->GetShapeList())
    {
        oglDrawingBox box;
        if (!shape || shape->GetParent() || !shape->IsShown() || !oglGetDrawingBox(*shape, &box))
            continue;
        // Only shapes that lie left of or above the origin move it: the
        // margins of the boxes of shapes beside it do not.
        if (box.left + box.right < 0)
            reach.left = std::min(reach.left, box.left);
        if (box.top + box.bottom < 0)
            reach.top = std::min(reach.top, box.top);
        reach.right = std::max(reach.right, box.right);
        reach.bottom = std::max(reach.bottom, box.bottom);
    }
    // Clamped to the device range, so that the span and the margins added
    // to it stay far inside an int.
    m_originX = oglDeviceTruncate(reach.left);
    m_originY = oglDeviceTruncate(reach.top);
    m_extentX = oglDeviceTruncate(reach.right) - m_originX;
    m_extentY = oglDeviceTruncate(reach.bottom) - m_originY;
}

bool AX_Printout::HasPage(int page)
{
    return page == 1;
}

// One page only: a range from 0 made the toolkit print a thousand pages.
void AX_Printout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo)
{
    *minPage = *maxPage = *pageFrom = *pageTo = 1;
}

double AX_Printout::ChooseScale(int extentX, int extentY, int pageWidth, int pageHeight, int dcWidth, int dcHeight,
                                int printerPpiX, int screenPpiX)
{
    // The page's pixels counted at the resolution the ratio is taken at: a
    // preview is given another printer resolution than the printer itself,
    // and both must choose alike for the same page.
    const double perFitPixel = printerPpiX > 0 ? kFitResolution / printerPpiX : 1.0;
    const bool fit =
        pageWidth * perFitPixel < oglDeviceTruncate((extentX + static_cast<double>(kMargin)) * kFitRatio) ||
        pageHeight * perFitPixel < oglDeviceTruncate((extentY + static_cast<double>(kMargin)) * kFitRatio);
    if (fit)
        return std::min(dcWidth / (extentX + 220.0), dcHeight / (extentY + 220.0));
    if (pageWidth <= 0)
        return 0;
    return (static_cast<double>(dcWidth) / pageWidth) * (printerPpiX / (screenPpiX + 42.0));
}

bool AX_Printout::OnPrintPage(int page)
{
    wxDC* dc = GetDC();
    if (!dc)
        return false;
    // The toolkit's printer dc remembers the colour it last gave cairo and
    // skips giving the same one again, but draws ellipses and polygons with
    // the pen's colour inside a saved cairo state: the restore brings back
    // the brush's colour (white, or clear) behind its back, and the next line
    // of the pen's colour is stroked in it. A graphics context on the same
    // page sets the colour of every stroke itself.
    std::unique_ptr<wxGCDC> graphics;
    if (auto* printer = dynamic_cast<wxPrinterDC*>(dc))
        graphics = std::make_unique<wxGCDC>(*printer);
    m_paperCorner = wxPoint();
    if (graphics && graphics->IsOk())
    {
        dc = graphics.get();
        m_paperCorner = PaperCorner(*graphics);
    }
    PrintPageOn(*dc, page);
    return true;
}

void AX_Printout::PrintPageOn(wxDC& dc, int page)
{
    int pageWidth = 0, pageHeight = 0, dcWidth = 0, dcHeight = 0, printerX = 0, printerY = 0, screenX = 0, screenY = 0;
    GetPageSizePixels(&pageWidth, &pageHeight);
    dc.GetSize(&dcWidth, &dcHeight);
    // A drawing context made on a bare cairo context knows no size: its page is the job's.
    if (dcWidth <= 0 && dcHeight <= 0)
    {
        dcWidth = pageWidth;
        dcHeight = pageHeight;
    }
    GetPPIPrinter(&printerX, &printerY);
    GetPPIScreen(&screenX, &screenY);
    m_scale = ChooseScale(m_extentX, m_extentY, pageWidth, pageHeight, dcWidth, dcHeight, printerX, screenX);
    m_pageShare = dcWidth > 0 ? m_scale / dcWidth : 0.0;
    // A page without size (or a diagram beyond any page) leaves the page empty.
    if (!(m_scale > 0) || !std::isfinite(m_scale))
        return;
    dc.SetUserScale(m_scale, m_scale);
    dc.SetDeviceOrigin(m_paperCorner.x + oglDeviceTruncate((kMargin - static_cast<double>(m_originX)) * m_scale),
                       m_paperCorner.y + oglDeviceTruncate((kMargin - static_cast<double>(m_originY)) * m_scale));
    if (m_view)
        m_view->OnDraw(&dc);
    else
        AX_TellProblem("Cannot access diagram view.");
    dc.SetDeviceOrigin(m_paperCorner.x, m_paperCorner.y);
    DrawHeader(dc, page);
    dc.SetPen(wxNullPen);
    dc.SetBrush(wxNullBrush);
    dc.SetFont(wxNullFont);
}

wxString AX_Printout::HeaderTitle() const
{
    AX_Diagram* diagram = nullptr;
    if (m_view && m_view->GetCanvas())
        diagram = dynamic_cast<AX_Diagram*>(m_view->GetCanvas()->GetDiagram());
    return wxString::Format("%s - %s", wxString(TESSARON_PRODUCT_TEXT).Upper(),
                            diagram ? diagram->GetTitle() : wxString("###"));
}

wxString AX_Printout::HeaderFile() const
{
    const wxDocument* document = m_view ? m_view->GetDocument() : nullptr;
    return document ? document->GetFilename() : wxString("###");
}

void AX_Printout::DrawHeader(wxDC& dc, int page)
{
    int w = 0, h = 0;
    dc.GetSize(&w, &h);
    if (w <= 0)
        GetPageSizePixels(&w, &h);
    const int right = oglDeviceTruncate(w / m_scale) - kRightInset;
    dc.SetFont(m_scale < 2.0 ? *m_largeFont : (m_scale < 2.3 ? *m_mediumFont : *m_smallFont));
    dc.SetTextForeground(*wxBLACK);
    const int t = dc.GetTextExtent("ABCDEF0123456789").GetHeight();
    dc.DrawText(HeaderTitle(), kHeaderX, kHeaderY);
    int y = kHeaderY + t + 2;
    const wxString stamp =
        wxString::Format("%s  Page %d/%d", wxDateTime::Now().Format("%x"), page == 0 ? m_pageCount : page, m_pageCount);
    const int stampWidth = dc.GetTextExtent(stamp).GetWidth();
    dc.DrawText(FitPath(dc, HeaderFile(), right - stampWidth - kHeaderX - t), kHeaderX, y);
    dc.DrawText(stamp, right - stampWidth, y);
    y += t + 2;
    dc.SetPen(*m_rulePen);
    dc.DrawLine(kHeaderX, y, right, y);
}
