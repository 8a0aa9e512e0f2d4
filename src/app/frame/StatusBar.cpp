// The main frame's status bar and its four fields.
#include "app/frame/StatusBar.h"

#include "app/frame/LayOutNow.h"

#include <wx/toplevel.h>

#include <algorithm>

// GTK's font is wider than the one the field widths were chosen for: the
// position field grows to hold "0000:0000" in full.
AX_StatusBar::AX_StatusBar(wxWindow* parent, wxWindowID id) : wxStatusBar(parent, id, wxSTB_DEFAULT_STYLE, wxString())
{
    const int position = std::max(62, GetTextExtent("0000:0000").x + 16);
    const int widths[] = {-1, position, 136, 60};
    SetFieldsCount(WXSIZEOF(widths), widths);
}

void AX_StatusBar::DoUpdateStatusText(int number)
{
    AX_LayOutNow(wxGetTopLevelParent(this));
    wxStatusBar::DoUpdateStatusText(number);
}
