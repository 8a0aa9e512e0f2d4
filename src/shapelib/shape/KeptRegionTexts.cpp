// Region texts taken aside while a shape's clause is written.
#include "shapelib/shape/KeptRegionTexts.h"

#include "shapelib/shape/Shape.h"

wxKeptRegionTexts::wxKeptRegionTexts(wxShape& shape) : m_shape(shape)
{
    // Swapping leaves the shape's line list empty without copying, and swapping again in PutBack
    // restores it.
    m_shape.GetText().swap(m_shapeLines);
    m_texts.reserve(m_shape.GetRegions().size());
    m_lines.reserve(m_shape.GetRegions().size());
    for (const auto& region : m_shape.GetRegions())
    {
        // Each region's text is swapped with a fresh empty string, so the region is left without
        // text.
        region->SwapText(m_texts.emplace_back());
        m_lines.emplace_back();
        m_lines.back().swap(region->GetFormattedText());
    }
}

void wxKeptRegionTexts::PutBack()
{
    m_shape.GetText().swap(m_shapeLines);
    // Bounded by both sizes, so if the number of regions changed, only the matching indices get
    // their texts back.
    for (size_t i = 0; i < m_texts.size() && i < m_shape.GetRegions().size(); ++i)
    {
        m_shape.GetRegions()[i]->SwapText(m_texts[i]);
        m_shape.GetRegions()[i]->GetFormattedText().swap(m_lines[i]);
    }
    // The restored lines match the restored texts, so the shape is marked as laid out and is not
    // formatted again.
    m_shape.SetFormatted(true);
}
