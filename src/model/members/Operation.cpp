// One operation of a class with its arguments, parsed from its one-line text.
#include "model/members/Operation.h"

#include "model/members/MemberText.h"
#include "model/scan/LexScan.h"
#include "model/support/FileHelpers.h"

namespace
{

// Called after "(": reads the argument text up to the matching ")" and
// returns the token after that ")". The call operator's name "operator" gets
// its "()" first, and its argument list is the next parenthesis.
std::string ReadArgumentText(AX_LexScan& scan, AX_MemberStart& start, std::string& argumentBytes)
{
    std::string& nameBytes = start.nameBytes;
    AX_TrimWhiteSpace(nameBytes);
    std::string token = "(";
    if (nameBytes == "operator")
    {
        scan.NextToken();
        nameBytes += "()";
        start.spelledBytes = nameBytes;
        scan.ReadUntil('(', '\0');
        token = scan.NextToken();
    }
    if (token != "(")
        return token;
    argumentBytes = scan.ReadBalanced(')', '(', ')');
    scan.NextToken();
    return scan.NextToken();
}

// An empty token counts as a delimiter, the end token as a word.
bool StartsWithDelimiter(const AX_LexScan& scan, const std::string& token)
{
    return token.empty() || scan.IsDelimiter(token[0]);
}

// Loads the trimmed text into scan; false for a blank text.
bool LoadTrimmed(AX_LexScan& scan, const wxString& text)
{
    wxString trimmed = text;
    trimmed.Trim(true).Trim(false);
    if (trimmed.empty())
        return false;
    scan.SetText(AX_TextToScanBytes(trimmed));
    return true;
}

} // namespace

bool AX_Operation::Parse(const wxString& text, const wxString& className, bool isStatic)
{
    AX_LexScan scan;
    AX_MemberStart start;
    if (!AX_BeginMemberText(text, isStatic, {"(", ":", "{"}, scan, start))
        return false;

    std::string& token = start.token;
    std::string argumentBytes;
    std::string returnBytes;
    if (token == "(")
        token = ReadArgumentText(scan, start, argumentBytes);
    if (token == ":")
    {
        returnBytes = scan.ReadUntil('{', '\0');
        token = scan.NextToken();
    }
    if (token == "{")
        start.flags |= AX_ReadModifierBlock(scan);

    name = AX_MemberName(start.nameBytes);
    spelledName = AX_MemberName(start.spelledBytes);
    returnType = AX_MemberPart(returnBytes);
    visibility = start.visibility;
    modifierFlags |= start.flags;
    isConstructor = name == className;
    isDestructor = name == "~" + className;
    ParseArguments(AX_MemberPart(argumentBytes));
    GetSignature(signature);
    return true;
}

// Commas split arguments only outside parentheses, braces and angle
// brackets; "map<int, int> m" and "v : vector<int> = {1, 2}" stay one
// argument. In a default value "<" and ">" are
// mostly shifts and comparisons ("a : int = 1<<3, b : int = 2"): there only
// a "<" right after a name that no "<" or "=" follows opens type arguments
// ("std::map<int, int>()"), and a ">" closes only what is open.
void AX_Operation::ParseArguments(const wxString& text)
{
    AX_LexScan scan;
    if (!LoadTrimmed(scan, text))
        return;
    int parenDepth = 0;
    int angleDepth = 0;
    bool inDefault = false;
    std::string current;
    std::string previous;
    std::string token = scan.NextToken();
    for (;;)
    {
        if (token == AX_EndToken || (token == "," && parenDepth == 0 && angleDepth == 0))
        {
            ParseArgument(AX_ScanBytesToText(current));
            if (token == AX_EndToken)
                return;
            current.clear();
            inDefault = false;
            token = scan.NextToken();
            continue;
        }
        const std::string next = scan.NextToken();
        const bool opensArguments = !inDefault || (!previous.empty() && AX_OpensTypeArguments(previous[0], next[0]));
        parenDepth += (token == "(" || token == "{") - (token == ")" || token == "}");
        if (token == "<" && opensArguments)
            ++angleDepth;
        else if (token == ">" && angleDepth > 0)
            --angleDepth;
        inDefault = inDefault || (token == "=" && parenDepth == 0 && angleDepth == 0);
        previous = token;
        current += token;
        if (!StartsWithDelimiter(scan, token) && !StartsWithDelimiter(scan, next))
            current += ' ';
        token = next;
    }
}

void AX_Operation::ParseArgument(const wxString& text)
{
    AX_LexScan scan;
    if (!LoadTrimmed(scan, text))
        return;
    auto argument = std::make_unique<AX_OperationArg>();
    argument->name = AX_MemberPart(scan.ReadUntil(':', '='));
    std::string token = scan.NextToken();
    if (token == ":")
    {
        argument->type = AX_MemberPart(scan.ReadUntil('=', '\0'));
        token = scan.NextToken();
    }
    if (token == "=")
        argument->defaultValue = AX_MemberPart(scan.ReadUntil('\0', '\0'));
    if (argument->name.empty())
        argument->name = AX_NoName;
    // A lone type, or a C-style "type name", has no separate name.
    if (argument->type.empty())
        std::swap(argument->type, argument->name);
    AddArgument(std::move(argument));
}

void AX_Operation::AddArgument(std::unique_ptr<AX_OperationArg> argument)
{
    if (argument)
        arguments.push_back(std::move(*argument));
}

void AX_Operation::GetSignature(wxString& text) const
{
    std::string types;
    for (const auto& argument : arguments)
        types += AX_TextToScanBytes(argument.type);
    const unsigned crc = AX_UpdateCrc16(types.data(), types.size(), 0);
    text = wxString::Format("%d-%d", static_cast<int>(arguments.size()), static_cast<int>(crc));
}

bool AX_Operation::IsDefaulted() const
{
    if ((modifierFlags & AX_ModDefault) == 0)
        return false;
    if (isConstructor || isDestructor)
        return true;
    static const char* const defaultable[] = {"operator=",  "operator==", "operator!=", "operator<",
                                              "operator<=", "operator>",  "operator>=", "operator<=>"};
    for (const char* operatorName : defaultable)
        if (name == operatorName)
            return true;
    return false;
}
