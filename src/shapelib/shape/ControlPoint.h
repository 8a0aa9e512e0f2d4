// A selection handle: a small square on the canvas whose drags become sizing
// events of its owner shape.
#pragma once

#include "shapelib/basic/RectangleShape.h"

class wxCursor;

class wxControlPoint : public wxRectangleShape
{
    wxDECLARE_DYNAMIC_CLASS(wxControlPoint);

public:
    // owner is not owned; offsets are from the owner's centre.
    explicit wxControlPoint(wxShapeCanvas* canvas = nullptr, wxShape* object = nullptr, double size = 0.0,
                            double the_xoffset = 0.0, double the_yoffset = 0.0, int the_type = 0);

    void OnDraw(wxDC& dc) override;
    void OnDrawContents(wxDC& dc) override;
    void OnErase(wxDC& dc) override;
    void OnDragLeft(bool draw, double x, double y, int keys = 0, int attachment = 0) override;
    void OnBeginDragLeft(double x, double y, int keys = 0, int attachment = 0) override;
    void OnEndDragLeft(double x, double y, int keys = 0, int attachment = 0) override;
    int GetNumberOfAttachments() const override { return 1; }
    bool GetAttachmentPosition(int attachment, double* x, double* y, int nth = 0, int no_arcs = 1,
                               wxLineShape* line = nullptr) override;

    void SetEraseObject(bool er) { m_eraseObject = er; }

    int m_type;
    double m_xoffset;
    double m_yoffset;
    wxShape* m_shape;
    wxCursor* m_oldCursor;
    bool m_eraseObject;
};
