// AX_StereotypeIcon: the figures of icon kinds and stereotypes (actor, use case, class icons).
#pragma once

#include <wx/string.h>

class wxBrush;
class wxDC;
class wxPen;

// Which kinds and stereotypes have a figure comes from the model
// (AX_ExtensionHandler::GetIconFigure); this draws the figures and finds their outlines.
class AX_StereotypeIcon
{
public:
    // The default size (diagram units) of a class icon; 0 x 0 for anything else.
    static void GetIconSize(const wxString& kind, const wxString& stereotype, double& width, double& height);
    // Draws the actor figure, the use-case ellipse or a class icon of the given
    // size centred on (x, y), with the shape's pen and brush when they are not
    // null. False, with nothing drawn, for any other kind or stereotype.
    static bool DrawIcon(wxDC& dc, double x, double y, const wxPen* pen, const wxBrush* brush, const wxString& kind,
                         const wxString& stereotype, double width, double height);
    // Where a line from the far point (x2, y2) aimed at (x1, y1) meets the
    // outline of the figure of the given size centred on (centreX, centreY).
    // False for kinds without a figure.
    static bool GetIconPerimeterPoint(const wxString& kind, const wxString& stereotype, double width, double height,
                                      double centreX, double centreY, double x1, double y1, double x2, double y2,
                                      double& x, double& y);
};
