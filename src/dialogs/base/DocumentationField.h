// The documentation field of the property pages: one multi-line text field of one size and name on every page.
#pragma once

class AX_TextCtrl;
class wxWindow;

// A new documentation field on page (owned by it): multi-line, 250 pixels
// high and width wide, named "textDocum".
AX_TextCtrl* AX_NewDocumentationField(wxWindow* page, int width = 300);
