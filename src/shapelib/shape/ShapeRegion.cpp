// Text region record of a shape.
#include "shapelib/shape/ShapeRegion.h"

#include "shapelib/shape/OglColours.h"
#include "shapelib/shape/OglStock.h"
#include "shapelib/shape/Shape.h"

#include <wx/gdicmn.h>
#include <wx/pen.h>

wxIMPLEMENT_DYNAMIC_CLASS(wxShapeRegion, wxObject);

namespace
{
// The colour name of a new region, looked up once.
const AX_SharedString& BlackName()
{
    // A function-local static is built on first use and then shared by every new region for both
    // its text and pen colour names.
    static const AX_SharedString black(L"BLACK");
    return black;
}
} // namespace

// A new region is at least 5 by 5, has proportions of -1, is centred both ways, and uses black
// text and a black solid pen; no pen object is resolved yet.
wxShapeRegion::wxShapeRegion()
    : m_font(g_oglNormalFont), m_minWidth(5.0), m_minHeight(5.0), m_width(0.0), m_height(0.0), m_x(0.0), m_y(0.0),
      m_regionProportionX(-1.0), m_regionProportionY(-1.0), m_formatMode(FORMAT_CENTRE_HORIZ | FORMAT_CENTRE_VERT),
      m_textColour(BlackName()), m_actualColourSet(false), m_penColour(BlackName()), m_penStyle(wxPENSTYLE_SOLID),
      m_actualPenObject(nullptr)
{}

// Delegating to the default constructor first means every member, m_reportTo included, has a value
// before operator= reads it.
wxShapeRegion::wxShapeRegion(const wxShapeRegion& region) : wxShapeRegion()
{
    *this = region;
}

wxShapeRegion& wxShapeRegion::operator=(const wxShapeRegion& region)
{
    if (this == &region)
        return *this;
    // The change is reported before any field changes, and to this region's owner: m_reportTo is
    // never assigned here, so the copy keeps its own owner.
    if (m_reportTo)
        ReportExtentChange();
    m_regionText = region.m_regionText;
    m_formattedText = region.m_formattedText;
    m_font = region.m_font;
    m_minWidth = region.m_minWidth;
    m_minHeight = region.m_minHeight;
    m_width = region.m_width;
    m_height = region.m_height;
    m_x = region.m_x;
    m_y = region.m_y;
    m_regionProportionX = region.m_regionProportionX;
    m_regionProportionY = region.m_regionProportionY;
    m_formatMode = region.m_formatMode;
    m_regionName = region.m_regionName;
    m_textColour = region.m_textColour;
    m_penColour = region.m_penColour;
    m_penStyle = region.m_penStyle;
    // The resolved colour and pen are dropped, so the copy resolves both again from their names in
    // GetActualColourObject and GetActualPen.
    m_colourObject = wxColour();
    m_actualColourObject = wxColour();
    m_actualColourSet = false;
    m_actualPenObject = nullptr;
    // The line state is copied with the lines, so the copy's lines count as current for the same
    // text, width and context.
    m_linesOfText = region.m_linesOfText;
    m_brokenWidth = region.m_brokenWidth;
    m_brokenIn = region.m_brokenIn;
    return *this;
}

void wxShapeRegion::FormatLines(wxDC& dc, const wxString& text, double width)
{
    // A region sized to its contents breaks only where its text says, so its lines do not depend
    // on the DC and no measuring key is needed.
    const bool wraps = !(m_formatMode & FORMAT_SIZE_TO_CONTENTS);
    const wxTextMeasureKey key = wraps ? oglTextMeasureKey(dc) : 0;
    // Lines are reused only when they came from FormatLines for this text, and, when wrapping, for
    // the same width and a matching key; a key of 0 never matches, so that case formats every
    // time.
    if (m_linesOfText && text == m_regionText && (!wraps || (key != 0 && key == m_brokenIn && width == m_brokenWidth)))
        return;
    std::vector<wxString> broken = oglFormatText(dc, text, width, 0.0, m_formatMode);
    wxShapeTextLineList lines;
    lines.reserve(broken.size());
    for (size_t i = 0; i < broken.size(); i++)
    {
        lines.emplace_back(0.0, 0.0, std::move(broken[i]));
        // Each new line hands the old line at the same index to KeepExtentOf.
        if (i < m_formattedText.size())
            lines.back().KeepExtentOf(m_formattedText[i]);
    }
    // Swapping replaces the old lines in one step and discards them.
    m_formattedText.swap(lines);
    m_regionText = text;
    m_linesOfText = true;
    m_brokenWidth = width;
    m_brokenIn = key;
}

wxShapeRegion::~wxShapeRegion() = default;

void wxShapeRegion::ReportExtentChange()
{
    // Callers check m_reportTo before calling, so it is never null here.
    m_reportTo->NoteGeometryChange();
}

void wxShapeRegion::SetColourObject(const wxColour& colour)
{
    m_colourObject = colour;
    m_actualColourObject = colour;
    // Setting the flag makes GetActualColourObject return this colour instead of resolving the
    // name.
    m_actualColourSet = true;
}

wxColour wxShapeRegion::GetActualColourObject()
{
    // The name is resolved only once; the result stays until SetColourObject or an assignment
    // resets the flag.
    if (!m_actualColourSet)
    {
        m_actualColourObject = oglColourFromName(m_textColour.Get(), *wxBLACK);
        m_actualColourSet = true;
    }
    return m_actualColourObject;
}

wxPen* wxShapeRegion::GetActualPen()
{
    if (m_actualPenObject)
        return m_actualPenObject;
    // An empty or "Invisible" pen colour returns null without storing anything, so the same test
    // runs on each call.
    if (m_penColour.Get().empty() || m_penColour.Get() == "Invisible")
        return nullptr;
    const wxColour colour = oglColourFromName(m_penColour.Get(), *wxBLACK);
    // The pen is 1 wide and owned by the global pen list; only its pointer is kept.
    m_actualPenObject = wxThePenList->FindOrCreatePen(colour, 1, static_cast<wxPenStyle>(m_penStyle));
    return m_actualPenObject;
}
