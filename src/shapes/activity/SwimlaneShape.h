// AX_SwimlaneShape: the grey vertical divider that runs down a whole activity diagram.
#pragma once

#include "shapelib/shape/Shape.h"

// A bar 6 wide whose centre stays at y 5000, so that it spans the diagram
// from 0 to 10000 (in output mode it is drawn down to the swimlane output
// height only). It carries no model element, takes no lines and cannot be
// resized: its one handle moves it sideways like a drag. Its clause adds
// "x", "y" and "readlast" 2 (read before the other shapes, drawn behind them).
class AX_SwimlaneShape : public wxShape
{
    wxDECLARE_DYNAMIC_CLASS(AX_SwimlaneShape);

public:
    static constexpr double kWidth = 6.0;
    static constexpr double kHeight = 10000.0;
    static constexpr double kCentreY = kHeight / 2.0;

    AX_SwimlaneShape();

    void OnDraw(wxDC& dc) override;
    void OnDrawContents(wxDC&) override {}
    // The whole height, whatever y, w and h ask for.
    void OnDrawOutline(wxDC& dc, double x, double y, double w, double h) override;
    // A move keeps the bar at its height.
    void OnMovePost(wxDC& dc, double x, double y, double oldX, double oldY, bool display = true) override;
    // The handle's drags are the shape's own drags.
    void OnSizingDragLeft(wxControlPoint* pt, bool draw, double x, double y, int keys = 0, int attachment = 0) override;
    void OnSizingBeginDragLeft(wxControlPoint* pt, double x, double y, int keys = 0, int attachment = 0) override;
    void OnSizingEndDragLeft(wxControlPoint* pt, double x, double y, int keys = 0, int attachment = 0) override;
    void MakeControlPoints() override;
    void ResetControlPoints() override;
    // Keeps 6 by 10000.
    void SetSize(double width, double height, bool recursive = true) override;
    void WriteAttributes(wxExpr* clause) override;
    void ReadAttributes(wxExpr* clause) override;
    void Copy(wxShape& copy) override;

protected:
    void DoGetBoundingBoxMin(double* width, double* height) override;
};
