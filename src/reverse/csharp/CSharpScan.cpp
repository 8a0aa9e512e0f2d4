// The C# source scanner: the base delimiters and the full stop, and verbatim strings.
#include "reverse/csharp/CSharpScan.h"

AX_CSharpScan::AX_CSharpScan()
{
    SetDelimiters("!%&()*+,-.:;<=>[]^{|}~");
}

bool AX_CSharpScan::ReadQuoted(std::string& target, size_t& pos)
{
    const std::string& text = GetText();
    const size_t length = GetLength();
    if (pos >= length || text[pos] != '@')
        return AX_LexScan::ReadQuoted(target, pos);
    size_t quote = pos + 1;
    if (quote < length && text[quote] == '$')
        ++quote;
    if (quote >= length || text[quote] != '"')
        return false;
    size_t end = quote + 1;
    for (;;)
    {
        end = text.find('"', end);
        if (end == std::string::npos)
        {
            end = length;
            break;
        }
        ++end;
        if (end >= length || text[end] != '"')
            break;
        ++end; // "" is a quote inside the literal
    }
    target.append(text, pos, end - pos);
    pos = end;
    return true;
}
