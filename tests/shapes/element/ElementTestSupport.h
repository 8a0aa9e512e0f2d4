// A frame with a canvas and a program-like diagram for the element shape tests.
#pragma once

#include "shapes/ClassStyles.h"
#include "shapes/element/DiagramContext.h"
#include "shapes/element/ElementShape.h"

#include "shapelib/canvas/Diagram.h"
#include "shapelib/canvas/ShapeCanvas.h"

#include <gtest/gtest.h>

#include <wx/dcclient.h>
#include <wx/font.h>
#include <wx/frame.h>

// A diagram that tells its package and whether it hides details.
class ContextDiagram : public wxDiagram, public AX_DiagramContext
{
public:
    void GetPackagePath(wxString& location) const override { location = package; }
    bool GetHideDetails() const override { return hideDetails; }
    wxString package = "DesignView/p";
    bool hideDetails = false;
};

// One window with a canvas; the element style uses a fixed 10-point font.
class ElementCanvasTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previousStyle = AX_GetClassStyle(AX_StyleClass::Element);
        AX_Style style;
        style.font = wxTheFontList->FindOrCreateFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
        AX_ElementShape::SetStyle(style);
        frame = new wxFrame(nullptr, wxID_ANY, "elements", wxDefaultPosition, wxSize(640, 480));
        canvas = new wxShapeCanvas(frame, wxID_ANY, wxPoint(0, 0), wxSize(620, 460));
        canvas->SetDiagram(&diagram);
        diagram.SetCanvas(canvas);
        frame->Show();
    }
    void TearDown() override
    {
        diagram.DeleteAllShapes();
        frame->Destroy();
        AX_ElementShape::SetStyle(m_previousStyle);
    }

    // A shape of the kind placed on the canvas at (x, y) with its texts laid out.
    AX_ElementShape* Place(AX_ElementShape* shape, double x = 200, double y = 150)
    {
        shape->SetX(x);
        shape->SetY(y);
        shape->Show(true);
        canvas->AddShape(shape);
        Update(*shape);
        return shape;
    }
    void Update(AX_ElementShape& shape)
    {
        wxClientDC dc(canvas);
        canvas->PrepareDC(dc);
        shape.UpdateTexts(dc);
    }

    wxFrame* frame = nullptr;
    wxShapeCanvas* canvas = nullptr;
    ContextDiagram diagram;

private:
    AX_Style m_previousStyle;
};
