// AX_Printout: one diagram printed on one page, scaled to fit, under a two-line header.
#pragma once

#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/pen.h>
#include <wx/print.h>

class AX_DiagramView;

// Made by the view for each print run and for each of a preview's two
// printouts; the view is not owned and must outlive the printout. There is
// always exactly one page, numbered 1. Pen and fonts come from the shared
// lists and are not owned.
class AX_Printout : public wxPrintout
{
public:
    explicit AX_Printout(AX_DiagramView* view);

    bool OnBeginDocument(int startPage, int endPage) override;
    void OnEndDocument() override;
    void OnPreparePrinting() override;
    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;

    // How far the diagram reaches right of and below the page's origin, in
    // diagram units; 0 until printing is prepared. The origin is (0, 0), or
    // the left and top of shapes beyond it; all within the device range.
    int GetExtentX() const { return m_extentX; }
    int GetExtentY() const { return m_extentY; }
    // The user scale of the last page printed.
    double GetScale() const { return m_scale; }
    // The share of the page's width one diagram unit took on the last page
    // printed, whatever the drawing context's size (a preview's is smaller).
    double GetPageShare() const { return m_pageShare; }
    // The scale a page of pageWidth x pageHeight printer pixels, drawn on a dc
    // of dcWidth x dcHeight device units, gives a diagram reaching extentX x
    // extentY: shrunk to fit when it would not fit at the natural scale. The
    // same page gives the same share of it whatever resolution is reported.
    static double ChooseScale(int extentX, int extentY, int pageWidth, int pageHeight, int dcWidth, int dcHeight,
                              int printerPpiX, int screenPpiX);

private:
    void MeasureDiagram();
    void PrintPageOn(wxDC& dc, int page);
    void DrawHeader(wxDC& dc, int page);
    wxString HeaderTitle() const;
    wxString HeaderFile() const;

    AX_DiagramView* m_view;
    int m_pageCount = 0;
    int m_originX = 0;
    int m_originY = 0;
    int m_extentX = 0;
    int m_extentY = 0;
    double m_scale = 1.0;
    double m_pageShare = 0.0;
    // Where the paper's corner lies on the printer's drawing context.
    wxPoint m_paperCorner;
    wxPen* m_rulePen;
    wxFont* m_smallFont;
    wxFont* m_mediumFont;
    wxFont* m_largeFont;
};
