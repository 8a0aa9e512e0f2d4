// Text lines of shape regions and the free functions that break a text into
// lines, place them in a box, measure and draw them.
#pragma once

#include "shapelib/shape/TextMeasureKeys.h"

#include <wx/gdicmn.h>
#include <wx/object.h>
#include <wx/string.h>

#include <cstddef>
#include <vector>

class wxDC;

// Characters of a line measured and drawn at most: a longer line (a member
// of one 20 MB line) is measured and drawn as its first ones and an
// ellipsis, as laying out a line costs more than in proportion to its
// length. The line's text stays whole (see wxShapeTextLine::GetText).
constexpr size_t oglShownLineLength = 2000;

// Region format bits.
constexpr int FORMAT_NONE = 0;
constexpr int FORMAT_CENTRE_HORIZ = 1;
constexpr int FORMAT_CENTRE_VERT = 2;
constexpr int FORMAT_SIZE_TO_CONTENTS = 4;

// One formatted line; x and y are offsets from the box centre (centred
// directions) or from its left/top edge. The line keeps its extent as last
// measured, with the measuring context's key, until its text changes: a
// layout at the same font and scale measures nothing again.
class wxShapeTextLine : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(wxShapeTextLine);

public:
    wxShapeTextLine(double x = 0.0, double y = 0.0, const wxString& line = wxEmptyString) : m_x(x), m_y(y), m_line(line)
    {}

    double GetX() const { return m_x; }
    double GetY() const { return m_y; }
    void SetX(double x) { m_x = x; }
    void SetY(double y) { m_y = y; }
    void SetText(const wxString& text)
    {
        m_line = text;
        m_measuredIn = 0;
    }
    const wxString& GetText() const { return m_line; }

    // What dc.GetTextExtent gives for the line as shown ("m" for an empty
    // one; see oglShownLineLength); key is
    // oglTextMeasureKey(dc) as the dc stands. Measured only when the line
    // holds no extent measured under key (0 measures every time).
    wxSize GetExtent(wxDC& dc, wxTextMeasureKey key) const;
    // Takes over other's measured extent where other holds the same text.
    void KeepExtentOf(const wxShapeTextLine& other);
    // Whether the line holds an extent measured under key.
    bool IsMeasuredIn(wxTextMeasureKey key) const { return key != 0 && m_measuredIn == key; }
    // The extent last measured under any context (another kind of dc, or
    // the scale before a zoom the line is not laid out for yet); false where
    // none is kept.
    bool GetKeptExtent(wxSize& extent) const
    {
        extent = m_extent;
        return m_measuredIn != 0;
    }

    double m_x;
    double m_y;

private:
    wxString m_line;
    mutable wxSize m_extent;
    mutable wxTextMeasureKey m_measuredIn = 0;
};

using wxShapeTextLineList = std::vector<wxShapeTextLine>;

// True while a child's region resizes its composite ancestor.
extern bool GraphicsInSizeToContents;

// The key of the dc's measuring context as it stands (font and scale).
wxTextMeasureKey oglTextMeasureKey(const wxDC& dc);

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

// Draws the lines clipped to the box centred on (x, y); nothing (the dc's
// bounding box left as it is) where the box lies outside the dc's clipping
// box.
void oglDrawFormattedText(wxDC& dc, const wxShapeTextLineList& lines, double x, double y, double width, double height,
                          int formatMode);
