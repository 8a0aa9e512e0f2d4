// One text region of a shape: text, formatted lines, placement, font, colours
// and the pen of an optional boundary.
#pragma once

#include "shapelib/shape/TextFormat.h"

#include "model/support/SharedString.h"

#include <wx/colour.h>
#include <wx/object.h>
#include <wx/string.h>

class wxFont;
class wxPen;
class wxShape;

class wxShapeRegion : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(wxShapeRegion);

public:
    wxShapeRegion();
    // Copies text, font, sizes, offset, proportions, format mode, name, colour
    // names, pen style and lines; not the colour object nor the actual pen, so
    // the copy shows its text colour by name until a colour object is set.
    wxShapeRegion(const wxShapeRegion& region);
    wxShapeRegion& operator=(const wxShapeRegion& region);
    ~wxShapeRegion() override;

    void SetText(const wxString& text)
    {
        if (text != m_regionText)
            m_linesOfText = false;
        m_regionText = text;
    }
    // Exchanges the text with text, without a copy of either; the caller
    // swaps the formatted lines with it, so the kept lines stay valid.
    void SwapText(wxString& text) { m_regionText.swap(text); }
    const wxString& GetText() const { return m_regionText; }
    void SetFont(wxFont* font) { m_font = font; }
    wxFont* GetFont() const { return m_font; }
    void SetMinSize(double w, double h)
    {
        m_minWidth = w;
        m_minHeight = h;
    }
    // A region's size and offset place a line's labels: a change is reported
    // (see ReportExtentChangesTo).
    void SetSize(double w, double h)
    {
        if (m_reportTo && (w != m_width || h != m_height))
            ReportExtentChange();
        m_width = w;
        m_height = h;
    }
    void SetPosition(double x, double y)
    {
        if (m_reportTo && (x != m_x || y != m_y))
            ReportExtentChange();
        m_x = x;
        m_y = y;
    }
    void SetProportions(double x, double y)
    {
        m_regionProportionX = x;
        m_regionProportionY = y;
    }
    void SetFormatMode(int mode)
    {
        if (mode != m_formatMode)
            m_linesOfText = false;
        m_formatMode = mode;
    }
    int GetFormatMode() const { return m_formatMode; }
    void SetName(const wxString& name) { m_regionName = name; }
    void SetName(const AX_SharedString& name) { m_regionName = name; }
    const wxString& GetName() const { return m_regionName.Get(); }
    void SetColour(const wxString& name) { m_textColour = name; }
    const wxString& GetColour() const { return m_textColour.Get(); }
    void SetPenColour(const wxString& name)
    {
        m_penColour = name;
        m_actualPenObject = nullptr;
    }
    const wxString& GetPenColour() const { return m_penColour.Get(); }
    void SetPenStyle(int style)
    {
        m_penStyle = style;
        m_actualPenObject = nullptr;
    }
    int GetPenStyle() const { return m_penStyle; }

    void GetSize(double* w, double* h) const
    {
        *w = m_width;
        *h = m_height;
    }
    void GetMinSize(double* w, double* h) const
    {
        *w = m_minWidth;
        *h = m_minHeight;
    }
    void GetPosition(double* x, double* y) const
    {
        *x = m_x;
        *y = m_y;
    }
    void GetProportion(double* x, double* y) const
    {
        *x = m_regionProportionX;
        *y = m_regionProportionY;
    }
    double GetX() const { return m_x; }
    double GetY() const { return m_y; }
    double GetWidth() const { return m_width; }
    double GetHeight() const { return m_height; }

    wxShapeTextLineList& GetFormattedText() { return m_formattedText; }
    const wxShapeTextLineList& GetFormattedText() const { return m_formattedText; }
    void ClearText()
    {
        m_formattedText.clear();
        m_linesOfText = false;
    }
    // Makes text the region's text and its lines those oglFormatText breaks
    // it into at width, measured on dc in its current font. Lines this made
    // before stay as they are while they cannot differ: for the same text,
    // and (unless the region is sized to its contents, which breaks only
    // where its text says) the same width and measuring context. New lines
    // take over the measured extents of old lines at their places with
    // their texts, so only changed lines are measured again.
    void FormatLines(wxDC& dc, const wxString& text, double width);

    // Makes colour the text colour in use; the colour name is left as it is.
    void SetColourObject(const wxColour& colour);
    // The colour in use: the colour object when set, else the database colour of
    // the name (black for an unknown name), remembered.
    wxColour GetActualColourObject();
    // Not owned.
    void SetPenObject(wxPen* pen) { m_actualPenObject = pen; }
    // The pen in use; null for an empty or "Invisible" pen colour. Not owned.
    wxPen* GetActualPen();

    // From now on each change of this region's size or offset, and each
    // assignment to it, is reported as a geometry change of shape, which
    // must own the region: a spatial index that read the region as a line's
    // label box asks this, so it re-reads that line alone. Not copied.
    void ReportExtentChangesTo(wxShape* shape) { m_reportTo = shape; }

private:
    void ReportExtentChange();

    wxString m_regionText;
    wxShapeTextLineList m_formattedText;
    wxFont* m_font;
    double m_minWidth;
    double m_minHeight;
    double m_width;
    double m_height;
    double m_x;
    double m_y;
    double m_regionProportionX;
    double m_regionProportionY;
    int m_formatMode;
    // Names and colour names are shared between regions: a line alone has six.
    AX_SharedString m_regionName;
    AX_SharedString m_textColour;
    wxColour m_colourObject;
    // Stands for the pointer to the colour in use: the value plus whether one is set.
    wxColour m_actualColourObject;
    bool m_actualColourSet;
    AX_SharedString m_penColour;
    int m_penStyle;
    wxPen* m_actualPenObject;
    // The owner told of extent changes; null until an index reads the region.
    wxShape* m_reportTo = nullptr;
    // Whether the lines are what FormatLines made of the region's text, at
    // m_brokenWidth in the context m_brokenIn.
    bool m_linesOfText = false;
    double m_brokenWidth = 0.0;
    wxTextMeasureKey m_brokenIn = 0;
};

// Sets every region text of the shape to "X" and clears its formatted lines,
// so a written file keeps no generated text.
void AX_ClearShapeTexts(wxShape& shape);
