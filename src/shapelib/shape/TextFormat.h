// Text lines of shape regions and the free functions that break a text into
// lines, place them in a box, measure and draw them.
#pragma once

#include <wx/object.h>
#include <wx/string.h>

#include <vector>

class wxDC;

// Region format bits.
constexpr int FORMAT_NONE = 0;
constexpr int FORMAT_CENTRE_HORIZ = 1;
constexpr int FORMAT_CENTRE_VERT = 2;
constexpr int FORMAT_SIZE_TO_CONTENTS = 4;

// One formatted line; x and y are offsets from the box centre (centred
// directions) or from its left/top edge.
class wxShapeTextLine : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(wxShapeTextLine);

public:
    wxShapeTextLine(double x = 0.0, double y = 0.0, const wxString& line = wxEmptyString) : m_line(line), m_x(x), m_y(y)
    {}

    double GetX() const { return m_x; }
    double GetY() const { return m_y; }
    void SetX(double x) { m_x = x; }
    void SetY(double y) { m_y = y; }
    void SetText(const wxString& text) { m_line = text; }
    const wxString& GetText() const { return m_line; }

    wxString m_line;
    double m_x;
    double m_y;
};

using wxShapeTextLineList = std::vector<wxShapeTextLine>;

// True while a child's region resizes its composite ancestor.
extern bool GraphicsInSizeToContents;

// Splits text into words (space, LF, CR or CR LF, and "%n" end words; the last
// three also end the line) and fills lines up to width, measured with the dc's
// font. With FORMAT_SIZE_TO_CONTENTS lines break only where the text says.
std::vector<wxString> oglFormatText(wxDC& dc, const wxString& text, double width, double height, int formatMode);

// Places the lines in the box centred on (x, y); see wxShapeTextLine for what
// the offsets are relative to. An empty list is left alone.
void oglCentreText(wxDC& dc, wxShapeTextLineList& lines, double x, double y, double width, double height,
                   int formatMode);
void oglCentreTextNoClipping(wxDC& dc, wxShapeTextLineList& lines, double x, double y, double width, double height);

// The size of the block: widest line + 4 by the sum of line heights + 2; 0 x 0
// for no lines.
void oglGetCentredTextExtent(wxDC& dc, const wxShapeTextLineList& lines, double x, double y, double width,
                             double height, double* actualWidth, double* actualHeight);

// Draws the lines clipped to the box centred on (x, y).
void oglDrawFormattedText(wxDC& dc, const wxShapeTextLineList& lines, double x, double y, double width, double height,
                          int formatMode);
