// The C++ source scanner: the base delimiters, joined lines and the generator's comment markers.
#include "reverse/cpp/CppScan.h"

AX_CppScan::AX_CppScan()
{
    SetJoinsSplicedLines(true);
}

bool AX_CppScan::ReadMarkerComment(char marker)
{
    const std::string& text = GetText();
    for (size_t pos = GetPos(); pos < text.size(); ++pos)
    {
        if (text.compare(pos, 2, "//") == 0 && pos + 2 < text.size() && text[pos + 2] == marker)
        {
            SetPos(pos + 3);
            return true;
        }
        if (text[pos] == '\n' || !IsWhiteSpace(text[pos]))
            return false;
    }
    return false;
}
