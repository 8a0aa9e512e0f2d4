// The main frame's status bar and its four fields.
#include "app/frame/StatusBar.h"

AX_StatusBar::AX_StatusBar(wxWindow* parent, wxWindowID id) : wxStatusBar(parent, id, wxSTB_DEFAULT_STYLE, wxString())
{
    const int widths[] = {-1, 62, 136, 60};
    SetFieldsCount(WXSIZEOF(widths), widths);
}
