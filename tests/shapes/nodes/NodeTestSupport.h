// A canvas fixture for the node-shape tests: every node style with one fixed font and a known fill.
#pragma once

#include "element/ElementTestSupport.h"

#include "shapes/ClassStyles.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/imagpng.h>

#include <array>

// Fill colour of every node style, told apart from the white background.
inline const wxColour kNodeFill(255, 255, 204);

class NodeCanvasTest : public ElementCanvasTest
{
protected:
    void SetUp() override
    {
        ElementCanvasTest::SetUp();
        for (size_t i = 0; i < m_saved.size(); ++i)
            m_saved[i] = AX_GetClassStyle(static_cast<AX_StyleClass>(i));
        AX_Style style = AX_GetClassStyle(AX_StyleClass::Element);
        style.fillColour = kNodeFill;
        for (size_t i = 0; i < m_saved.size(); ++i)
            AX_SetClassStyle(static_cast<AX_StyleClass>(i), style);
    }
    void TearDown() override
    {
        ElementCanvasTest::TearDown();
        for (size_t i = 0; i < m_saved.size(); ++i)
            AX_SetClassStyle(static_cast<AX_StyleClass>(i), m_saved[i]);
    }

    // Places any shape on the canvas at (x, y) and builds its texts.
    template <class Shape>
    Shape* PlaceShape(Shape* shape, double x = 200, double y = 150)
    {
        shape->SetX(x);
        shape->SetY(y);
        shape->Show(true);
        canvas->AddShape(shape);
        wxClientDC dc(canvas);
        canvas->PrepareDC(dc);
        shape->UpdateTexts(dc);
        return shape;
    }

    // The shape drawn alone on a white picture of the given size.
    static wxImage Render(wxShape& shape, int width, int height)
    {
        wxBitmap bitmap(width, height, 24);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            shape.Draw(dc);
        }
        return bitmap.ConvertToImage();
    }

    // Keeps the picture as a test artefact (artefacts/<name>.png in the test's folder).
    static void Keep(const wxImage& image, const wxString& name)
    {
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
        wxFileName::Mkdir("artefacts", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        EXPECT_TRUE(image.SaveFile("artefacts/" + name + ".png", wxBITMAP_TYPE_PNG)) << name;
    }

    static bool IsWhite(const wxImage& image, int x, int y)
    {
        return image.GetRed(x, y) == 255 && image.GetGreen(x, y) == 255 && image.GetBlue(x, y) == 255;
    }
    static bool IsDark(const wxImage& image, int x, int y)
    {
        return image.GetRed(x, y) < 100 && image.GetGreen(x, y) < 100 && image.GetBlue(x, y) < 100;
    }
    // The dark pixels in the box from (left, top) up to (right, bottom), both excluded.
    static int InkIn(const wxImage& image, int left, int top, int right, int bottom)
    {
        int ink = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                ink += IsDark(image, x, y);
        return ink;
    }
    static bool IsFill(const wxImage& image, int x, int y)
    {
        return image.GetRed(x, y) == kNodeFill.Red() && image.GetGreen(x, y) == kNodeFill.Green() &&
               image.GetBlue(x, y) == kNodeFill.Blue();
    }

private:
    std::array<AX_Style, static_cast<size_t>(AX_StyleClass::Count)> m_saved;
};
