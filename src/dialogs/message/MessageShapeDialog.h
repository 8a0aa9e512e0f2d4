// AX_MessageShapeDialog: the message dialog on a message shape of a sequence diagram.
#pragma once

#include "dialogs/message/MessageDialog.h"

#include <memory>

class AX_MessageShape;

// Fills its record from the shape's label, documentation and call or send
// type, and writes the record back into the shape on OK only. The shape
// must outlive the dialog.
class AX_MessageShapeDialog : public AX_MessageDialog
{
    wxDECLARE_CLASS(AX_MessageShapeDialog);

public:
    AX_MessageShapeDialog(wxWindow* parent, AX_MessageShape& shape);
    ~AX_MessageShapeDialog() override;

    bool TransferDataFromWindow() override;

private:
    // The record is made before the dialog's pages, which fill from it.
    AX_MessageShapeDialog(wxWindow* parent, AX_MessageShape& shape, std::unique_ptr<AX_MessageRec> record);

    std::unique_ptr<AX_MessageRec> m_record;
    AX_MessageShape& m_shape;
};
