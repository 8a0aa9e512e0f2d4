// The Java parser: the file's top-level class or interface with its members.
#include "reverse/java/JavaParse.h"

#include "model/scan/LexScan.h"

AX_JavaParse::AX_JavaParse(AX_LexScan* scanner) : AX_JavaFamilyParse(scanner) {}

AX_JavaParse::~AX_JavaParse() = default;

bool AX_JavaParse::IsModifier(const std::string& token) const
{
    // "default" opens a method of an interface that has a body.
    static const char* const words[] = {"abstract",  "final",    "public", "protected",    "private", "static",
                                        "transient", "volatile", "native", "synchronized", "default"};
    for (const char* word : words)
        if (token == word)
            return true;
    return false;
}

std::string AX_JavaParse::MapModifier(const std::string& token, bool attribute) const
{
    if (AX_TokenIs(token, "final"))
        return attribute ? "frozen" : "leaf";
    return token;
}

bool AX_JavaParse::Parse()
{
    // Leading semicolons are passed, then a "package" clause and any imports, each skip leaving
    // the first token of the next clause current.
    SkipSemicolons(false);
    std::string token = Next();
    if (AX_TokenIs(token, "package"))
        SkipClause();
    while (AX_TokenIs(Token(), "import"))
        SkipClause();
    token = Token();
    // Any other start, such as "@interface", means no class; that still counts as success.
    if (!AX_TokenIs(token, "class") && !AX_TokenIs(token, "interface") && !IsModifier(token))
        return true;
    // A top-level enum declares no class, as an unmodified one does not.
    if (AX_TokenIs(FirstPastModifiers(), "enum"))
        return true;
    return FinishParse(ParseClass());
}

void AX_JavaParse::SkipClause()
{
    // The clause's raw text up to ';', then the ';' and any semicolons after it.
    RawUntil(';', ';');
    Next();
    SkipSemicolons(false);
    Next();
}

void AX_JavaParse::ParseHeritage(AN_Class& cls)
{
    // Names after "extends" become base classes, since an interface may extend several; names
    // after "implements" become interfaces; only this order is read.
    if (AX_TokenIs(Token(), "extends"))
    {
        do
        {
            Next();
            cls.AddBaseClass(ReadBaseName(), "");
        } while (AX_TokenIs(Token(), ','));
    }
    if (AX_TokenIs(Token(), "implements"))
    {
        do
        {
            Next();
            cls.AddInterface(ReadBaseName());
        } while (AX_TokenIs(Token(), ','));
    }
}

void AX_JavaParse::SkipThrows()
{
    if (!AX_TokenIs(Token(), "throws"))
        return;
    do
    {
        Next();
        // Each exception name is read as a dotted name and dropped.
        ReadDottedName();
    } while (AX_TokenIs(Token(), ','));
}

bool AX_JavaParse::ParseSpecialMember(AN_Class& cls, bool& ok)
{
    if (!IsConstructor(cls))
        return false;
    ok = ParseConstructor(cls);
    return true;
}

bool AX_JavaParse::IsConstructor(const AN_Class& cls)
{
    std::string after;
    // "Foo Foo()" is a method, not a constructor: the word after the first "Foo" is "Foo", not
    // "(".
    return FirstPastModifiers(&after) == cls.GetName() && AX_TokenIs(after, '(');
}

bool AX_JavaParse::ParseConstructor(AN_Class& cls)
{
    AN_Method& method = *cls.AddMethod(std::make_unique<AN_Method>());
    method.SetConstructor();
    // With attribute false, "final" maps to "leaf"; the body after any throws clause is skipped,
    // unrecorded.
    AddModifiers(method, false);
    if (!ParseConstructorHead(method, Token()))
        return false;
    SkipThrows();
    return SkipBlock();
}
