// The shape event handler's line-drawing state, its copy and its attachment to a shape.
#include "shapes/handler/EvtHandler.h"

#include "shapelib/shape/Shape.h"

wxIMPLEMENT_DYNAMIC_CLASS(AX_EvtHandler, wxShapeEvtHandler);

AX_EvtHandler::AX_EvtHandler(wxShapeEvtHandler* previous, wxShape* shape) : wxShapeEvtHandler(previous, shape) {}

void AX_EvtHandler::SetLineMode(uint8_t kind)
{
    m_lineMode = true;
    m_relationKind = kind;
}

void AX_EvtHandler::ClearLineMode()
{
    m_lineMode = false;
    m_relationKind = 0;
}

void AX_EvtHandler::CopyData(wxShapeEvtHandler& copy)
{
    if (auto* target = dynamic_cast<AX_EvtHandler*>(&copy)) {
        target->m_lineMode = m_lineMode;
        target->m_relationKind = m_relationKind;
    }
}

void AX_AttachEvtHandler(wxShape& shape)
{
    wxShapeEvtHandler* old = shape.GetEventHandler();
    shape.SetEventHandler(new AX_EvtHandler(&shape, &shape));
    if (old && old != &shape)
        old->OnDelete();
}
