// One parsed class or interface: the neutral result of a source parser.
#include "reverse/analysis/Class.h"

#include <algorithm>

AN_Method* AN_Class::AddMethod(std::unique_ptr<AN_Method> method)
{
    if (!method)
        return nullptr;
    m_operations.push_back(std::move(method));
    return m_operations.back().get();
}

AN_Variable* AN_Class::AddVariable(std::unique_ptr<AN_Variable> variable)
{
    if (!variable)
        return nullptr;
    m_attributes.push_back(std::move(variable));
    return m_attributes.back().get();
}

bool AN_Class::HasModifier(const std::string& word) const
{
    return std::find(m_modifiers.begin(), m_modifiers.end(), word) != m_modifiers.end();
}
