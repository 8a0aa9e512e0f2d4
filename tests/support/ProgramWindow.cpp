// Where another program's top-level window lies on the screen, read from the X server.
#include "support/ProgramWindow.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <memory>
#include <vector>

namespace
{
// Lets the unique_ptr in FindProgramWindow close the connection on every return path.
struct DisplayCloser
{
    void operator()(Display* display) const { XCloseDisplay(display); }
};

// A window of another program may go while it is read: its errors are
// ignored (the default handler would end the test program).
int IgnoreError(Display*, XErrorEvent*)
{
    return 0;
}

// The 32-bit values of a window's property of the type given; empty when it has none.
std::vector<unsigned long> Values(Display* display, Window window, const char* name, Atom type)
{
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> values;
    // The length is counted in 32-bit units, so at most 4096 items are read; a property of another
    // width fails the format check and gives an empty vector.
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 4096, False, type, &actualType,
                           &format, &count, &after, &data) == Success &&
        data && format == 32)
    {
        // Xlib hands 32-bit items over as longs.
        const auto* items = reinterpret_cast<const unsigned long*>(data);
        values.assign(items, items + count);
    }
    if (data)
        XFree(data);
    return values;
}

std::string Utf8Property(Display* display, Window window, const char* name)
{
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string text;
    // 1024 units of 32 bits: at most 4096 bytes of text are read, and longer text comes back cut
    // short.
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024, False,
                           XInternAtom(display, "UTF8_STRING", False), &actualType, &format, &count, &after,
                           &data) == Success &&
        data && format == 8)
        text.assign(reinterpret_cast<const char*>(data), count);
    if (data)
        XFree(data);
    return text;
}

std::optional<ProgramWindow> Describe(Display* display, Window root, Window window)
{
    Window parentRoot = 0, child = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    // XGetGeometry gives the position relative to the parent, which may be a window manager's
    // frame; translating the origin to the root gives screen coordinates. Either call fails when
    // the window has gone, and then nothing is found.
    if (!XGetGeometry(display, window, &parentRoot, &x, &y, &width, &height, &border, &depth) ||
        !XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child))
        return std::nullopt;
    ProgramWindow found;
    found.own = wxRect(x, y, static_cast<int>(width), static_cast<int>(height));
    // Left, right, top and bottom.
    const std::vector<unsigned long> frame = Values(display, window, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    found.framed = found.own;
    if (frame.size() == 4)
    {
        const auto left = static_cast<int>(frame[0]), right = static_cast<int>(frame[1]);
        const auto top = static_cast<int>(frame[2]), bottom = static_cast<int>(frame[3]);
        // With the window at (100, 50), 400x300 and extents left 2, right 2, top 30, bottom 2, the
        // framed rectangle is (98, 20), 404x332.
        found.framed = wxRect(x - left, y - top, found.own.width + left + right, found.own.height + top + bottom);
    }
    // Active only when the root's property holds exactly this one window.
    found.active = Values(display, root, "_NET_ACTIVE_WINDOW", XA_WINDOW) == std::vector<unsigned long>{window};
    return found;
}
} // namespace

std::optional<ProgramWindow> FindProgramWindow(pid_t pid, const std::string& title)
{
    const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    if (!display)
        return std::nullopt;
    // The handler is the process's own: it stays in place only for this function's calls to the
    // server.
    const auto previous = XSetErrorHandler(IgnoreError);
    const Window root = DefaultRootWindow(display.get());
    std::optional<ProgramWindow> found;
    // The window manager's list of client windows: the first one whose single pid and exact title
    // match is taken.
    for (const unsigned long window : Values(display.get(), root, "_NET_CLIENT_LIST", XA_WINDOW))
    {
        const std::vector<unsigned long> owner = Values(display.get(), window, "_NET_WM_PID", XA_CARDINAL);
        if (owner.size() == 1 && owner[0] == static_cast<unsigned long>(pid) &&
            Utf8Property(display.get(), window, "_NET_WM_NAME") == title)
        {
            found = Describe(display.get(), root, window);
            break;
        }
    }
    // Waits for every request to be answered, so that late errors still reach IgnoreError before
    // the previous handler is back.
    XSync(display.get(), False);
    XSetErrorHandler(previous);
    return found;
}
