// One parsed class or interface: the neutral result of a source parser.
#pragma once

#include "reverse/analysis/Method.h"
#include "reverse/analysis/Variable.h"

#include <memory>
#include <string>
#include <vector>

// A base class as written, with any qualifier and type arguments
// ("ns::Base", "AbstractMap<K, V>"); in C++ the access words before it
// ("public virtual"), empty in the other languages.
struct AN_BaseClass
{
    std::string name;
    std::string access;
};

// The class a base or interface names as written: its last name outside
// type arguments, without qualifier ("ns::Base" gives "Base",
// "java.util.AbstractMap<K, V>" gives "AbstractMap", "Outer<T>::Inner"
// gives "Inner").
std::string AN_BaseClassName(const std::string& written);

class AN_Class
{
public:
    virtual ~AN_Class() = default;

    void SetName(const std::string& name) { m_name = name; }
    void SetKind(const std::string& kind) { m_kind = kind; }
    void AddModifier(const std::string& word) { m_modifiers.push_back(word); }
    void AddBaseClass(const std::string& name, const std::string& access) { m_bases.push_back({name, access}); }
    void AddInterface(const std::string& name) { m_interfaces.push_back(name); }
    void AddTemplateParam(const std::string& text) { m_templateParams.push_back(text); }
    // A C++ specialisation ("Box<bool>" of "template <> class Box<bool>"):
    // its arguments as written, with the line of its head.
    void SetSpecialization(const std::string& arguments, int line)
    {
        m_specialization = arguments;
        m_line = line;
    }
    // Both take ownership and return the stored member (null when given none).
    AN_Method* AddMethod(std::unique_ptr<AN_Method> method);
    AN_Variable* AddVariable(std::unique_ptr<AN_Variable> variable);

    const std::string& GetName() const { return m_name; }
    // "class" or "interface".
    const std::string& GetKind() const { return m_kind; }
    const std::vector<std::string>& GetModifiers() const { return m_modifiers; }
    const std::vector<std::unique_ptr<AN_Variable>>& GetAttributes() const { return m_attributes; }
    const std::vector<std::unique_ptr<AN_Method>>& GetOperations() const { return m_operations; }
    const std::vector<AN_BaseClass>& GetBaseClasses() const { return m_bases; }
    const std::vector<std::string>& GetInterfaces() const { return m_interfaces; }
    const std::vector<std::string>& GetTemplateParams() const { return m_templateParams; }
    bool HasModifier(const std::string& word) const;
    bool IsSpecialization() const { return !m_specialization.empty(); }
    // "<bool>" of a specialisation, empty for any other class.
    const std::string& GetSpecialization() const { return m_specialization; }
    // The line of a specialisation's head; 0 for any other class.
    int GetLine() const { return m_line; }

    // Takes the members, bases and interfaces of other (the same class read
    // again, from another branch of an #if) that this class lacks, and drops
    // every member that repeats an earlier one's signature (see
    // AN_Method::AppendSignature; an attribute by its name).
    void Merge(AN_Class& other);
    void DropRepeatedMembers();

private:
    std::string m_name;
    std::string m_kind;
    std::vector<std::string> m_modifiers;
    std::vector<std::unique_ptr<AN_Variable>> m_attributes;
    std::vector<std::unique_ptr<AN_Method>> m_operations;
    std::vector<AN_BaseClass> m_bases;
    std::vector<std::string> m_interfaces;
    std::vector<std::string> m_templateParams;
    std::string m_specialization;
    int m_line = 0;
};

// The classes a parser found, in the order found.
using AN_ClassList = std::vector<std::unique_ptr<AN_Class>>;

// Merges each later class of a name into the first of that name and leaves
// one member per signature in every class; classes without a name stay apart.
// Specialisations are not merged, as their members are not the class's: of
// the classes of one name the first that is no specialisation stays (or,
// without one, the first specialisation), and every other specialisation is
// left out. Returns what was left out, in the order read, each as
// "Box<bool> (line 12)".
std::vector<std::string> AN_MergeRepeatedClasses(AN_ClassList& classes);
