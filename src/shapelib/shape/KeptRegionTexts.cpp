// Region texts taken aside while a shape's clause is written.
#include "shapelib/shape/KeptRegionTexts.h"

#include "shapelib/shape/Shape.h"

wxKeptRegionTexts::wxKeptRegionTexts(wxShape& shape) : m_shape(shape)
{
    m_shape.GetText().swap(m_shapeLines);
    for (const auto& region : m_shape.GetRegions())
    {
        m_texts.push_back(region->GetText());
        m_lines.emplace_back();
        m_lines.back().swap(region->GetFormattedText());
    }
}

void wxKeptRegionTexts::PutBack()
{
    m_shape.GetText().swap(m_shapeLines);
    for (size_t i = 0; i < m_texts.size() && i < m_shape.GetRegions().size(); ++i)
    {
        m_shape.GetRegions()[i]->SetText(m_texts[i]);
        m_shape.GetRegions()[i]->GetFormattedText().swap(m_lines[i]);
    }
    m_shape.SetFormatted(true);
}
