// The Java source scanner: ten delimiters, so "<", ">", "*" and "@" stay in words;
// annotations are passed over like comments.
#include "reverse/java/JavaScan.h"

AX_JavaScan::AX_JavaScan()
{
    SetDelimiters("(),.;=[]{}");
}

bool AX_JavaScan::IsAnnotation(const std::string& token)
{
    return token.size() > 1 && token[0] == '@' && token != "@interface";
}

void AX_JavaScan::ReadToken(std::string& target, size_t& pos)
{
    AX_LexScan::ReadToken(target, pos);
    while (IsAnnotation(target))
        SkipAnnotation(target, pos);
}

void AX_JavaScan::SkipAnnotation(std::string& target, size_t& pos)
{
    AX_LexScan::ReadToken(target, pos);
    while (AX_TokenIs(target, '.'))
    {
        AX_LexScan::ReadToken(target, pos);
        AX_LexScan::ReadToken(target, pos);
    }
    if (!AX_TokenIs(target, '('))
        return;
    // Literals are whole tokens, so a ")" inside one counts for nothing.
    for (int depth = 1; depth > 0 && target != AX_EndToken;)
    {
        AX_LexScan::ReadToken(target, pos);
        depth += AX_TokenIs(target, '(') ? 1 : AX_TokenIs(target, ')') ? -1 : 0;
    }
    AX_LexScan::ReadToken(target, pos);
}
