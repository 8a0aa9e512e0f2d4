// AX_FreeTextDialog: construction and the OK transfer.
#include "dialogs/text/FreeTextDialog.h"

#include "dialogs/base/TextCtrl.h"

#include "shapes/nodes/FreeTextShape.h"

// Registered as abstract because the constructor is protected; only the Note and Constraint
// dialogs create instances.
wxIMPLEMENT_ABSTRACT_CLASS(AX_FreeTextDialog, AX_Dialog);

// The field is built in the initializer list with the shape's current text, or with empty text
// when the shape is null. It must exist before FinishLayout receives it.
AX_FreeTextDialog::AX_FreeTextDialog(wxWindow* parent, const wxString& title, AX_FreeTextShape* shape)
    : AX_Dialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, kStyle | wxRESIZE_BORDER, "dialog"),
      m_text(new AX_TextCtrl(this, wxID_ANY, shape ? shape->GetText() : wxString(), wxDefaultPosition, wxSize(200, 200),
                             wxTE_MULTILINE, wxDefaultValidator, "textCtrl")),
      m_shape(shape)
{
    FinishLayout(wxSize(400, 400), m_text);
    // Focus goes to the field so that the user can type at once.
    m_text->SetFocus();
    // A new constraint's braces are selected, so that typing replaces them.
    if (m_text->GetValue() == "{}")
        m_text->SelectAll();
}

bool AX_FreeTextDialog::TransferDataFromWindow()
{
    // The base transfer runs first. If it fails, the shape keeps its old text and false is passed
    // back to the caller.
    if (!AX_Dialog::TransferDataFromWindow())
        return false;
    // With a null shape, OK still succeeds but nothing is written.
    if (m_shape)
        m_shape->SetText(m_text->GetValue());
    return true;
}
