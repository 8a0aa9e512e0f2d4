// One argument of a parsed operation.
#pragma once

#include <string>

class AN_Argument
{
public:
    virtual ~AN_Argument() = default;

    void SetName(const std::string& name) { m_name = name; }
    void SetType(const std::string& type) { m_type = type; }
    void SetDefault(const std::string& value) { m_default = value; }
    const std::string& GetName() const { return m_name; }
    const std::string& GetType() const { return m_type; }
    const std::string& GetDefault() const { return m_default; }

    // "name : type = default"; the default is kept whole, since the class
    // shape stores this text and code generation writes it back.
    std::string GetUmlText() const;

    bool operator==(const AN_Argument& other) const;
    bool operator!=(const AN_Argument& other) const { return !(*this == other); }

private:
    std::string m_name;
    std::string m_type;
    std::string m_default;
};
