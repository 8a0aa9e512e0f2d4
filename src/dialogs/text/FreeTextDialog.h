// AX_FreeTextDialog: the one-field dialog that edits the text of a constraint or a note.
#pragma once

#include "dialogs/base/Dialog.h"

class AX_FreeTextShape;
class AX_TextCtrl;

// One multi-line field (window name "textCtrl") with the shape's text, OK
// and Cancel; OK gives the shape the field's text (LF line ends). The shape
// belongs to the caller and must outlive the dialog.
class AX_FreeTextDialog : public AX_Dialog
{
    wxDECLARE_ABSTRACT_CLASS(AX_FreeTextDialog);

public:
    bool TransferDataFromWindow() override;
    AX_TextCtrl* GetTextCtrl() const { return m_text; }

protected:
    AX_FreeTextDialog(wxWindow* parent, const wxString& title, AX_FreeTextShape* shape);

private:
    AX_TextCtrl* m_text;
    AX_FreeTextShape* m_shape;
};
