// AX_MetafileRecorder: the record writer behind the metafile device context, one per metafile format.
#pragma once

#include <wx/brush.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/pen.h>
#include <wx/string.h>

#include <string>
#include <vector>

// Receives the drawing in device pixels, with the pen, brush, font and text
// colour set before the figures that use them (each only when it changed).
// A recorder that meets a coordinate, a text or a point list its format
// cannot hold remembers why and fails at Finish: it never leaves anything out.
class AX_MetafileRecorder
{
public:
    virtual ~AX_MetafileRecorder() = default;

    // Why the picture cannot be written in this format, for the user; empty
    // when nothing was refused (a failure of the writer itself).
    const wxString& Problem() const { return m_problem; }

    virtual void UsePen(const wxPen& pen) = 0;
    virtual void UseBrush(const wxBrush& brush) = 0;
    // pixelHeight: the em height of the font on the picture.
    virtual void UseFont(const wxFont& font, int pixelHeight) = 0;
    virtual void UseTextColour(const wxColour& colour) = 0;

    virtual void Polyline(const std::vector<wxPoint>& points) = 0;
    virtual void Polygon(const std::vector<wxPoint>& points) = 0;
    virtual void Rectangle(const wxRect& box) = 0;
    // radius: of the corners' quarter circles.
    virtual void RoundRect(const wxRect& box, int radius) = 0;
    virtual void Ellipse(const wxRect& box) = 0;
    // The arc of the ellipse in box counter-clockwise from the ray through
    // start to the ray through end; a pie when filled.
    virtual void Arc(const wxRect& box, const wxPoint& start, const wxPoint& end, bool filled) = 0;
    // at: the top left of the text; advances: the width of each character.
    virtual void Text(const wxPoint& at, const wxString& text, const std::vector<int>& advances) = 0;

    // The whole file of a picture from (0, 0) to size; false when the
    // drawing does not fit the format or the records could not be made.
    virtual bool Finish(const wxSize& size, std::string& bytes) = 0;

protected:
    // Keeps the first reason given.
    void Refuse(const wxString& why)
    {
        if (m_problem.empty())
            m_problem = why;
    }

private:
    wxString m_problem;
};
