// Reading numbers from dialog fields.
#include "dialogs/base/FieldText.h"

#include <climits>

int AX_LeadingInteger(const wxString& text)
{
    auto it = text.begin();
    while (it != text.end() && (*it == ' ' || *it == '\t'))
        ++it;
    bool negative = false;
    if (it != text.end() && (*it == '-' || *it == '+'))
    {
        negative = *it == '-';
        ++it;
    }
    // A long long holds one more digit past INT_MAX without overflowing, so the check after each
    // digit catches every overflow; " +42abc" gives 42.
    long long value = 0;
    for (; it != text.end() && *it >= '0' && *it <= '9'; ++it)
    {
        value = value * 10 + (*it - '0');
        // "-3000000000" stops here at 3000000000 and returns INT_MIN, while "-2147483648" also
        // ends here and gives INT_MIN, its own value.
        if (value > INT_MAX)
            return negative ? INT_MIN : INT_MAX;
    }
    return static_cast<int>(negative ? -value : value);
}
