// The toolkit's own windows (message boxes, the print dialog) found on the screen and answered through GTK's calls.
#include "ToolkitDialogs.h"

namespace
{
// The four ints GDK fills for a frame's extents, in this order.
struct ToolkitRectangle
{
    int x, y, width, height;
};
} // namespace

// The GDK window is passed as void*, so no GTK or GDK header is needed for these three calls.
extern "C"
{
    void* gtk_widget_get_window(GtkWidget* widget);
    void gdk_window_get_frame_extents(void* window, ToolkitRectangle* rect);
    void gtk_dialog_response(GtkWidget* dialog, gint response);
}

GtkWidget* ShownToolkitDialog(GType type)
{
    GtkWidget* shown = nullptr;
    GList* windows = gtk_window_list_toplevels();
    // All top-level windows are walked and the last mapped one of the type is kept; a zero type
    // matches none.
    for (GList* at = windows; at; at = at->next)
    {
        auto* window = static_cast<GtkWidget*>(at->data);
        if (type && G_TYPE_CHECK_INSTANCE_TYPE(window, type) && gtk_widget_get_mapped(window))
            shown = window;
    }
    // Only the list is freed; the windows stay GTK's.
    g_list_free(windows);
    return shown;
}

wxRect ScreenRectOf(GtkWidget* window)
{
    // A widget with no window yet gives an all-zero rectangle.
    ToolkitRectangle rect{0, 0, 0, 0};
    if (void* drawn = gtk_widget_get_window(window))
        gdk_window_get_frame_extents(drawn, &rect);
    return wxRect(rect.x, rect.y, rect.width, rect.height);
}

void AnswerToolkitDialog(GtkWidget* dialog, int response)
{
    gtk_dialog_response(dialog, response);
}
