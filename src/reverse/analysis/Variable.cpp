// One parsed attribute, or a global variable of a C file.
#include "reverse/analysis/Variable.h"

#include "reverse/analysis/UmlText.h"

// Copies all four fields the class has, so afterwards the two compare equal under operator==.
void AN_Variable::Assign(const AN_Variable& other)
{
    m_name = other.m_name;
    m_type = other.m_type;
    m_value = other.m_value;
    m_modifiers = other.m_modifiers;
}

// For example, modifiers "private" and "static", name n, type int and value 0 give "-n : int = 0
// {static}". With no visibility word the text starts with the name.
std::string AN_Variable::GetUmlText() const
{
    std::string text = AN_VisibilitySigns(m_modifiers) + m_name;
    if (!m_type.empty())
        text += " : " + m_type;
    if (!m_value.empty())
        text += " = " + m_value;
    const std::string others = AN_OtherModifiers(m_modifiers);
    if (!others.empty())
        text += " {" + others + "}";
    return text;
}

bool AN_Variable::operator==(const AN_Variable& other) const
{
    return m_name == other.m_name && m_type == other.m_type && m_value == other.m_value &&
           m_modifiers == other.m_modifiers;
}
