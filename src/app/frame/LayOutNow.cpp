// Laying a shown window out at once, through the toolkit's own call.
#include "app/frame/LayOutNow.h"

#include <wx/window.h>

// The toolkit's own call that lays a window out at once (its headers are
// not needed for anything else).
typedef struct _GtkContainer GtkContainer;
extern "C" void gtk_container_check_resize(GtkContainer* container);

void AX_LayOutNow(wxWindow* window)
{
    if (window && window->GetHandle() && window->IsShownOnScreen())
        gtk_container_check_resize(reinterpret_cast<GtkContainer*>(window->GetHandle()));
}
