// AX_FreeTextShape: what the text box and the note share, a rectangle that shows one free text.
#pragma once

#include "shapelib/basic/RectangleShape.h"

#include "model/settings/Style.h"

#include <functional>

// One text region "0" with format mode 0 whose text is the shape's text, a
// size that follows the text (FitToText, per subclass) and a class-wide style.
// The text belongs to no model element and is kept in the diagram file only.
class AX_FreeTextShape : public wxRectangleShape
{
public:
    // Stores the text; nothing is reformatted until UpdateTexts.
    void SetText(const wxString& text) { m_text = text; }
    const wxString& GetText() const { return m_text; }

    // Pen, brush and the region's font, text colour and pen from the style
    // (a null font stands for the shape library's normal font).
    virtual void ApplyStyle(const AX_Style& style);
    // Fits the shape around its formatted text; nothing on no canvas.
    virtual void FitToText() = 0;

    void OnDrawContents(wxDC& dc) override;
    void Select(bool select = true, wxDC* dc = nullptr) override;
    // The new size, then FitToText (so a resize by the handles ends there too).
    void SetSize(double width, double height, bool recursive = true) override;
    void UpdateTexts(wxDC& dc) override;
    // Its size follows its own text only.
    bool CanLayOutLazily() const override { return true; }
    void Copy(wxShape& copy) override;

protected:
    AX_FreeTextShape();
    // The rest of construction, common to both kinds: one region, the size,
    // the style applied before and after, no attachment points, no centre resize.
    void Init(const AX_Style& style, double width, double height);

    // Writes the region texts as "X", the rectangle's keys and the text under
    // key (on a canvas the shape keeps its texts); the caller adds its own keys.
    void WriteTextAttributes(wxExpr& clause, const char* key);
    // The rectangle's keys, the text under key and a new event handler.
    void ReadTextAttributes(wxExpr& clause, const char* key);

    // Sets the size (attachment size, width and height) without fitting.
    void ResizeTo(double width, double height);
    // The extent of the region's formatted lines on dc ((0, 0) without lines),
    // or false when the shape has no region.
    bool MeasureText(wxDC& dc, double* width, double* height);
    // Margins of the text box in OnDrawContents: width - 2 x marginX and
    // height - 2 x marginY.
    double m_marginX = 1.0;
    double m_marginY = 0.0;

private:
    wxString m_text;
};
