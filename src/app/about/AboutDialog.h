// AX_AboutDialog: the modal box with the maker's logo, the product and version, the notices and the program's icon.
#pragma once

#include "dialogs/base/Dialog.h"

// Holds no data: its transfers do nothing. Closes with OK, Enter or Escape.
class AX_AboutDialog : public AX_Dialog
{
    wxDECLARE_CLASS(AX_AboutDialog);

public:
    explicit AX_AboutDialog(wxWindow* parent);

    bool TransferDataToWindow() override { return true; }
    bool TransferDataFromWindow() override { return true; }

    // The product line: name, version and build.
    static wxString ProductLine();
};
