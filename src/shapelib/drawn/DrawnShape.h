// A rectangle shape whose look is a recorded drawing, with one drawing per quarter turn.
#pragma once

#include "shapelib/basic/RectangleShape.h"
#include "shapelib/drawn/PseudoMetaFile.h"

#include <functional>

// The recording operations go to the drawing of the current rotation. Note that
// SetPen, SetBrush, SetFont and SetTextColour here record into the drawing; the
// shape's own pen and brush are set through wxShape.
class wxDrawnShape : public wxRectangleShape
{
    wxDECLARE_DYNAMIC_CLASS(wxDrawnShape);

public:
    wxDrawnShape();

    void OnDraw(wxDC& dc) override;
    void OnDrawOutline(wxDC& dc, double x, double y, double w, double h) override;
    bool GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3, double* y3) override;
    void CalculateSize() override;
    void SetSize(double w, double h, bool recursive = true) override;
    void WriteAttributes(wxExpr* clause) override;
    void ReadAttributes(wxExpr* clause) override;
    void Copy(wxShape& copy) override;
    // Chooses the drawing for theta (radians); only drawing 0 is turned.
    void Rotate(double x, double y, double theta) override;

    virtual void DrawLine(const wxPoint& pt1, const wxPoint& pt2);
    virtual void DrawRectangle(const wxRect& rect);
    virtual void DrawRoundedRectangle(const wxRect& rect, double radius);
    virtual void DrawArc(const wxPoint& centrePt, const wxPoint& startPt, const wxPoint& endPt);
    virtual void DrawEllipticArc(const wxRect& rect, double startAngle, double endAngle);
    virtual void DrawEllipse(const wxRect& rect);
    virtual void DrawPoint(const wxPoint& pt);
    virtual void DrawText(const wxString& text, const wxPoint& pt);
    virtual void DrawLines(int n, const wxPoint pts[]);
    // With oglMETAFLAGS_ATTACHMENTS the polygon's points become the attachment points.
    virtual void DrawPolygon(int n, const wxPoint pts[], int flags = 0);
    virtual void DrawSpline(int n, const wxPoint pts[]);
    virtual void SetClippingRect(const wxRect& rect);
    virtual void DestroyClippingRect();
    virtual void SetPen(wxPen* pen, bool isOutline = false);
    virtual void SetBrush(wxBrush* brush, bool isFill = false);
    virtual void SetFont(wxFont* font);
    virtual void SetTextColour(const wxColour& colour);
    virtual void SetBackgroundColour(const wxColour& colour);
    virtual void SetBackgroundMode(int mode);

    // Scales (translates) every drawing that has operations; the shape takes the
    // size of each in turn.
    void Scale(double sx, double sy);
    void Translate(double x, double y);
    // Fills drawing 0 from a Windows metafile at the shape's width; false when the
    // file is missing or unreadable.
    bool LoadFromMetaFile(const wxString& filename);
    // The drawing index (0 to 3) for a rotation: the nearest quarter turn when
    // that drawing has operations, else 0.
    int DetermineMetaFile(double rotation) const;

    wxPseudoMetaFile& GetMetaFile(int which = 0) { return m_metafiles[which & 3]; }
    wxPseudoMetaFile& GetCurrentMetaFile() { return m_metafiles[m_currentAngle]; }
    int GetCurrentAngle() const { return m_currentAngle; }
    void SetSaveToFile(bool save) { m_saveToFile = save; }
    bool GetSaveToFile() const { return m_saveToFile; }

private:
    void TakeDrawingSize(const wxPseudoMetaFile& drawing);
    // Changes every drawing that has operations; the shape takes each one's size.
    void TransformDrawings(const std::function<void(wxPseudoMetaFile&)>& change);

    wxPseudoMetaFile m_metafiles[4];
    int m_currentAngle = 0;
    bool m_saveToFile = true;
};
