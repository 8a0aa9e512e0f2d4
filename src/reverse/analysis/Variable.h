// One parsed attribute, or a global variable of a C file.
#pragma once

#include <string>
#include <vector>

class AN_Variable
{
public:
    virtual ~AN_Variable() = default;

    void SetName(const std::string& name) { m_name = name; }
    void SetType(const std::string& type) { m_type = type; }
    void SetValue(const std::string& value) { m_value = value; }
    void AddModifier(const std::string& word) { m_modifiers.push_back(word); }
    // Takes name, type, value and modifiers of other.
    void Assign(const AN_Variable& other);

    const std::string& GetName() const { return m_name; }
    const std::string& GetType() const { return m_type; }
    const std::string& GetValue() const { return m_value; }
    const std::vector<std::string>& GetModifiers() const { return m_modifiers; }

    // "-name : type = value {modifiers}"; the value is kept whole, since the
    // class shape stores this text and code generation writes it back.
    std::string GetUmlText() const;

    bool operator==(const AN_Variable& other) const;
    bool operator!=(const AN_Variable& other) const { return !(*this == other); }

private:
    std::string m_name;
    std::string m_type;
    std::string m_value;
    std::vector<std::string> m_modifiers;
};
