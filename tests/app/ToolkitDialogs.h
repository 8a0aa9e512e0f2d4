// The toolkit's own windows (message boxes, the print dialog) found on the screen and answered through GTK's calls.
#pragma once

#include <glib-object.h>
#include <wx/gdicmn.h>

// GTK's own calls (its headers are not needed for anything else; the
// toolkit brings its libraries).
typedef struct _GtkWidget GtkWidget;
extern "C"
{
    GList* gtk_window_list_toplevels();
    gboolean gtk_widget_get_mapped(GtkWidget* widget);
    GType gtk_message_dialog_get_type();
}

// The toolkit's dialog of the type named on the screen (the last one mapped);
// null when none is.
GtkWidget* ShownToolkitDialog(GType type);
// Where a toolkit window lies on the screen with its window manager's frame.
wxRect ScreenRectOf(GtkWidget* window);
// The toolkit's response of a Yes button.
constexpr int kToolkitYes = -8;
// Answers a toolkit dialog as its button of that response would.
void AnswerToolkitDialog(GtkWidget* dialog, int response);
