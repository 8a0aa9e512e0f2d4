// The label of a diagram's tab, made to shrink with an ellipsis.
#include "app/child/TabLabel.h"

#include <wx/mdi.h>

#include <glib-object.h>
#include <pango/pango.h>

#include <algorithm>

// The one call of the toolkit's own that the library does not wrap (its
// headers are not needed for anything else).
extern "C" GtkWidget* gtk_notebook_get_tab_label(GtkNotebook* notebook, GtkWidget* child);

void AX_LetTabLabelShrink(wxMDIChildFrame& frame)
{
    wxMDIParentFrame* parent = frame.GetMDIParent();
    wxWindow* tabs = parent ? parent->GetClientWindow() : nullptr;
    if (!tabs || !tabs->GetHandle() || !frame.GetHandle())
        return;
    GtkWidget* label = gtk_notebook_get_tab_label(reinterpret_cast<GtkNotebook*>(tabs->GetHandle()), frame.GetHandle());
    if (!label)
        return;
    // A tab that the area makes as narrow as it can still shows the file's
    // name (up to a length that a narrow area has room for).
    const wxString title = frame.GetTitle();
    const int nameLength = static_cast<int>(title.length() - title.find_last_of('/'));
    g_object_set(label, "ellipsize", PANGO_ELLIPSIZE_START, "width-chars", std::min(nameLength, 24), nullptr);
}
