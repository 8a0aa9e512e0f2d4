// A rectangle whose text regions are stacked as horizontal bands, with a
// handle on each boundary between bands.
#pragma once

#include "shapelib/basic/RectangleShape.h"
#include "shapelib/shape/ControlPoint.h"

#include <vector>

// The handle on the bottom boundary of band regionId; dragging it moves that
// boundary between the band and the next one.
class wxDividedShapeControlPoint : public wxControlPoint
{
    wxDECLARE_DYNAMIC_CLASS(wxDividedShapeControlPoint);

public:
    explicit wxDividedShapeControlPoint(wxShapeCanvas* canvas = nullptr, wxShape* object = nullptr, int region = 0,
                                        double size = 0.0, double the_xoffset = 0.0, double the_yoffset = 0.0,
                                        int the_type = 0);

    void OnDragLeft(bool draw, double x, double y, int keys = 0, int attachment = 0) override;
    void OnBeginDragLeft(double x, double y, int keys = 0, int attachment = 0) override;
    // Nothing changes when y is not strictly inside the band and the next one.
    void OnEndDragLeft(double x, double y, int keys = 0, int attachment = 0) override;

    int regionId;

private:
    void ShowBoundary(double y);
};

// The bands are the text regions in order; a band's height is its region's y
// proportion of the shape's height, where a proportion of 0 or less means an
// equal share (1 / number of bands).
class wxDividedShape : public wxRectangleShape
{
    wxDECLARE_DYNAMIC_CLASS(wxDividedShape);

public:
    // Starts without regions; add the bands with AddRegion.
    explicit wxDividedShape(double w = 0.0, double h = 0.0);

    void OnDrawContents(wxDC& dc) override;
    void OnRightClick(double x, double y, int keys = 0, int attachment = 0) override;
    void MakeControlPoints() override;
    void ResetControlPoints() override;
    void MakeMandatoryControlPoints() override;
    void ResetMandatoryControlPoints() override;
    void SetSize(double w, double h, bool recursive = true) override;
    // Attachments: 0 top, 1..n the right ends of the bands, n + 1 bottom,
    // n + 2..2n + 1 the left ends from the last band up.
    bool GetAttachmentPosition(int attachment, double* x, double* y, int nth = 0, int no_arcs = 1,
                               wxLineShape* line = nullptr) override;
    int GetNumberOfAttachments() const override;

    // Gives each region its size and its position relative to the centre.
    void SetRegionSizes();
    void EditRegions();
    // Whether attachment names a band end, the top or the bottom; above
    // those, the answer of the custom attachment points.
    bool BandAttachmentIsValid(int attachment) const;

    // Where band i lies: its top, the unclamped end of its share and the
    // bottom after clamping to the shape's bottom, in canvas coordinates.
    struct Band
    {
        double top;
        double end;
        double bottom;
    };
    std::vector<Band> GetBands() const;

private:
    bool GetBandEndPosition(int band, bool right, double* x, double* y, int nth, int count, wxLineShape* line);
    double SpreadAlong(double low, double high, int nth, int count, bool alongX, wxLineShape* line);
};
