// One attribute of a class, parsed from its one-line text.
#include "model/members/Attribute.h"

#include "model/members/MemberText.h"
#include "model/scan/LexScan.h"

namespace
{

// The value after "=": an optional braced part, then the raw text up to "{".
// It is read raw, not token by token, so blanks inside it survive ("new Foo()").
std::string ReadInitialValue(AX_LexScan& scan)
{
    std::string value;
    scan.GetToken();
    if (scan.PeekToken() == "{")
    {
        scan.NextToken();
        value = "{" + scan.ReadBalanced('}', '{', '}');
        if (scan.NextToken() == "}")
            value += "}";
    }
    value += scan.ReadUntil('{', '\0');
    return value;
}

} // namespace

bool AX_Attribute::Parse(const wxString& text, bool isStatic)
{
    AX_LexScan scan;
    AX_MemberStart start;
    if (!AX_BeginMemberText(text, isStatic, {":", "=", "{"}, scan, start))
        return false;

    std::string& token = start.token;
    std::string typeBytes;
    std::string valueBytes;
    if (token == ":")
    {
        typeBytes = scan.ReadUntil('{', '=');
        token = scan.NextToken();
    }
    if (token == "=")
    {
        valueBytes = ReadInitialValue(scan);
        token = scan.NextToken();
    }
    if (token == "{")
        start.flags |= AX_ReadModifierBlock(scan);

    name = AX_MemberName(start.nameBytes);
    type = AX_MemberPart(typeBytes);
    initialValue = AX_MemberPart(valueBytes);
    visibility = start.visibility;
    modifierFlags |= start.flags;
    return true;
}
