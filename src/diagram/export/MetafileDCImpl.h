// AX_MetafileDCImpl: the workings of the metafile device context: device coordinates, bounding box and text measure.
#pragma once

#include <wx/dc.h>
#include <wx/dcmemory.h>

#include <vector>

class AX_MetafileRecorder;

// Turns the drawing into device-pixel figures for its recorder (none: the dc
// only measures) and keeps the bounding box. Texts are measured as on a
// bitmap of the screen, so that shapes lay themselves out as they are
// painted. Bitmaps, clipping, flood fills and blits are not recorded.
class AX_MetafileDCImpl : public wxDCImpl
{
public:
    AX_MetafileDCImpl(wxDC* owner, AX_MetafileRecorder* recorder, const wxSize& size);

    bool CanDrawBitmap() const override { return false; }
    bool CanGetTextExtent() const override { return true; }
    void DoGetSize(int* width, int* height) const override;
    void DoGetSizeMM(int* width, int* height) const override;
    int GetDepth() const override { return 24; }
    wxSize GetPPI() const override { return wxSize(96, 96); }

    void SetFont(const wxFont& font) override { m_font = font; }
    void SetPen(const wxPen& pen) override { m_pen = pen; }
    void SetBrush(const wxBrush& brush) override { m_brush = brush; }
    void SetBackground(const wxBrush& brush) override { m_backgroundBrush = brush; }
    void SetBackgroundMode(int mode) override { m_backgroundMode = mode; }
#if wxUSE_PALETTE
    void SetPalette(const wxPalette&) override {}
#endif
    void SetLogicalFunction(wxRasterOperationMode function) override
    {
        m_logicalFunction = function;
    }

    wxCoord GetCharHeight() const override;
    wxCoord GetCharWidth() const override;
    void DoGetTextExtent(const wxString& string, wxCoord* x, wxCoord* y, wxCoord* descent = nullptr,
                         wxCoord* externalLeading = nullptr, const wxFont* theFont = nullptr) const override;
    bool DoGetPartialTextExtents(const wxString& text, wxArrayInt& widths) const override;

    void Clear() override {}
    void DoSetClippingRegion(wxCoord x, wxCoord y, wxCoord w, wxCoord h) override;
    void DoSetDeviceClippingRegion(const wxRegion&) override {}
    // No clipping box: whoever culls by it draws everything.
    bool DoGetClippingRect(wxRect& rect) const override
    {
        rect = wxRect();
        return false;
    }

    bool DoFloodFill(wxCoord, wxCoord, const wxColour&, wxFloodFillStyle) override
    {
        return false;
    }
    bool DoGetPixel(wxCoord, wxCoord, wxColour*) const override
    {
        return false;
    }
    void DoDrawPoint(wxCoord x, wxCoord y) override;
    void DoDrawLine(wxCoord x1, wxCoord y1, wxCoord x2, wxCoord y2) override;
    void DoDrawArc(wxCoord x1, wxCoord y1, wxCoord x2, wxCoord y2, wxCoord xc, wxCoord yc) override;
    void DoDrawEllipticArc(wxCoord x, wxCoord y, wxCoord w, wxCoord h, double sa, double ea) override;
    void DoDrawRectangle(wxCoord x, wxCoord y, wxCoord width, wxCoord height) override;
    void DoDrawRoundedRectangle(wxCoord x, wxCoord y, wxCoord width, wxCoord height, double radius) override;
    void DoDrawEllipse(wxCoord x, wxCoord y, wxCoord width, wxCoord height) override;
    void DoCrossHair(wxCoord, wxCoord) override {}
    void DoDrawIcon(const wxIcon&, wxCoord, wxCoord) override {}
    void DoDrawBitmap(const wxBitmap&, wxCoord, wxCoord, bool = false) override {}
    void DoDrawText(const wxString& text, wxCoord x, wxCoord y) override;
    void DoDrawRotatedText(const wxString& text, wxCoord x, wxCoord y, double angle) override;
    bool DoBlit(wxCoord, wxCoord, wxCoord, wxCoord, wxDC*, wxCoord, wxCoord, wxRasterOperationMode = wxCOPY,
                bool = false, wxCoord = wxDefaultCoord, wxCoord = wxDefaultCoord) override
    {
        return false;
    }
    void DoDrawLines(int n, const wxPoint points[], wxCoord xoffset, wxCoord yoffset) override;
    void DoDrawPolygon(int n, const wxPoint points[], wxCoord xoffset, wxCoord yoffset,
                       wxPolygonFillMode fillStyle = wxODDEVEN_RULE) override;

    // Whether a figure or a text was drawn: a shape may draw nothing at all.
    bool DrewFigure() const
    {
        return m_drewFigure;
    }

private:
    // The device rectangle of a logical one, with a positive size.
    wxRect DeviceRect(wxCoord x, wxCoord y, wxCoord width, wxCoord height) const;
    std::vector<wxPoint> DevicePoints(int n, const wxPoint points[], wxCoord xoffset, wxCoord yoffset);
    // Hands the pen and brush to the recorder when they changed since it last had them.
    void SyncShapeTools();
    void SyncTextTools();
    void DrawTextLine(const wxString& line, wxCoord x, wxCoord y);
    // The measuring dc with font (the dc's own when null) selected.
    wxMemoryDC& Measure(const wxFont* font) const;

    AX_MetafileRecorder* m_recorder;
    wxSize m_size;
    wxPen m_recordedPen;
    wxBrush m_recordedBrush;
    wxFont m_recordedFont;
    double m_recordedFontScale = 0.0;
    wxColour m_recordedTextColour;
    bool m_recordedAny = false;
    bool m_drewFigure = false;
    mutable wxBitmap m_measureBitmap;
    mutable wxMemoryDC m_measure;
    mutable wxFont m_measureFont;
};
