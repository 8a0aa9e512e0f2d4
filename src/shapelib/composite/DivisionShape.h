// One rectangular division of a composite: its neighbours, its drawn edges,
// splitting, its edge handle and its popup menu.
#pragma once

#include "shapelib/composite/CompositeShape.h"
#include "shapelib/shape/ControlPoint.h"

#include <wx/menu.h>

class wxPen;

// Side codes of a division's neighbours and handle.
constexpr int DIVISION_SIDE_NONE = 0;
constexpr int DIVISION_SIDE_LEFT = 1;
constexpr int DIVISION_SIDE_TOP = 2;
constexpr int DIVISION_SIDE_RIGHT = 3;
constexpr int DIVISION_SIDE_BOTTOM = 4;

// The handle of a division; dragging it moves the edge between the division
// and its neighbours. It leaves its owner on the canvas while dragged.
class wxDivisionControlPoint : public wxControlPoint
{
    wxDECLARE_DYNAMIC_CLASS(wxDivisionControlPoint);

public:
    explicit wxDivisionControlPoint(wxShapeCanvas* canvas = nullptr, wxShape* object = nullptr, double size = 0.0,
                                    double the_xoffset = 0.0, double the_yoffset = 0.0, int the_type = 0);

    void OnBeginDragLeft(double x, double y, int keys = 0, int attachment = 0) override;
    // Resizes the division and, when the new edge stays inside the parent and
    // every adjoining division keeps a positive size, those divisions too;
    // otherwise the division gets its size and place from the drag start back.
    void OnEndDragLeft(double x, double y, int keys = 0, int attachment = 0) override;
};

// The side pointers name sibling divisions (owned by the parent composite);
// the pens are shared and not owned. A division without a parent composite
// cannot be split or have its edges moved.
class wxDivisionShape : public wxCompositeShape
{
    wxDECLARE_DYNAMIC_CLASS(wxDivisionShape);

public:
    wxDivisionShape();

    bool IsDivision() const override { return true; }
    void OnDraw(wxDC& dc) override;
    void OnRightClick(double x, double y, int keys = 0, int attachment = 0) override;
    void OnDragLeft(bool draw, double x, double y, int keys = 0, int attachment = 0) override;
    void OnBeginDragLeft(double x, double y, int keys = 0, int attachment = 0) override;
    void OnEndDragLeft(double x, double y, int keys = 0, int attachment = 0) override;
    void MakeControlPoints() override;
    void ResetControlPoints() override;
    void MakeMandatoryControlPoints() override;
    void ResetMandatoryControlPoints() override;
    // A division keeps the size it is given.
    void CalculateSize() override {}
    // Does not scale the children.
    void SetSize(double w, double h, bool recursive = true) override;
    void WriteAttributes(wxExpr* clause) override;
    void ReadAttributes(wxExpr* clause) override;
    void Copy(wxShape& copy) override;
    wxDivisionShape* OnCreateDivision() override;

    // Splits the division in two: wxHORIZONTAL side by side, wxVERTICAL one
    // above the other. False (nothing done) without a parent composite.
    bool Divide(int direction);
    // Shows the division menu at the diagram point (x, y); nothing without a canvas.
    void PopupMenu(double x, double y);
    void EditEdge(int side);
    // Moves the facing edge of every neighbour on side to position; with
    // test, only asks whether all of them can follow (nothing changes).
    bool ResizeAdjoining(int side, double newPos, bool test);
    // Each moves one edge to the position and keeps the opposite one; false
    // when the edge would reach or pass the opposite one.
    bool AdjustLeft(double left, bool test);
    bool AdjustTop(double top, bool test);
    bool AdjustRight(double right, bool test);
    bool AdjustBottom(double bottom, bool test);

    // The parent when it is a composite; null otherwise.
    wxCompositeShape* GetParentComposite() const;
    // Clears every side pointer that names division.
    void ForgetNeighbour(const wxShape* division);

    void SetLeftSide(wxDivisionShape* shape) { m_leftSide = shape; }
    void SetTopSide(wxDivisionShape* shape) { m_topSide = shape; }
    void SetRightSide(wxDivisionShape* shape) { m_rightSide = shape; }
    void SetBottomSide(wxDivisionShape* shape) { m_bottomSide = shape; }
    wxDivisionShape* GetLeftSide() const { return m_leftSide; }
    wxDivisionShape* GetTopSide() const { return m_topSide; }
    wxDivisionShape* GetRightSide() const { return m_rightSide; }
    wxDivisionShape* GetBottomSide() const { return m_bottomSide; }
    void SetHandleSide(int side) { m_handleSide = side; }
    int GetHandleSide() const { return m_handleSide; }
    void SetLeftSidePen(const wxPen* pen) { m_leftSidePen = pen; }
    const wxPen* GetLeftSidePen() const { return m_leftSidePen; }
    void SetTopSidePen(const wxPen* pen) { m_topSidePen = pen; }
    const wxPen* GetTopSidePen() const { return m_topSidePen; }
    // The colour and style names are stored and saved; they do not change the pens.
    void SetLeftSideColour(const wxString& colour) { m_leftSideColour = colour; }
    void SetTopSideColour(const wxString& colour) { m_topSideColour = colour; }
    void SetLeftSideStyle(const wxString& style) { m_leftSideStyle = style; }
    void SetTopSideStyle(const wxString& style) { m_topSideStyle = style; }
    const wxString& GetLeftSideColour() const { return m_leftSideColour; }
    const wxString& GetTopSideColour() const { return m_topSideColour; }
    const wxString& GetLeftSideStyle() const { return m_leftSideStyle; }
    const wxString& GetTopSideStyle() const { return m_topSideStyle; }

    wxDivisionShape* m_leftSide;
    wxDivisionShape* m_rightSide;
    wxDivisionShape* m_topSide;
    wxDivisionShape* m_bottomSide;
    int m_handleSide;
    const wxPen* m_leftSidePen;
    const wxPen* m_topSidePen;
    wxString m_leftSideColour;
    wxString m_topSideColour;
    wxString m_leftSideStyle;
    wxString m_topSideStyle;

private:
    // Offset and type of the handle for the current handle side; false for
    // no handle.
    bool HandlePlacement(double* x, double* y, int* type);
    bool AdjustEdge(bool alongX, bool lowEdge, double position, bool test);
    void LinkNewDivision(wxDivisionShape& added, int direction);
};

// The menu of a division, opened by a control-key right click; its client
// data is the division (not owned).
class OGLPopupDivisionMenu : public wxMenu
{
public:
    OGLPopupDivisionMenu();

    void OnMenu(wxCommandEvent& event);
};
