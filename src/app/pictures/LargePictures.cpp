// The program's larger pictures (the start picture and the maker's logo), drawn by code at their own size.
#include "app/pictures/Pictures.h"

#include <wx/graphics.h>
#include <wx/image.h>

#include <functional>
#include <map>
#include <memory>

namespace
{

// kNight and kDeep are the two ends of the start picture's gradient, and kDeep also fills the
// logo's background.
const wxColour kNight(22, 38, 66);
const wxColour kDeep(32, 74, 135);
const wxColour kMarkInk(46, 52, 54);
// One fill per tile, indexed as in DrawMark: i % 2 picks the column and i / 2 the row, so 0 is
// top-left and 3 is bottom-right.
const wxColour kTiles[4] = {wxColour(252, 233, 79), wxColour(114, 159, 207), wxColour(138, 226, 52),
                            wxColour(239, 41, 41)};

// Four tiles joined by lines: a small class diagram that is also the mark.
void DrawMark(wxGraphicsContext& gc, double x, double y, double tile)
{
    // The gap is 0.45 of a tile, and step is the distance from one tile's corner to the next. For
    // example, tile 44 gives a gap of 19.8 and a step of 63.8.
    const double gap = tile * 0.45;
    gc.SetPen(gc.CreatePen(wxGraphicsPenInfo(*wxWHITE).Width(tile / 14)));
    const double step = tile + gap;
    // The three white connectors are drawn before the tiles, so the tiles cover their ends. They
    // link the left column, the top row and the right column, but not the two bottom tiles.
    gc.StrokeLine(x + tile / 2, y + tile, x + tile / 2, y + step);
    gc.StrokeLine(x + tile, y + tile / 2, x + step, y + tile / 2);
    gc.StrokeLine(x + step + tile / 2, y + tile, x + step + tile / 2, y + step);
    for (int i = 0; i < 4; ++i)
    {
        const double tx = x + (i % 2) * step, ty = y + (i / 2) * step;
        gc.SetPen(gc.CreatePen(wxGraphicsPenInfo(kMarkInk).Width(tile / 20)));
        gc.SetBrush(wxBrush(kTiles[i]));
        gc.DrawRoundedRectangle(tx, ty, tile, tile, tile / 8);
        // Two lines at a third and two thirds of each tile's height split it into three
        // compartments.
        gc.StrokeLine(tx, ty + tile * 0.33, tx + tile, ty + tile * 0.33);
        gc.StrokeLine(tx, ty + tile * 0.66, tx + tile, ty + tile * 0.66);
    }
}

void DrawStartPicture(wxGraphicsContext& gc, double w, double h)
{
    gc.SetPen(*wxTRANSPARENT_PEN);
    gc.SetBrush(gc.CreateLinearGradientBrush(0, 0, w, h, kNight, kDeep));
    gc.DrawRectangle(0, 0, w, h);
    // The mark starts at (36, 40) with 44-unit tiles, so its second row and column begin 63.8
    // units further on.
    DrawMark(gc, 36, 40, 44);
    gc.SetFont(wxFontInfo(30).Family(wxFONTFAMILY_SWISS).Bold(), *wxWHITE);
    gc.DrawText("Tessaron", 160, 60);
    gc.SetFont(wxFontInfo(11).Family(wxFONTFAMILY_SWISS), wxColour(200, 215, 235));
    gc.DrawText("UML diagrams, code and back", 162, 112);
}

void DrawMakerLogo(wxGraphicsContext& gc, double w, double h)
{
    gc.SetPen(*wxTRANSPARENT_PEN);
    gc.SetBrush(wxBrush(kDeep));
    gc.DrawRoundedRectangle(0, 0, w, h, 6);
    // Dividing by 1.45 makes step equal h − 16. With the logo's height of 56, the tile is about
    // 27.6 and the step is 40.
    DrawMark(gc, 8, 8, (h - 16) / 1.45);
    gc.SetFont(wxFontInfo(16).Family(wxFONTFAMILY_SWISS).Bold(), *wxWHITE);
    // The text starts h + 6 from the left edge, just right of a square as wide as the logo is
    // high.
    gc.DrawText("Tessaron", h + 6, h / 2 - 12);
}

struct LargePicture
{
    wxSize size;
    std::function<void(wxGraphicsContext&, double, double)> draw;
};

const std::map<wxString, LargePicture>& LargePictures()
{
    // A function-local static, built on the first call and then reused.
    static const std::map<wxString, LargePicture> pictures = {
        {"startbox", {wxSize(420, 280), DrawStartPicture}},
        {"makerlogo", {wxSize(200, 56), DrawMakerLogo}},
    };
    return pictures;
}

} // namespace

wxBitmap AX_LoadPicture(const wxString& name)
{
    const auto found = LargePictures().find(name);
    // An unknown name gives wxNullBitmap, not an empty picture.
    if (found == LargePictures().end())
        return wxNullBitmap;
    const wxSize size = found->second.size;
    wxImage image(size);
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(image));
    if (gc)
    {
        gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
        // The drawing gets the picture's own width and height, with no scaling.
        found->second.draw(*gc, size.x, size.y);
    }
    // The context is destroyed before the bitmap is made, because a context on a wxImage writes
    // its drawing into the image when it is destroyed.
    gc.reset();
    return wxBitmap(image);
}
