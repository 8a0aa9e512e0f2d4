// The library-wide cursor, pens, brush and font.
#include "shapelib/shape/OglStock.h"

#include "shapelib/shape/OglFonts.h"

#include <wx/brush.h>
#include <wx/cursor.h>
#include <wx/font.h>
#include <wx/pen.h>

wxCursor* g_oglBullseyeCursor = nullptr;
wxFont* g_oglNormalFont = nullptr;
wxPen* g_oglBlackPen = nullptr;
wxPen* g_oglWhiteBackgroundPen = nullptr;
wxPen* g_oglTransparentPen = nullptr;
wxBrush* g_oglWhiteBackgroundBrush = nullptr;
wxPen* g_oglBlackForegroundPen = nullptr;

namespace
{

// Deleting and nulling together lets a later oglCreateStockObjects see null and make a fresh
// object.
template <class T>
void FreeGlobal(T*& object)
{
    delete object;
    object = nullptr;
}

} // namespace

void oglCreateStockObjects()
{
    // Each object is made only while its pointer is null, so repeated calls create nothing new and
    // a call after oglFreeStockObjects recreates them all.
    if (!g_oglBullseyeCursor)
        g_oglBullseyeCursor = new wxCursor(wxCURSOR_BULLSEYE);
    if (!g_oglNormalFont)
        g_oglNormalFont = oglFindOrCreateFont(oglFontNumbers());
    if (!g_oglBlackPen)
        g_oglBlackPen = new wxPen(*wxBLACK, 1, wxPENSTYLE_SOLID);
    if (!g_oglWhiteBackgroundPen)
        g_oglWhiteBackgroundPen = new wxPen(*wxWHITE, 1, wxPENSTYLE_SOLID);
    if (!g_oglTransparentPen)
        g_oglTransparentPen = new wxPen(*wxWHITE, 1, wxPENSTYLE_TRANSPARENT);
    if (!g_oglWhiteBackgroundBrush)
        g_oglWhiteBackgroundBrush = new wxBrush(*wxWHITE, wxBRUSHSTYLE_SOLID);
    if (!g_oglBlackForegroundPen)
        g_oglBlackForegroundPen = new wxPen(*wxBLACK, 1, wxPENSTYLE_SOLID);
}

void oglFreeStockObjects()
{
    FreeGlobal(g_oglBullseyeCursor);
    g_oglNormalFont = nullptr; // owned by the font cache
    FreeGlobal(g_oglBlackPen);
    FreeGlobal(g_oglWhiteBackgroundPen);
    FreeGlobal(g_oglTransparentPen);
    FreeGlobal(g_oglWhiteBackgroundBrush);
    FreeGlobal(g_oglBlackForegroundPen);
}
