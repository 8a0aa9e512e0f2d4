// AX_NodeElementShape: the steps that the node shapes of elements share beyond the element's own.
#pragma once

#include "shapes/element/ElementShape.h"

#include <functional>

// The package, component, state and actor lay out and draw their texts as
// the element does, with a few differences each; the icon shapes create their
// label when first drawn. The class is no registered class: each subclass
// registers with the element as its base.
class AX_NodeElementShape : public AX_ElementShape
{
protected:
    using AX_ElementShape::AX_ElementShape;

    // In icon mode without a label yet (a new or just loaded shape): creates
    // the label and places it.
    void EnsureLabelForDrawing(wxDC& dc);
    // When the stereotype icons draw a figure for kind and the stereotype in
    // icon mode: draws it into the shape's box and answers true.
    bool DrawIconFigure(wxDC& dc, const wxString& kind);
    // The figure in icon mode (its label made on the first drawing), else the element's box.
    void DrawFigureOrBox(wxDC& dc, const wxString& kind);
    // Where a line meets the figure in icon mode, else the element's box.
    bool GetFigureOrBoxPoint(const wxString& kind, double x1, double y1, double x2, double y2, double* x3, double* y3);

    // How the regions are drawn one below the other.
    struct RegionStack
    {
        double top = 0.0;     // where the first region starts
        double centreX = 0.0; // centre of the text boxes
        // The centre of one region's text box instead, when given.
        std::function<double(int index)> centreXOf;
        double lineLeft = 0.0; // extent of the compartment lines
        double lineRight = 0.0;
        bool regionPens = false; // lines with the region's pen, not the shape's
        // Which regions are drawn and take room; all when empty.
        std::function<bool(int index)> takesRoom;
        // Whether a compartment line follows region index (its unclipped bottom given).
        std::function<bool(int index, double unclipped)> lineBelow;
    };

    // The element's contents preparation and a transparent text background.
    void PrepareTextsDC(wxDC& dc);
    // Draws the regions from stack.top down to the shape's bottom.
    void DrawRegionStack(wxDC& dc, const RegionStack& stack);
    // The element's compartment-line rule below region index: from the
    // tagged values on, above the bottom, not after the last region, after
    // the operations only before shown extras, and only with a shown compartment.
    bool CompartmentLineBelow(int index, double unclipped) const;

    // The element's layout of the texts inside the box, without shrinking,
    // parameter box or restoring the top-left corner. extraWidth(w) is added
    // to each region's first-pass width; extraHeight to the running height at
    // the end of the first pass.
    void LayoutInBox(wxDC& dc, const std::function<double(double width)>& extraWidth, double extraHeight);
    // The extent of a visible region plus margin in width (and the extra
    // height from the tagged values on); 0 x 0 for an invisible region.
    void MeasureInBox(wxDC& dc, int index, double margin, double* width, double* height);
};
