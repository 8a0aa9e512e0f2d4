// One parsed operation: constructor, destructor or method with its arguments.
#pragma once

#include "reverse/analysis/Argument.h"

#include <memory>
#include <string>
#include <vector>

class AN_Method
{
public:
    virtual ~AN_Method() = default;

    void SetName(const std::string& name) { m_name = name; }
    void SetReturnType(const std::string& type) { m_returnType = type; }
    void SetConstructor() { m_constructor = true; }
    void SetDestructor() { m_destructor = true; }
    void AddModifier(const std::string& word) { m_modifiers.push_back(word); }
    // Takes ownership; returns the stored argument (null when given none).
    AN_Argument* AddArgument(std::unique_ptr<AN_Argument> argument);
    // Gives the first argument called name the type; no such argument, no change.
    void SetArgumentType(const std::string& type, const std::string& name);

    const std::string& GetName() const { return m_name; }
    const std::string& GetReturnType() const { return m_returnType; }
    bool IsConstructor() const { return m_constructor; }
    bool IsDestructor() const { return m_destructor; }
    const std::vector<std::string>& GetModifiers() const { return m_modifiers; }
    const std::vector<std::unique_ptr<AN_Argument>>& GetArguments() const { return m_arguments; }

    // Appends what tells overloads apart to text: the kind, the name, the
    // argument types and "frozen" ("f(int,char*) frozen").
    void AppendSignature(std::string& text) const;
    // "+name(arg, arg) : type {modifiers}", argument defaults kept whole.
    std::string GetUmlText() const;

    bool operator==(const AN_Method& other) const;
    bool operator!=(const AN_Method& other) const { return !(*this == other); }

private:
    std::string m_name;
    std::string m_returnType;
    bool m_constructor = false;
    bool m_destructor = false;
    std::vector<std::string> m_modifiers;
    std::vector<std::unique_ptr<AN_Argument>> m_arguments;
};
