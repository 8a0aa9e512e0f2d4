// Common ground of the source parsers: the scanner they read, the classes they
// keep, and the token phrases every grammar shares.
#pragma once

#include "model/scan/LexScan.h"
#include "reverse/analysis/Class.h"

#include <cstddef>
#include <string>
#include <vector>

// The type part of a declaration, read up to its declarator.
struct AX_TypeWords
{
    std::string type;
    int words = 0;                // type words before and including the declarator
    bool array = false;           // a "[" follows the declarator
    bool functionPointer = false; // "(...)(" follows the declarator
};

// What a C or C++ declaration declares; it decides how its name is read.
enum class AX_DeclMode
{
    FunctionHead, // a function or method: its parameter list follows the name
    Variable,     // a variable, field or attribute
    Argument      // a parameter of a function
};

class AX_SourceParser
{
public:
    // The scanner is not owned and must outlive the parser.
    explicit AX_SourceParser(AX_LexScan* scanner);
    virtual ~AX_SourceParser();
    AX_SourceParser(const AX_SourceParser&) = delete;
    AX_SourceParser& operator=(const AX_SourceParser&) = delete;

    // The classes kept so far, owned by the parser.
    const AN_ClassList& GetClasses() const { return m_classes; }
    // The classes read and left out of GetClasses as specialisations of a
    // class kept there ("Box<bool> (line 12)"; see AN_MergeRepeatedClasses).
    const std::vector<std::string>& GetLeftOut() const { return m_leftOut; }

    // Nesting of classes (or linkage blocks) deeper than this is an error, so
    // a hostile file cannot exhaust the stack.
    static constexpr int MaxNesting = 256;

protected:
    // The token readers return the scanner's own texts: the current token
    // stays until the next read that moves the position; a look-ahead token
    // only until the next read of any kind. (Inline: the parsers call them
    // for every token and look-ahead step.)
    // The current token (restarts the look-ahead behind it).
    const std::string& Token() { return m_scanner.GetToken(); }
    // Reads the next token and returns it.
    const std::string& Next() { return m_scanner.NextToken(); }
    // Restarts the look-ahead and returns the token after the current one.
    const std::string& After()
    {
        m_scanner.GetToken();
        return Peek();
    }
    // One token further ahead. Look-ahead is budgeted in proportion to the
    // text, so no input makes the tests quadratic; a spent budget reads as
    // the end of the text and makes the parse fail (see BudgetSpent).
    const std::string& Peek()
    {
        if (m_peekBudget == 0)
        {
            m_budgetSpent = true;
            return EndToken;
        }
        --m_peekBudget;
        return m_scanner.PeekToken();
    }
    bool BudgetSpent() const { return m_budgetSpent; }
    // Looks ahead to the token that closes the group opened by the token
    // peeked last (nested groups of the one-character tokens open and close
    // counted). False when the end of the text, or a ";" when semicolonEnds,
    // comes first.
    bool PeekPastGroup(char open, char close, bool semicolonEnds = false);

    // The type words of a C or C++ declaration up to the declarator, which
    // stays the current token. A qualifier "Owner::" (or "Owner<...>::") of
    // the given owner is dropped; arrayEnds lets a "[" end the type.
    AX_TypeWords ReadTypeWords(const std::string& owner, bool arrayEnds);
    // A C or C++ declaration from the current token: the type words up to the
    // declarator, the declared name (see ReadDeclaredName), a bit-field width
    // (dropped) and bracket groups after the name; a variadic parameter
    // "..." is named "..." with no type. index is an argument's
    // position from 1, or 0; a qualifier "owner::" is dropped; arrayEnds lets
    // a "[" end the type words. Leaves the token after the declaration current.
    void ReadDeclaration(AX_DeclMode mode, int index, const std::string& owner, bool arrayEnds, std::string& type,
                         std::string& name);
    // The declared name at the current token, given the type words read so
    // far: a function pointer "(*f)" (with its parameters unless mode is a
    // function head), an array, the last of several words, a word that
    // StartsName accepts alone, or else a lone word (see LoneWordNames).
    void ReadDeclaredName(AX_DeclMode mode, int index, const AX_TypeWords& words, std::string& type, std::string& name);
    // A lone word without an index is a type named "_unknown" unless this
    // returns true: then the word is the name and type, given what stood
    // before the word ("*" of "*f"), is made its whole type (empty when
    // unknown). type is left alone when it returns false.
    virtual bool LoneWordNames(AX_DeclMode mode, std::string& type) const;
    // Whether the token starts a declared name even as the only word, and
    // the name read from it (leaving its last token current).
    virtual bool StartsName(const std::string& token) const;
    virtual std::string ReadNameWord();
    // Last touches of a language to a declared type and name.
    virtual void AdjustDeclared(AX_DeclMode mode, int index, std::string& type, std::string& name) const;
    // At the word before "(*name)": "(*name)", and with withParameters the
    // parameter group after it ("(*name)(int a)"), whose ")" then is the
    // current token (and read says so); otherwise the token after "(*name)" is.
    std::string ReadFunctionPointerName(bool withParameters, bool* read = nullptr);
    // At a declarator followed by "[": the declarator with its bracket group;
    // leaves the token after it current.
    std::string ReadArrayDeclarator();
    // Whether a token counts as a word of a type; by default every word.
    virtual bool IsTypeWord(const std::string& token) const;
    // Whether a type text gets a blank between current and next; by default
    // when neither is a delimiter token.
    virtual bool BlankInType(const std::string& current, const std::string& next) const;
    // A further end of a type beside the common ones; none by default.
    virtual bool EndsTypeAt(const std::string& current, const std::string& next) const;
    // The modifier keywords of the language; none by default.
    virtual bool IsModifier(const std::string& token) const;
    // The first token past the modifier keywords, with the one after it.
    std::string FirstPastModifiers(std::string* after = nullptr);
    // Past the modifier keywords, the first of "=", "(", ";" (and "[" when
    // bracketEnds) or the end of the text; before gets the token before it.
    std::string FirstStopPastModifiers(bool bracketEnds, std::string* before = nullptr);
    // Whether "{" comes before ";" and the end, from token (already read) on.
    bool BraceComesFirst(std::string token);
    // At a name: whether "::" follows it, after an optional "<...>".
    bool IsOwnQualifier();
    // At the word before a "(": whether "(...)" and another "(" follow.
    bool IsFunctionPointer();

    static bool IsEnd(const std::string& token) { return token.size() == EndToken.size() && token == EndToken; }
    bool IsDelimiterToken(const std::string& token) const;
    bool StartsWithDelimiter(const std::string& text) const;

    // Remembers the current position (or pos when above 0) as the error
    // position; returns false for the caller to pass on.
    bool ErrorHere(size_t pos = 0);
    size_t Position() const;
    // The line of pos, 1 for the first; cheap for positions read in order.
    int LineOf(size_t pos);
    bool DirectiveCrossed() const;

    // Skips ';' and blanks after the current token; with readOn the next
    // token is read when anything was skipped.
    bool SkipSemicolons(bool readOn);
    // Raw reads; each leaves its text as the current token and returns it.
    std::string RawUntil(char stop1, char stop2);
    std::string RawBalanced(char stop, char open, char close);
    std::string RawBalancedUntil(char stop1, char stop2, char open, char close);
    std::string RawArgumentValue();

    // The block at the current "{": its text up to the matching "}", then
    // the semicolons after it; leaves the token after them current.
    bool SkipBlock();
    // A further declarator of a declaration list ("*b", "c[3]"): tokens joined
    // without blanks up to ";", "=", a bracket, or "," or a bit-field's ":"
    // outside square brackets; leaves the token after it (and after any
    // bit-field width) current.
    std::string ReadDeclarator();
    // At the ":" of a bit-field: past its width, up to "," or ";".
    void SkipBitFieldWidth();
    // At a "[": the bracket group up to its matching "]", which becomes the
    // current token.
    std::string ReadArraySuffix();
    // At "(": the argument list up to its ")" and the token after it.
    bool ParseParameters(AN_Method& method);
    // Names a constructor or destructor and reads its argument list from the
    // token after the name, what ReadAfterParameters takes, then an
    // initializer list (":" up to the body).
    bool ParseConstructorHead(AN_Method& method, const std::string& name);
    // What a language lets stand between a constructor's ")" and its
    // initializer list; nothing by default.
    virtual void ReadAfterParameters(AN_Method&) {}
    // The arguments after "(", up to the token that ends them; false when
    // one is refused.
    bool ParseArguments(AN_Method& method);
    // One argument with its position from 1, up to "," or ")"; false, with
    // the error position set, for what no parameter can be.
    virtual bool ParseArgument(AN_Method& method, int index) = 0;
    // After a "," of a declaration list: a further variable of owner, copied
    // from pattern (the first variable) and named by the next declarator. Its
    // type is the list's shared type (see DeclaratorsOwnPointers) with the
    // declarator's own leading "*" and "&" (or one other character that
    // MovesToType accepts); an empty name becomes emptyName.
    AN_Variable& AddDeclaredVariable(AN_Class& owner, const AN_Variable& pattern, const std::string& emptyName);
    virtual bool MovesToType(char c) const;
    // Whether "*" and "&" belong to each declarator of a list (C, C++) rather
    // than to the type they share (Java, C#): "int *a, b;" makes b an int.
    virtual bool DeclaratorsOwnPointers() const { return false; }
    // The type a declaration list shares, from its first variable's type:
    // the part before the first "*" or "&" outside brackets.
    static std::string SharedType(const std::string& firstType);
    // The variables of one declaration: the first named name, then one per
    // further declarator, each with its "= value" (up to ";" or "," outside
    // braces), up to the ";" that must end it.
    bool ParseDeclaredVariables(AN_Class& owner, const AN_Variable& pattern, const std::string& name,
                                const std::string& emptyName);
    // "= value" after an argument: up to "," or ")" outside parentheses.
    void ReadArgumentDefault(AN_Argument& argument);
    // The ";" that must end a declaration, the semicolons after it and the
    // token after them.
    bool EndDeclaration();
    // The members of a body up to its "}" and the token after it. A body cut
    // off by the end of the text fails at the start of its last member.
    bool ParseMembers(AN_Class& cls);
    // Skips what may stand before a member; the default skips nothing.
    virtual bool SkipMemberPrelude() { return true; }
    // Skips what follows a member; by default the semicolons after it.
    virtual void SkipAfterMember() { SkipSemicolons(false); }
    // Classifies and reads one member at the current token (which may be
    // "}" or the end of the text after a prelude: nothing to read then).
    virtual bool ParseMember(AN_Class& cls) = 0;
    // Guards recursion into nested declarations.
    bool EnterNesting();
    // The end of a parse that went as ok says: a spent look-ahead budget
    // fails it; a success merges the classes read twice (from both branches
    // of an #if, or the parts of a C# partial class) and leaves one member
    // per signature.
    bool FinishParse(bool ok);
    void LeaveNesting() { --m_nesting; }
    int Nesting() const { return m_nesting; }

    AX_LexScan& m_scanner;
    AN_ClassList m_classes;

private:
    static const std::string EndToken;
    std::vector<std::string> m_leftOut;
    // Newlines counted before m_linesTo (see LineOf).
    size_t m_linesTo = 0;
    int m_lines = 0;
    size_t m_peekBudget;
    bool m_budgetSpent = false;
    int m_nesting = 0;
};

// Normalised blanks of a raw text (newlines to blanks, other controls dropped,
// both ends trimmed).
std::string AX_Normalized(std::string text);
