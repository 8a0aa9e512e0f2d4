// AX_StartBoxPanel: paints the start picture with the version and notice lines on its lower right corner.
#pragma once

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/font.h>
#include <wx/panel.h>
#include <wx/pen.h>

#include <memory>

class AX_StartBox;

// Owns its picture. The three lines stand at one x, the longest ending 7
// pixels left of the picture's right edge, outlined in black, white inside.
class AX_StartBoxPanel : public wxPanel
{
public:
    AX_StartBoxPanel(AX_StartBox* owner, std::unique_ptr<wxBitmap> bitmap);

    // Draws the picture and its texts onto target; nothing without a picture.
    void DrawContents(wxDC& target);
    // The status text painted on the picture's white strip (empty at first).
    void SetText(const wxString& text) { m_text = text; }
    const wxBitmap* GetBitmap() const { return m_bitmap.get(); }
    // The three lines drawn on the picture.
    static const wxString* Lines();

private:
    void OnPaint(wxPaintEvent& event);
    void DrawLines(wxDC& dc, const int* ys, int x);

    std::unique_ptr<wxBitmap> m_bitmap;
    wxFont m_font;
    wxColour m_background;
    wxColour m_textColour;
    wxBrush m_brush;
    wxPen m_pen;
    wxString m_text;
};
