// AX_SystemBoundaryShape: the frame around a system's use cases, its name in a movable label.
#pragma once

#include "shapes/nodes/NodeElementShape.h"

// Element kind 3, always in icon mode, never sized to its texts. Only its
// frame lines take clicks, so the use cases inside stay reachable. The label
// starts inside the bottom-right corner; where the user drags it (with the
// control key) it stays relative to the frame until the diagram is reloaded.
class AX_SystemBoundaryShape : public AX_NodeElementShape
{
    wxDECLARE_DYNAMIC_CLASS(AX_SystemBoundaryShape);

public:
    // Distance from a frame line within which a click hits it.
    static constexpr double kHitTolerance = 4.0;

    AX_SystemBoundaryShape();

    int GetLabelLineLength() const override { return 80; }
    void OnDraw(wxDC& dc) override;
    // Nothing besides the label, which is drawn with the shape.
    void OnDrawContents(wxDC& dc) override;
    // Hits only near the frame lines; attachment and distance are 0.
    void PlaceIconLabel(wxDC& dc, double width, double height) override;
    void ReadAttributes(wxExpr* clause) override;
    void Copy(wxShape& copy) override;

    double GetLabelOffsetX() const { return m_labelOffsetX; }
    double GetLabelOffsetY() const { return m_labelOffsetY; }

protected:
    bool DoHitTest(double x, double y, int* attachment, double* distance) override;

private:
    bool m_labelPending = true;
    double m_labelOffsetX = 10.0;
    double m_labelOffsetY = 10.0;
    // Where the frame was when the label was last placed: a drawing at
    // another place (a move draws before it places the label) must not take
    // the label's old place for one the user chose.
    double m_placedX = 0.0;
    double m_placedY = 0.0;
};
