// The pen, brush, colour and font values that both metafile formats store alike.
#include "diagram/export/MetafileStyles.h"

uint32_t AX_MetafilePenStyle(const wxPen& pen)
{
    // An invalid pen draws no line.
    if (!pen.IsOk())
        return U_PS_NULL;
    switch (pen.GetStyle())
    {
    case wxPENSTYLE_TRANSPARENT: return U_PS_NULL;
    case wxPENSTYLE_DOT: return U_PS_DOT;
    case wxPENSTYLE_LONG_DASH:
    // Both dash lengths become the one metafile dash; every style not listed is recorded as solid.
    case wxPENSTYLE_SHORT_DASH: return U_PS_DASH;
    case wxPENSTYLE_DOT_DASH: return U_PS_DASHDOT;
    default: return U_PS_SOLID;
    }
}

uint32_t AX_MetafilePenWidth(const wxPen& pen)
{
    // An invalid pen, or a width of 0 or 1, gives 1; a width of 3 stays 3.
    return pen.IsOk() && pen.GetWidth() > 1 ? static_cast<uint32_t>(pen.GetWidth()) : 1;
}

uint32_t AX_MetafileBrushStyle(const wxBrush& brush)
{
    return brush.IsOk() && !brush.IsTransparent() ? U_BS_SOLID : U_BS_NULL;
}

U_COLORREF AX_MetafileColour(const wxColour& colour)
{
    // An invalid colour is recorded as black.
    if (!colour.IsOk())
        return colorref3_set(0, 0, 0);
    return colorref3_set(colour.Red(), colour.Green(), colour.Blue());
}

int32_t AX_MetafileFontWeight(const wxFont& font)
{
    return font.IsOk() ? font.GetNumericWeight() : U_FW_NORMAL;
}

wxString AX_MetafileFaceName(const wxFont& font)
{
    // A face name set on the font wins. Otherwise the family chooses one, and an invalid font is
    // treated as Swiss, which gives Arial.
    if (font.IsOk() && !font.GetFaceName().empty())
        return font.GetFaceName();
    switch (font.IsOk() ? font.GetFamily() : wxFONTFAMILY_SWISS)
    {
    case wxFONTFAMILY_ROMAN: return "Times New Roman";
    case wxFONTFAMILY_MODERN:
    case wxFONTFAMILY_TELETYPE: return "Courier New";
    default: return "Arial";
    }
}
