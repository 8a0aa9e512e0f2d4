// AX_GeneModuleCpp: the body file with static members and method bodies.
#include "codegen/cpp/GeneModuleCpp.h"

#include "codegen/userblocks/CppSourceData.h"
#include "model/members/MemberText.h"
#include "model/settings/ConfigHandler.h"
#include "model/settings/SourceLanguage.h"
#include "model/support/FileHelpers.h"

#include <algorithm>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

wxString AX_GeneModuleCpp::GetBodyExtension() const
{
    wxString extension = m_config.cppExt;
    AX_NormalizeExtension(extension, ".cpp");
    return extension;
}

bool AX_GeneModuleCpp::WriteSource(const AX_GeneClass& cls)
{
    wxString path, header;
    if (!MakeOutputPath(cls, GetBodyExtension(), path) || !MakeOutputPath(cls, AX_SourceFileExtension(1), header))
        return false;
    AX_CppSourceData store;
    bool existed = false;
    if (!ReadOldFile(path, store, &AX_CppSourceData::ReadSource, existed))
        return false;
    std::string text = GetBanner(path);
    text += GetPlainBlock("HEADERC", GetFirstBlock(store, "HEADERC", existed, "See header for description")) + "\n";
    // The header written beside this file, which a source file may name differently from the class.
    text += "#include \"" + AX_Utf8(header.AfterLast('/')) + "\"\n\n";
    const std::string statics = GetStaticMembers(cls);
    if (!statics.empty())
        text += "\n// Static members\n" + statics + "\n\n";
    text += GetConstructorBodies(cls, store);
    for (const int visibility : {AX_VisibilityPublic, AX_VisibilityNone, AX_VisibilityProtected, AX_VisibilityPrivate})
        text += GetMethodBodies(cls, visibility, store);
    text += GetPlainBlock("GLOBALC", store.GetBlock("GLOBALC")) + "\n";
    return WriteFile(path, text);
}

std::string AX_GeneModuleCpp::GetStaticMembers(const AX_GeneClass& cls) const
{
    std::string text;
    for (const AX_Attribute& attribute : cls.attributes)
    {
        if (!(attribute.modifierFlags & AX_ModStatic))
            continue;
        if (cls.isParametrized)
            text += GetTemplateLine(cls, false);
        const std::string type = GetAttributeType(attribute.type);
        text += (attribute.modifierFlags & AX_ModFrozen ? "const " : "") + WithOwnArguments(cls, type) + " " +
                AX_Utf8(cls.name) + GetTemplateArgs(cls) + "::" + AX_Utf8(attribute.name);
        if (!attribute.initialValue.empty())
            text += " = " + AX_Utf8(attribute.initialValue);
        else
            text += TakesZero(type) ? " = 0" : "{}";
        text += ";\n";
    }
    return text;
}

// Zero converts to the built-in numbers and to pointers only: "Money m = 0"
// and "std::vector<int> v = 0" do not compile, "std::string s = 0" compiles
// and throws before main. "{}" value-initialises every type with a default
// constructor, an aggregate, an enumeration and a const ("const std::size_t
// n;" without it is refused), so also most types a template parameter
// stands for; a static object is zero-initialised before that anyway.
bool AX_GeneModuleCpp::TakesZero(const std::string& type)
{
    static constexpr std::string_view numberWords[] = {"bool",     "char",  "wchar_t", "char8_t", "char16_t",
                                                       "char32_t", "short", "int",     "long",    "signed",
                                                       "unsigned", "float", "double",  "const",   "volatile"};
    const size_t last = type.find_last_not_of(' ');
    if (last != std::string::npos && type[last] == '*')
        return true;
    std::istringstream words(type);
    bool number = false;
    for (std::string word; words >> word;)
    {
        if (std::find(std::begin(numberWords), std::end(numberWords), word) == std::end(numberWords))
            return false;
        number = number || (word != "const" && word != "volatile");
    }
    return number;
}

std::string AX_GeneModuleCpp::GetConstructorBodies(const AX_GeneClass& cls, AX_CppSourceData& store) const
{
    std::string text;
    for (const bool destructors : {false, true})
    {
        for (const AX_Operation& operation : GetStructors(cls, destructors, (destructors ? "~" : "") + cls.name))
        {
            if (!IsDeclaredOnly(operation))
                text += GetMethodBody(cls, operation, store);
        }
    }
    return text;
}

std::string AX_GeneModuleCpp::GetMethodBodies(const AX_GeneClass& cls, int visibility, AX_CppSourceData& store) const
{
    std::string text;
    for (const AX_Operation& operation : cls.operations)
    {
        if (operation.visibility == visibility && !operation.isConstructor && !operation.isDestructor &&
            !(operation.modifierFlags & (AX_ModInline | AX_ModAbstract)) && !IsDeclaredOnly(operation))
            text += GetMethodBody(cls, operation, store);
    }
    return text;
}

std::string AX_GeneModuleCpp::GetMethodBody(const AX_GeneClass& cls, const AX_Operation& operation,
                                            AX_CppSourceData& store) const
{
    const std::string part1 = AX_Utf8(cls.name) + "::" + AX_Utf8(operation.name);
    const std::string signature = AX_Utf8(operation.signature);
    std::string text = GetShortRule() + "\n// <<METHOD>>: " + part1 + "\n";
    if (operation.isConstructor)
        text += "// Constructor\n";
    else if (operation.isDestructor)
        text += "// Destructor\n";
    text += GetShortRule() + "\n\n";
    if (cls.isParametrized)
        text += GetTemplateLine(cls, false);
    text += WithOwnArguments(cls, GetReturnPart(operation));
    // Default arguments belong to the declaration only: repeating them here
    // does not compile.
    text += AX_Utf8(cls.name) + GetTemplateArgs(cls) + "::" + AX_Utf8(operation.spelledName) + "(" +
            GetArgumentList(operation, false, false) + ")";
    if (operation.modifierFlags & AX_ModFrozen)
        text += " const";
    text += "\n//#UBLK-BEG-METHOD " + signature + "\n";
    const std::string body = store.GetMethodBlock(AX_SourceData::MakeOperationKey(part1, signature));
    text += body.empty() ? std::string("{\n}\n") : body;
    text += "//#UBLK-END-METHOD\n\n\n";
    return text;
}

// A pack expands where the class names its arguments ("Tuple<Ts...>").
std::string AX_GeneModuleCpp::GetTemplateArgs(const AX_GeneClass& cls) const
{
    if (!cls.isParametrized)
        return std::string();
    std::string text = "<";
    for (size_t i = 0; i < cls.parameters.size(); ++i)
        text += (i == 0 ? "" : ", ") + AX_Utf8(cls.parameters[i].name) + (cls.parameters[i].IsPack() ? "..." : "");
    return text + ">";
}

// Outside the class, before its qualified name, the class's name alone is
// no type: "Vec Vec<T>::add()" asks g++ to deduce the arguments. A name
// that is another's part ("VecView", "other::Vec") or has its
// arguments already ("Vec<int>") stays as it is, and so does the name handed
// to a template of the diagram that takes a template there ("Wrapper<Vec>"),
// where it names the class template as a template template argument must.
std::string AX_GeneModuleCpp::WithOwnArguments(const AX_GeneClass& cls, const std::string& type) const
{
    const std::string name = AX_Utf8(cls.name);
    if (!cls.isParametrized || name.empty())
        return type;
    const std::string arguments = GetTemplateArgs(cls);
    std::string text;
    size_t copied = 0;
    for (size_t at = type.find(name); at != std::string::npos; at = type.find(name, at + name.size()))
    {
        const size_t end = at + name.size();
        size_t before = at;
        while (before > 0 && type[before - 1] == ' ')
            --before;
        size_t after = end;
        while (after < type.size() && type[after] == ' ')
            ++after;
        const bool part = (at > 0 && AX_IsIdentifierByte(type[at - 1])) ||
                          (end < type.size() && AX_IsIdentifierByte(type[end])) ||
                          (before > 0 && type[before - 1] == ':');
        if (part || (after < type.size() && type[after] == '<') || IsHandedAsTemplate(cls, type, before, after))
            continue;
        text.append(type, copied, end - copied).append(arguments);
        copied = end;
    }
    return text.append(type, copied, std::string::npos);
}

namespace
{

// The template whose argument list holds the argument that begins after
// the separator at before - 1 ("<" or ","), by its last name ("Wrapper" for
// "lib::Wrapper<"), and that argument's place; empty when the argument
// stands in no template's list (in a function type's parameters, say).
std::string EnclosingTemplateOf(const std::string& type, size_t before, size_t& index)
{
    index = 0;
    size_t open = before;
    for (int depth = 0; open > 0; --open)
    {
        const char c = type[open - 1];
        if (depth == 0 && c == '<')
            break;
        if (depth == 0 && c == ',')
            ++index;
        else if (c == '>' || c == ')' || c == ']')
            ++depth;
        else if ((c == '<' || c == '(' || c == '[') && depth-- == 0)
            return std::string();
    }
    if (open == 0)
        return std::string();
    size_t end = open - 1;
    while (end > 0 && type[end - 1] == ' ')
        --end;
    size_t start = end;
    while (start > 0 && AX_IsIdentifierByte(type[start - 1]))
        --start;
    return type.substr(start, end - start);
}

} // namespace

// Only a whole argument can be a template. A parameter pack that takes
// templates takes every argument from its place on.
bool AX_GeneModuleCpp::IsHandedAsTemplate(const AX_GeneClass& cls, const std::string& type, size_t before, size_t after)
{
    if (cls.templateTakers.empty() || before == 0 || (type[before - 1] != '<' && type[before - 1] != ',') ||
        after >= type.size() || (type[after] != ',' && type[after] != '>'))
        return false;
    size_t index = 0;
    const std::string name = EnclosingTemplateOf(type, before, index);
    for (const AX_GeneTemplate& taker : cls.templateTakers)
    {
        const std::vector<AX_TemplateParam>& parameters = taker.parameters;
        if (name.empty() || AX_Utf8(taker.name) != name || parameters.empty())
            continue;
        if (index < parameters.size())
            return AX_TakesTemplate(parameters[index]);
        return parameters.back().IsPack() && AX_TakesTemplate(parameters.back());
    }
    return false;
}

// Each parameter as its kind writes it: "class T" for a type, "int N" for a
// value, "template <class> class C" for a template ("class int N" does not
// compile). A default may stand only once, in the class head.
std::string AX_GeneModuleCpp::GetTemplateLine(const AX_GeneClass& cls, bool withDefaults) const
{
    std::string text = "template <";
    for (size_t i = 0; i < cls.parameters.size(); ++i)
    {
        const AX_TemplateParam& parameter = cls.parameters[i];
        text += (i == 0 ? "" : ", ") + (parameter.type.empty() ? std::string("class") : AX_Utf8(parameter.type)) + " " +
                AX_Utf8(parameter.name);
        if (withDefaults && !parameter.defaultValue.empty())
            text += " = " + AX_Utf8(parameter.defaultValue);
    }
    return text + ">\n";
}
