// One parsed operation: constructor, destructor or method with its arguments.
#include "reverse/analysis/Method.h"

#include "reverse/analysis/UmlText.h"

#include <algorithm>

// A null argument stores nothing and returns null; the stored object does not move when the vector
// grows.
AN_Argument* AN_Method::AddArgument(std::unique_ptr<AN_Argument> argument)
{
    if (!argument)
        return nullptr;
    m_arguments.push_back(std::move(argument));
    return m_arguments.back().get();
}

// Only the first argument of that name changes, so a later argument sharing the name keeps its
// type.
void AN_Method::SetArgumentType(const std::string& type, const std::string& name)
{
    for (auto& argument : m_arguments)
    {
        if (argument->GetName() == name)
        {
            argument->SetType(type);
            return;
        }
    }
}

// Uses argument types but not argument names or the return type, so f(int a) and f(int b) give the
// same key. The destructor flag is tested first. A constructor gets "+", which keeps "+Box(int)"
// apart from a method "Box(int)".
void AN_Method::AppendSignature(std::string& text) const
{
    text += m_destructor ? "~" : m_constructor ? "+" : "";
    text += m_name;
    text += '(';
    for (size_t i = 0; i < m_arguments.size(); ++i)
    {
        if (i > 0)
            text += ',';
        text += m_arguments[i]->GetType();
    }
    text += ')';
    // "frozen" is the only modifier that enters the signature.
    if (std::find(m_modifiers.begin(), m_modifiers.end(), "frozen") != m_modifiers.end())
        text += " frozen";
}

// For example, modifiers "public" and "static", name f, argument x of type int and return type
// void give "+f(x : int) : void {static}".
std::string AN_Method::GetUmlText() const
{
    std::string text = AN_VisibilitySigns(m_modifiers) + m_name + "(";
    for (size_t i = 0; i < m_arguments.size(); ++i)
    {
        if (i > 0)
            text += ", ";
        text += m_arguments[i]->GetUmlText();
    }
    text += ")";
    if (!m_returnType.empty())
        text += " : " + m_returnType;
    const std::string others = AN_OtherModifiers(m_modifiers);
    if (!others.empty())
        text += " {" + others + "}";
    return text;
}

// Modifiers and arguments must match in order: the same words listed differently compare unequal.
bool AN_Method::operator==(const AN_Method& other) const
{
    if (m_name != other.m_name || m_returnType != other.m_returnType || m_constructor != other.m_constructor ||
        m_destructor != other.m_destructor || m_modifiers != other.m_modifiers ||
        m_arguments.size() != other.m_arguments.size())
        return false;
    for (size_t i = 0; i < m_arguments.size(); ++i)
        if (*m_arguments[i] != *other.m_arguments[i])
            return false;
    return true;
}
