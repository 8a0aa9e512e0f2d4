// AX_KeptLooks: what a diagram's file keeps of its shapes' looks, taken to tell whether a new look changes the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class wxBrush;
class wxDiagram;
class wxFont;
class wxPen;
class wxShape;

// The parts of each shape's look that its clause in the diagram file holds:
// the pen's width, style and colour, the brush's colour and style, and the
// point size, family, style and weight of every text region's font; for
// every listed shape and, below it, its children. A new style changes
// nothing else of a clause (text colours go to the regions' drawing colours,
// which are not written), so comparing these tells, for the price of a walk
// over the shapes, whether restyling changed the bytes a save would write.
class AX_KeptLooks
{
public:
    explicit AX_KeptLooks(const wxDiagram& diagram);

    // Whether the diagram's shapes (the same list) still have these looks as
    // the file keeps them.
    bool Match(const wxDiagram& diagram) const;

private:
    struct Look
    {
        const wxPen* pen;
        const wxBrush* brush;
        std::uint32_t fontCount;
    };
    void Take(const wxShape& shape);
    bool Matches(const wxShape& shape, std::size_t& look, std::size_t& font) const;

    std::vector<Look> m_looks;
    std::vector<const wxFont*> m_fonts;
};
