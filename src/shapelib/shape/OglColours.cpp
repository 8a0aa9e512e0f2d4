// Colours as hexadecimal texts and colour-database names.
#include "shapelib/shape/OglColours.h"

#include <wx/gdicmn.h>

int oglHexToDec(const wxString& twoChars)
{
    // Any character that is not a hex digit counts as 0.
    auto digit = [](wxUniChar c) {
        if (c >= '0' && c <= '9')
            return static_cast<int>(c.GetValue() - '0');
        if (c >= 'A' && c <= 'F')
            return static_cast<int>(c.GetValue() - 'A' + 10);
        if (c >= 'a' && c <= 'f')
            return static_cast<int>(c.GetValue() - 'a' + 10);
        return 0;
    };
    // Fewer than two characters give 0, and characters after the second are ignored: "1F" gives
    // 31.
    if (twoChars.length() < 2)
        return 0;
    return digit(twoChars[0]) * 16 + digit(twoChars[1]);
}

wxString oglDecToHex(int value)
{
    static const char digits[] = "0123456789ABCDEF";
    // The & 15 keeps each index inside the table for any int; for 0..255, high is value / 16 and
    // low is value % 16, so 200 gives "C8".
    const int high = (value / 16) & 15;
    const int low = (value - 16 * (value / 16)) & 15;
    return wxString() << digits[high] << digits[low];
}

wxColour oglHexToColour(const wxString& hex)
{
    // Any length other than six gives black.
    if (hex.length() != 6)
        return wxColour(0, 0, 0);
    return wxColour(oglHexToDec(hex.Mid(0, 2)), oglHexToDec(hex.Mid(2, 2)), oglHexToDec(hex.Mid(4, 2)));
}

wxString oglColourToHex(const wxColour& colour)
{
    return oglDecToHex(colour.Red()) + oglDecToHex(colour.Green()) + oglDecToHex(colour.Blue());
}

wxColour oglColourFromName(const wxString& name, const wxColour& fallback)
{
    // A missing database or an unknown name yields a colour that is not ok, so the fallback is
    // returned.
    const wxColour found = wxTheColourDatabase ? wxTheColourDatabase->Find(name) : wxColour();
    return found.IsOk() ? found : fallback;
}
