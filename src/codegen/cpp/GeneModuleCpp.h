// AX_GeneModuleCpp: writes a class as a C++ header and body file, keeping their user blocks.
#pragma once

#include "codegen/base/GeneModuleBase.h"

class AX_CppSourceData;

class AX_GeneModuleCpp : public AX_GeneModuleBase
{
public:
    using AX_GeneModuleBase::AX_GeneModuleBase;
    ~AX_GeneModuleCpp() override;

    // Write the header (".h") and the body file (extension from "cppExt",
    // ".cpp" when empty). False, with nothing written and the reason in the
    // error text, when the class cannot be placed, the old file's user blocks
    // cannot be read or the file cannot be written.
    bool WriteHeader(const AX_GeneClass& cls);
    bool WriteSource(const AX_GeneClass& cls);

    // The body file's extension, normalised.
    wxString GetBodyExtension() const;

private:
    std::string GetIncludes(const AX_GeneClass& cls) const;
    std::string GetBaseList(const AX_GeneClass& cls) const;
    std::string GetConstructorDecls(const AX_GeneClass& cls, AX_CppSourceData& store) const;
    std::string GetOperationDecls(const AX_GeneClass& cls, int visibility, AX_CppSourceData& store) const;
    std::string GetOperationDecl(const AX_GeneClass& cls, const AX_Operation& operation, AX_CppSourceData& store) const;
    std::string GetMembers(const AX_GeneClass& cls, int visibility) const;
    std::string GetSection(const AX_GeneClass& cls, int visibility, AX_CppSourceData& store) const;
    std::string GetStaticMembers(const AX_GeneClass& cls) const;
    std::string GetConstructorBodies(const AX_GeneClass& cls, AX_CppSourceData& store) const;
    std::string GetMethodBodies(const AX_GeneClass& cls, int visibility, AX_CppSourceData& store) const;
    std::string GetMethodBody(const AX_GeneClass& cls, const AX_Operation& operation, AX_CppSourceData& store) const;
    // The return type and a blank before the name; nothing for a
    // constructor, a destructor or a conversion ("operator bool").
    std::string GetReturnPart(const AX_Operation& operation) const;
    // A conversion operator is named after the type it gives.
    static bool IsConversion(const AX_Operation& operation);
    // "= default" and "= delete" members are whole in the header.
    static bool IsDeclaredOnly(const AX_Operation& operation);
    // {default} on a member C++ cannot default: a method with a body.
    static bool IsDefaultMethod(const AX_Operation& operation);
    // Whether a static member of the type is defined "= 0" when it has no
    // initial value (a built-in number or a pointer); "{}" otherwise.
    static bool TakesZero(const std::string& type);
    // The type with the class's arguments after each use of the class's own
    // name as a type ("Vec*" gives "Vec<T>*" for template <class T> Vec);
    // unchanged for a class that is no template. For the body file, where
    // a type before the qualified name does not see the class's own name.
    std::string WithOwnArguments(const AX_GeneClass& cls, const std::string& type) const;
    // Whether the class's name, standing alone in type from before to after
    // (the blanks around it included), is an argument that a class template
    // of the diagram takes at a parameter that takes a template: there the
    // bare name is the class template itself ("Wrapper<Box>").
    static bool IsHandedAsTemplate(const AX_GeneClass& cls, const std::string& type, size_t before, size_t after);
    // The class's arguments after its name ("<T, N>").
    std::string GetTemplateArgs(const AX_GeneClass& cls) const;
    // The "template <...>" line with a line end; defaults only withDefaults
    // (the class head: a definition outside the class repeats none).
    std::string GetTemplateLine(const AX_GeneClass& cls, bool withDefaults) const;
};
