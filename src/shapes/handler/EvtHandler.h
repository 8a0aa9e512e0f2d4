// AX_EvtHandler: the event handler in front of every placed shape and palette prototype.
#pragma once

#include "shapelib/shape/ShapeEvtHandler.h"

#include <wx/gdicmn.h>

#include <cstdint>
#include <vector>

// Its previous handler and its shape are both the shape it serves. For now it
// holds the state of line drawing and passes every event on to the shape; the
// mouse behaviour of the diagram editor builds on it.
class AX_EvtHandler : public wxShapeEvtHandler
{
    wxDECLARE_DYNAMIC_CLASS(AX_EvtHandler);

public:
    // The class factory's handler has no shape (the library's handler copy links it).
    explicit AX_EvtHandler(wxShapeEvtHandler* previous = nullptr, wxShape* shape = nullptr);

    // A new line of the relation kind (AX_RelationKind) is being drawn.
    void SetLineMode(uint8_t kind);
    void ClearLineMode();
    bool IsLineMode() const { return m_lineMode; }
    uint8_t GetRelationKind() const { return m_relationKind; }

    // The copy gets the line mode and the relation kind (not the points).
    void CopyData(wxShapeEvtHandler& copy) override;

protected:
    std::vector<wxRealPoint> m_points; // collected while a line is drawn
    bool m_lineMode = false;
    uint8_t m_relationKind = 0;
};

// Gives shape a new AX_EvtHandler in front of it, deleting the separate
// handler it had (a shape read from a file or made as a palette prototype).
void AX_AttachEvtHandler(wxShape& shape);
