// The grammar that the Java and C# parsers share: class heads, bodies,
// methods, attributes, arguments and type texts.
#pragma once

#include "reverse/SourceParser.h"

#include <string>

class AX_JavaFamilyParse : public AX_SourceParser
{
public:
    using AX_SourceParser::AX_SourceParser;

protected:
    bool IsModifier(const std::string& token) const override = 0;
    // The word recorded for a modifier keyword; attribute tells whether it
    // qualifies an attribute (or else a class, constructor or method).
    virtual std::string MapModifier(const std::string& token, bool attribute) const = 0;
    // The base list after the class name (never fails).
    virtual void ParseHeritage(AN_Class& cls) = 0;
    // Reads the members that only one language knows (constructors and the
    // like) when one stands at the current token: true when it did, with
    // the outcome in ok.
    virtual bool ParseSpecialMember(AN_Class& cls, bool& ok) = 0;
    // Skips what follows a method's ")" before its body; the default nothing.
    virtual void SkipThrows() {}
    // Whether an expression body ("=> value;") starts at the current token;
    // never by default.
    virtual bool IsExpressionBody() { return false; }
    // At the "=" of "=>": the expression up to its ";" (braces of a lambda
    // counted), the ";" and the token after it.
    bool SkipExpressionBody();

    // A class or interface with its modifiers, heritage and body. Only the
    // outermost one is kept; nested ones are read and dropped.
    bool ParseClass();
    bool ParseMember(AN_Class& cls) override;
    bool ParseMethod(AN_Class& cls);
    // What follows a method's head: an expression body, a block, or ";"
    // with the semicolons after it; leaves the token after it current.
    bool ParseMethodBody();
    bool ParseAttribute(AN_Class& cls);
    // The type text from the current token up to the declared name, which
    // stays the current token.
    std::string ReadType();
    // A name with any "." parts and type arguments after it, with a blank
    // between words and after a comma of the arguments
    // ("java.util.Map<K extends A, V>"); leaves the token after it current.
    std::string ReadDottedName();
    // A base or interface as written: the name read by ReadDottedName with
    // its type arguments ("AbstractMap<K, V>"), which the class head needs.
    std::string ReadBaseName();
    // At the "<" after a method's name: past the type parameters, up to the
    // token after their closing ">".
    void SkipTypeArguments();
    // At a name with "<" peeked after it: whether the group is followed by
    // "(", so the name is a generic method's.
    bool IsGenericMethodName();
    // Member tests by look-ahead from the current token.
    bool IsInitializerBlock();
    bool IsClassDeclaration();
    template <class Member>
    void AddModifiers(Member& member, bool attribute);

private:
    bool ParseClassParts(AN_Class& cls);
    // The name of "Map<K, V>" is "Map", as its file and its constructors are
    // named; "K" and "V" become the class's template parameters.
    static void SetClassName(AN_Class& cls, const std::string& text);
    // Attribute sections ("[In, MarshalAs(...)]") before a declaration.
    void SkipAttributeSections();
    // A nested enum: its head and its body (constants, members) unread.
    bool SkipEnum();
    bool ParseArgument(AN_Method& method, int index) override;
    // A type and name that the scanner read as one word ("Class<E>elementType",
    // since "<" and ">" are word characters in Java) are cut behind the ">"
    // that closes the type arguments.
    static void SplitGluedName(std::string& type, std::string& name);
};
