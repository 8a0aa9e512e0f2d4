// The documentation field of the property pages.
#include "dialogs/base/DocumentationField.h"

#include "dialogs/base/TextCtrl.h"

AX_TextCtrl* AX_NewDocumentationField(wxWindow* page, int width)
{
    return new AX_TextCtrl(page, wxID_ANY, wxString(), wxDefaultPosition, wxSize(width, 250), wxTE_MULTILINE,
                           wxDefaultValidator, "textDocum");
}
