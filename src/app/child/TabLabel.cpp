// The label of a diagram's tab, made to shrink with an ellipsis.
#include "app/child/TabLabel.h"

#include <wx/mdi.h>

#include <glib-object.h>
#include <pango/pango.h>

#include <algorithm>

// The one call of the toolkit's own that the library does not wrap (its
// headers are not needed for anything else).
extern "C" GtkWidget* gtk_notebook_get_tab_label(GtkNotebook* notebook, GtkWidget* child);

namespace
{
// Characters a tab's label shows at most.
constexpr int kMostCharacters = 32;
} // namespace

void AX_LetTabLabelShrink(wxMDIChildFrame& frame)
{
    wxMDIParentFrame* parent = frame.GetMDIParent();
    wxWindow* tabs = parent ? parent->GetClientWindow() : nullptr;
    if (!tabs || !tabs->GetHandle() || !frame.GetHandle())
        return;
    GtkWidget* label = gtk_notebook_get_tab_label(reinterpret_cast<GtkNotebook*>(tabs->GetHandle()), frame.GetHandle());
    if (!label)
        return;
    // The tab area gives every tab its label's least width, which the label
    // takes from "width-chars": a short title shows whole (two characters to
    // spare for the font's widths), a longer one its last characters, as
    // many as the narrowest tab area has room for beside its scroll arrows.
    const int titleLength = static_cast<int>(frame.GetTitle().length());
    g_object_set(label, "ellipsize", PANGO_ELLIPSIZE_START, "width-chars", std::min(titleLength + 2, kMostCharacters),
                 nullptr);
}
