// AX_MessageShapeDialog: copies a message shape into the message record and back.
#include "dialogs/message/MessageShapeDialog.h"

#include "dialogs/message/MessageRec.h"

#include "model/kinds/ElementKinds.h"
#include "shapes/sequence/MessageShape.h"

wxIMPLEMENT_CLASS(AX_MessageShapeDialog, AX_MessageDialog);

namespace
{
// The shape's synch type is narrowed to int8_t for the record, and widened back to uint8_t when
// written into the shape.
std::unique_ptr<AX_MessageRec> RecordOf(const AX_MessageShape& shape)
{
    return std::make_unique<AX_MessageRec>(
        AX_MessageRec{shape.GetLineName(), shape.GetDocumentation(), static_cast<int8_t>(shape.GetSynchType())});
}
} // namespace

// Delegating lets the record exist before the AX_MessageDialog base takes a reference to it; a
// plain member would be built only after the base.
AX_MessageShapeDialog::AX_MessageShapeDialog(wxWindow* parent, AX_MessageShape& shape)
    : AX_MessageShapeDialog(parent, shape, RecordOf(shape))
{}

AX_MessageShapeDialog::AX_MessageShapeDialog(wxWindow* parent, AX_MessageShape& shape,
                                             std::unique_ptr<AX_MessageRec> record)
    : AX_MessageDialog(parent, *record), m_record(std::move(record)), m_shape(shape)
{}

AX_MessageShapeDialog::~AX_MessageShapeDialog() = default;

bool AX_MessageShapeDialog::TransferDataFromWindow()
{
    // If the base transfer fails, the shape is left exactly as it was.
    if (!AX_MessageDialog::TransferDataFromWindow())
        return false;
    m_shape.SetLineName(m_record->name);
    m_shape.SetDocumentation(m_record->documentation);
    const auto type = static_cast<uint8_t>(m_record->type);
    // An unchanged type needs no new arrowhead, so only the label and documentation are written.
    if (type == m_shape.GetSynchType())
        return true;
    m_shape.SetSynchType(type);
    // The arrowhead follows the type (a return message keeps its own).
    if (m_shape.GetRelationKind() == AX_RelationMessage)
        m_shape.SetMessage();
    else if (m_shape.GetRelationKind() == AX_RelationMessageToSelf)
        m_shape.SetMessageToSelf();
    return true;
}
