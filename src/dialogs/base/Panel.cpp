// AX_Panel: construction of a notebook page.
#include "dialogs/base/Panel.h"

wxIMPLEMENT_ABSTRACT_CLASS(AX_Panel, wxPanel);

AX_Panel::AX_Panel(wxWindow* notebook)
    : wxPanel(notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxTAB_TRAVERSAL, "panel")
{}
