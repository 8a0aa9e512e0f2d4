// A recorded drawing: drawing operations relative to a centre, with the tools they select.
#pragma once

#include "shapelib/drawn/DrawOp.h"

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/object.h>
#include <wx/string.h>

#include <memory>
#include <vector>

class wxBrush;
class wxExpr;
class wxFont;
class wxGDIObject;
class wxPen;

// Flags of DrawPolygon: 1 makes the polygon the outline operation; 2 is for the drawn
// shape, which then places its attachment points on the polygon's points.
enum
{
    oglMETAFLAGS_OUTLINE = 1,
    oglMETAFLAGS_ATTACHMENTS = 2
};

class wxPseudoMetaFile : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(wxPseudoMetaFile);

public:
    wxPseudoMetaFile();
    wxPseudoMetaFile(const wxPseudoMetaFile& other);
    wxPseudoMetaFile& operator=(const wxPseudoMetaFile& other);
    ~wxPseudoMetaFile() override;

    // Recording: each appends one operation. Tools are not owned: they must come from
    // wx's shared pen and brush lists and the library's font cache (or otherwise
    // outlive this drawing), so a drawing must not outlive wxOGLCleanUp.
    virtual void DrawLine(const wxPoint& pt1, const wxPoint& pt2);
    virtual void DrawRectangle(const wxRect& rect);
    virtual void DrawRoundedRectangle(const wxRect& rect, double radius);
    virtual void DrawArc(const wxPoint& centrePt, const wxPoint& startPt, const wxPoint& endPt);
    // Angles in degrees, counter-clockwise.
    virtual void DrawEllipticArc(const wxRect& rect, double startAngle, double endAngle);
    virtual void DrawEllipse(const wxRect& rect);
    virtual void DrawPoint(const wxPoint& pt);
    virtual void DrawText(const wxString& text, const wxPoint& pt);
    virtual void DrawLines(int n, const wxPoint pts[]);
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

    // Destroys the operations and forgets the tools (the tools themselves stay).
    void Clear();
    // Replays the drawing with its centre at (xoffset, yoffset). The pen, brush, font,
    // text colours, background mode and clipping of dc are as before afterwards.
    void Draw(wxDC& dc, double xoffset, double yoffset);
    void Scale(double sx, double sy);
    void Translate(double x, double y);
    // Rotates to the absolute angle theta (radians) about (x, y); nothing when the
    // drawing already has that rotation.
    void Rotate(double x, double y, double theta);
    // The box of the figures' points; an empty drawing gives min 99999.9, max -99999.9.
    void GetBounds(double* minX, double* minY, double* maxX, double* maxY) const;
    // Sets the size from the bounds (a shape showing the drawing copies it from
    // GetWidth and GetHeight).
    void CalculateSize();
    // Scales to the size w by h; an axis whose current size is 0 is not scaled.
    void SetSize(double w, double h);
    // Makes copy an equal drawing (sharing the tools).
    void Copy(wxPseudoMetaFile& copy) const;

    // Saving into and reading from a diagram-file clause; which (0 to 3) numbers the keys.
    void WriteAttributes(wxExpr* clause, int whichAngle) const;
    void ReadAttributes(wxExpr* clause, int whichAngle);

    // Replaces the drawing with a Windows metafile scaled to width w (in/out: the
    // drawing keeps its natural size when the file has no bounds); h receives the
    // height. False when the file is missing or unreadable; the drawing is then unchanged.
    bool LoadFromMetaFile(const wxString& filename, double* w, double* h);

    bool IsValid() const { return !m_ops.empty(); }
    const std::vector<std::unique_ptr<wxDrawOp>>& GetOps() const { return m_ops; }
    void AddOp(std::unique_ptr<wxDrawOp> op) { m_ops.push_back(std::move(op)); }
    const std::vector<wxGDIObject*>& GetGDIObjects() const { return m_gdiObjects; }
    // Appends a tool (null for an empty entry) and answers its index.
    int AddGDIObject(wxGDIObject* tool);
    // The tool at index as a pen, brush or font; null when out of range, empty or of another kind.
    wxPen* GetPen(int index) const;
    wxBrush* GetBrush(int index) const;
    wxFont* GetFont(int index) const;
    const std::vector<int>& GetOutlineColours() const { return m_outlineColours; }
    const std::vector<int>& GetFillColours() const { return m_fillColours; }
    bool IsOutlineColour(int index) const;
    bool IsFillColour(int index) const;

    void SetRotateable(bool rot) { m_rotateable = rot; }
    bool GetRotateable() const { return m_rotateable; }
    void SetOutlineOp(int op) { m_outlineOp = op; }
    int GetOutlineOp() const { return m_outlineOp; }
    // The outline operation when it is a point-list operation; null otherwise.
    wxDrawOp* GetOutlineDrawOp() const;
    void SetOutlinePen(const wxPen* pen) { m_outlinePen = pen; }
    const wxPen* GetOutlinePen() const { return m_outlinePen; }
    void SetFillBrush(const wxBrush* brush) { m_fillBrush = brush; }
    const wxBrush* GetFillBrush() const { return m_fillBrush; }
    double GetWidth() const { return m_width; }
    double GetHeight() const { return m_height; }
    double GetCurrentRotation() const { return m_currentRotation; }

private:
    void AddPoints(int kind, int n, const wxPoint pts[]);

    bool m_rotateable = true;
    double m_width = 0.0;
    double m_height = 0.0;
    std::vector<std::unique_ptr<wxDrawOp>> m_ops;
    std::vector<wxGDIObject*> m_gdiObjects; // entries may be null; not owned
    int m_outlineOp = -1;
    const wxPen* m_outlinePen = nullptr;
    const wxBrush* m_fillBrush = nullptr;
    std::vector<int> m_outlineColours;
    std::vector<int> m_fillColours;
    double m_currentRotation = 0.0;
};
