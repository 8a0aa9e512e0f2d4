// One argument of a parsed operation.
#include "reverse/analysis/Argument.h"

// An empty type or default drops its separator: name "x" alone gives "x", while "x", "int" and "0"
// give "x : int = 0".
std::string AN_Argument::GetUmlText() const
{
    std::string text = m_name;
    if (!m_type.empty())
        text += " : " + m_type;
    if (!m_default.empty())
        text += " = " + m_default;
    return text;
}

bool AN_Argument::operator==(const AN_Argument& other) const
{
    return m_name == other.m_name && m_type == other.m_type && m_default == other.m_default;
}
