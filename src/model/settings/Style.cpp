// Pens and brushes of a drawing style.
#include "model/settings/Style.h"

#include <wx/brush.h>
#include <wx/gdicmn.h>
#include <wx/pen.h>

AX_Style::AX_Style() : fillColour(255, 255, 255), lineColour(0, 0, 0), textColour(0, 0, 0), font(nullptr) {}

AX_Style::AX_Style(const wxColour& fill, const wxColour& line, const wxColour& text, wxFont* textFont)
    : fillColour(fill), lineColour(line), textColour(text), font(textFont)
{}

wxPen* AX_Style::GetPen() const
{
    // A pen is only requested while the global pen list exists.
    wxPen* pen = wxThePenList ? wxThePenList->FindOrCreatePen(lineColour, 1, wxPENSTYLE_SOLID) : nullptr;
    // The stock pen is declared const; it is handed out as a plain pointer to match the return
    // type.
    if (!pen || !pen->IsOk())
        return const_cast<wxPen*>(wxBLACK_PEN);
    return pen;
}

wxBrush* AX_Style::GetBrush() const
{
    // A brush is only requested while the global brush list exists; otherwise the stock white
    // brush stands in.
    wxBrush* brush = wxTheBrushList ? wxTheBrushList->FindOrCreateBrush(fillColour, wxBRUSHSTYLE_SOLID) : nullptr;
    if (!brush || !brush->IsOk())
        return const_cast<wxBrush*>(wxWHITE_BRUSH);
    return brush;
}
