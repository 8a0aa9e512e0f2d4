// A polygon of any number of vertices, kept relative to the shape's centre.
#pragma once

#include "shapelib/shape/Shape.h"

#include <vector>

class wxPolygonShape : public wxShape
{
    wxDECLARE_DYNAMIC_CLASS(wxPolygonShape);

public:
    wxPolygonShape();
    ~wxPolygonShape() override;

    // The points become both the vertices and the base vertices.
    virtual void Create(const std::vector<wxRealPoint>& points);
    virtual void ClearPoints();
    virtual void AddPolygonPoint(int pos = 0);
    virtual void DeletePolygonPoint(int pos = 0);
    virtual void CalculatePolygonCentre();

    void CalculateBoundingBox();
    void UpdateOriginalPoints();

    void OnDraw(wxDC& dc) override;
    void OnDrawOutline(wxDC& dc, double x, double y, double w, double h) override;
    bool GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3, double* y3) override;
    void SetSize(double x, double y, bool recursive = true) override;
    int GetNumberOfAttachments() const override;
    bool GetAttachmentPosition(int attachment, double* x, double* y, int nth = 0, int no_arcs = 1,
                               wxLineShape* line = nullptr) override;
    bool AttachmentIsValid(int attachment) const override;
    void Rotate(double x, double y, double theta) override;
    void MakeControlPoints() override;
    void ResetControlPoints() override;
    void OnSizingDragLeft(wxControlPoint* pt, bool draw, double x, double y, int keys = 0, int attachment = 0) override;
    void OnSizingBeginDragLeft(wxControlPoint* pt, double x, double y, int keys = 0, int attachment = 0) override;
    void OnSizingEndDragLeft(wxControlPoint* pt, double x, double y, int keys = 0, int attachment = 0) override;
    void WriteAttributes(wxExpr* clause) override;
    void ReadAttributes(wxExpr* clause) override;
    void Copy(wxShape& copy) override;

    // Handing out the vertices for writing reports a change of extent.
    std::vector<wxRealPoint>& GetPoints()
    {
        NoteGeometryChange();
        return m_points;
    }
    std::vector<wxRealPoint>& GetOriginalPoints() { return m_originalPoints; }
    double GetOriginalWidth() const { return m_originalWidth; }
    double GetOriginalHeight() const { return m_originalHeight; }

protected:
    void DoGetBoundingBoxMin(double* w, double* h) override;
    bool DoHitTest(double x, double y, int* attachment, double* distance) override;
    // Remakes the handles after the vertex list changed (they point into it).
    void RemakeHandles();
    // Whether the segment from (x, y) in the direction (dx, dy) crosses the outline.
    bool CrossesOutline(double x1, double y1, double x2, double y2) const;

    std::vector<wxRealPoint> m_points;
    std::vector<wxRealPoint> m_originalPoints;
    double m_boundWidth;
    double m_boundHeight;
    double m_originalWidth;
    double m_originalHeight;
};
