// Small drawing helpers shared by the node shapes.
#pragma once

#include <wx/defs.h>

class wxBrush;
class wxDC;
class wxPen;

// pen on the dc, or the library's transparent pen when pen has no data or
// width 0; then brush. Nothing for a null pen or brush.
void AX_SetOutlineTools(wxDC& dc, const wxPen* pen, const wxBrush* brush);
