// The C++ class parser: finds the classes of a header and reads their members.
#pragma once

#include "reverse/SourceParser.h"

#include <string>

class AX_CppScan;

class AX_CppParse : public AX_SourceParser
{
public:
    // The scanner is not owned; the "//=" and "//@" markers are read only
    // when it is an AX_CppScan.
    explicit AX_CppParse(AX_LexScan* scanner);
    ~AX_CppParse() override;

    // Parses the whole loaded text. False on a syntax error, with the
    // scanner's error position set; true also when no class was found.
    bool Parse();

    bool IsModifier(const std::string& token) const override;
    bool DeclaratorsOwnPointers() const override { return true; }
    bool EndsTypeAt(const std::string& current, const std::string& next) const override;
    // "const" is recorded as "frozen", every other word as itself.
    static std::string MapModifier(const std::string& token);

private:
    // Class level.
    bool ParseFile();
    bool IsClassHead();
    bool ParseClass();
    bool ParseClassHead(AN_Class& cls);
    bool SkipStruct();
    // The parameters of "template <...>" before a class, each as the member
    // text of a template parameter (see ReadTemplateParam).
    bool ParseTemplateParams(AN_Class& cls);
    // One parameter up to the "," or ">" after it: "T" for a type, "N : int"
    // for a value, "C : template <class> class" for a template, "Ts : class..."
    // for a pack, each with " = default" when it has one, as
    // AX_TemplateParamText writes it; an unnamed one is named "_n" and its
    // position from 1.
    std::string ReadTemplateParam(int index);
    // At "template" of a template parameter: "template <...>", with the
    // keyword after it current.
    std::string ReadTemplateTemplateHead();
    // Whether token is "class" or "typename", alone or with "..." (and a
    // name) glued on: rest gets what follows the keyword.
    static bool SplitTypeKeyword(const std::string& token, std::string& rest);
    // At "class" or "typename": whether a type parameter follows (the name,
    // if any, then ",", ">" or "="), not a value of an elaborated or
    // dependent type ("typename T::size_type N").
    bool IsTypeParameterHead();
    // At a type parameter's keyword: the type of a pack or of a template
    // (head), empty for a plain type, and the name when there is one.
    void ReadTypeParameter(const std::string& head, std::string& type, std::string& name);
    // At "=" of a template parameter: the default up to the "," or ">"
    // outside brackets and type arguments. Every "<" and ">" counts, as in
    // the class test, which pairs them all.
    std::string ReadTemplateDefault();
    // Whether "template <>" (a specialisation's head) is at the current token.
    bool IsEmptyTemplateHead();
    // False, with the error position set, for a base whose type arguments
    // do not close.
    bool ParseBases(AN_Class& cls);
    bool ParseClassBody(AN_Class& cls);
    bool ParseMember(AN_Class& cls) override;
    bool SkipMemberPrelude() override;
    bool SkipAccessDeclaration();
    // Words (with argument lists) right before an access label are what a
    // macro the macro list does not name left behind: passed over, since an
    // access keyword never names a member.
    bool SkipLeftoverBeforeLabel();
    static bool IsAccessWord(const std::string& token);
    // A friend declaration or definition, passed over whole.
    bool SkipFriend();
    // "template <...>" before a member function (not a class).
    bool IsMemberTemplateHead();
    // "class Impl;" inside a class: passed over like one at file level.
    bool IsForwardDeclaration();
    bool IsInitializerBlock();

    // Members.
    bool IsConstructor(const AN_Class& cls, bool& destructor);
    bool ParseConstructor(AN_Class& cls, bool destructor);
    bool IsMethod();
    bool ParseMethod(AN_Class& cls);
    bool ParseMethodTail(AN_Method& method);
    // Past the ";" that ends the declaration and the semicolons after it.
    bool SkipDeclarationRest();
    bool ParseAttribute(AN_Class& cls);
    bool ParseArgument(AN_Method& method, int index) override;
    // Words that never begin a parameter: a macro the macro list does not
    // name that wraps a whole declaration ("DEPRECATED( static void f() );").
    static bool BeginsDeclarationOnly(const std::string& token);
    bool LoneWordNames(AX_DeclMode mode, std::string& type) const override;
    bool StartsName(const std::string& token) const override;
    std::string ReadNameWord() override;
    void AdjustDeclared(AX_DeclMode kind, int index, std::string& type, std::string& name) const override;
    // "operator", or "operator/": "/" is a word byte, so the scanner glues
    // it to the keyword.
    static bool IsOperatorWord(const std::string& token);
    std::string ReadOperatorName();
    // Words that may stand before a constructor's name ("explicit",
    // "constexpr", in any order): modifiers, never a return type.
    static bool IsConstructorWord(const std::string& token);
    // The current access, then the modifier keywords and the words above
    // before a method, constructor or conversion, in any order, each a
    // modifier of it ("constexpr explicit operator bool()").
    void ReadLeadingWords(AN_Method& method);
    // Between a constructor's ")" and its initializer list.
    void ReadAfterParameters(AN_Method& method) override;
    // "noexcept" or "noexcept(condition)": an unconditional one (also
    // "noexcept(true)") becomes the modifier "noexcept"; a condition is read
    // and dropped.
    void ReadNoexcept(AN_Method& method);
    // An exception specification ("throw(...)" up to ';' or '{', then
    // "noexcept"), then "= ..." up to ';': "= 0" makes the method abstract,
    // "= default" and "= delete" add those words.
    void SkipThrows(AN_Method& method);
    // Counts "<" up and ">" down (never below 0: a ">" of "operator>" or
    // "->" closes nothing). Inline: the method test calls it per token.
    static void CountAngle(const std::string& token, int& angles)
    {
        if (token.size() != 1)
            return;
        if (token[0] == '<')
            ++angles;
        else if (token[0] == '>' && angles > 0)
            --angles;
    }
    template <class Member>
    void AddModifiers(Member& member);

    AX_CppScan* m_cppScanner;
    std::string m_access = "private";
    int m_classDepth = 0;
};
