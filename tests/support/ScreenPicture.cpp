// Pictures of what the X server shows.
#include "support/ScreenPicture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>

namespace
{
struct DisplayCloser
{
    void operator()(Display* display) const { XCloseDisplay(display); }
};
struct ImageDestroyer
{
    void operator()(XImage* image) const { XDestroyImage(image); }
};

// Weighs red, green and blue as 299, 587 and 114 thousandths, so the shade runs from 0 to 255;
// white gives 255 and pure red (255, 0, 0) gives 76.
int Shade(const wxImage& image, int x, int y)
{
    return (image.GetRed(x, y) * 299 + image.GetGreen(x, y) * 587 + image.GetBlue(x, y) * 114) / 1000;
}
} // namespace

wxImage ScreenPicture(const wxRect& wanted)
{
    // The deleter closes the display on every return path below.
    const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    if (!display)
        return wxImage();
    // A part beyond the screen would end the program with an X error.
    const int screen = DefaultScreen(display.get());
    // The picture has the size of the cut rect, so a wanted rect lying partly off the screen
    // yields a smaller image whose origin is the cut rect's corner.
    const wxRect rect =
        wanted.Intersect(wxRect(0, 0, DisplayWidth(display.get(), screen), DisplayHeight(display.get(), screen)));
    if (rect.IsEmpty())
        return wxImage();
    const std::unique_ptr<XImage, ImageDestroyer> shot(XGetImage(
        display.get(), DefaultRootWindow(display.get()), rect.x, rect.y, rect.width, rect.height, AllPlanes, ZPixmap));
    if (!shot)
        return wxImage();
    wxImage image(rect.width, rect.height);
    for (int y = 0; y < rect.height; ++y)
    {
        for (int x = 0; x < rect.width; ++x)
        {
            const unsigned long pixel = XGetPixel(shot.get(), x, y);
            // Takes red, green and blue as eight bits each from bits 16–23, 8–15 and 0–7; pixel
            // 0x336699 becomes (0x33, 0x66, 0x99).
            image.SetRGB(x, y, (pixel >> 16) & 0xff, (pixel >> 8) & 0xff, pixel & 0xff);
        }
    }
    return image;
}

bool HoldsInk(const wxImage& picture, const wxRect& wanted)
{
    const wxRect area = wanted.Intersect(wxRect(0, 0, picture.GetWidth(), picture.GetHeight()));
    // Counts how many pixels of the area have each shade.
    std::map<int, int> shades;
    for (int y = area.GetTop(); y <= area.GetBottom(); ++y)
        for (int x = area.GetLeft(); x <= area.GetRight(); ++x)
            ++shades[Shade(picture, x, y)];
    // Empty when the area lies wholly outside the picture or the picture has no pixels.
    if (shades.empty())
        return false;
    // The background is the commonest shade; among equal counts max_element keeps the first, which
    // in map order is the darkest.
    const int background = std::max_element(shades.begin(), shades.end(), [](const auto& a, const auto& b) {
                               return a.second < b.second;
                           })->first;
    // On a background of 240, a pixel of shade 179 counts as ink (differs by 61) but 180 does not
    // (differs by 60).
    return std::any_of(shades.begin(), shades.end(),
                       [background](const auto& shade) { return std::abs(shade.first - background) > 60; });
}

void ClearDesktop()
{
    const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    if (!display)
        return;
    // XSync waits until the server has done the clearing before the display is closed.
    XClearWindow(display.get(), DefaultRootWindow(display.get()));
    XSync(display.get(), False);
}
