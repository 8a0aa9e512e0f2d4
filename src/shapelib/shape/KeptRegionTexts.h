// A shape's region texts and laid-out lines, taken aside while its clause is written without them.
#pragma once

#include "shapelib/shape/ShapeRegion.h"

#include <wx/string.h>

#include <vector>

class wxShape;

// Taken aside by the constructor (the regions are left without texts and
// laid-out lines, as a writer clears them anyway) and put back by PutBack: the shape was laid out from its data,
// which writing does not change, so laying it out again would measure every
// text for the same result, and a shape written as it was read keeps what it
// read.
class wxKeptRegionTexts
{
public:
    explicit wxKeptRegionTexts(wxShape& shape);
    void PutBack();

private:
    wxShape& m_shape;
    wxShapeTextLineList m_shapeLines;
    std::vector<wxString> m_texts;
    std::vector<wxShapeTextLineList> m_lines;
};
