// The library's font cache and the mapping of font numbers at the file boundary.
#include "shapelib/shape/OglFonts.h"

#include "model/support/Prompt.h"

#include <wx/font.h>
#include <wx/string.h>

#include <map>
#include <memory>
#include <tuple>

namespace
{

using FontKey = std::tuple<int, int, int, int, bool>;

// The tuple compares field by field, so two requests that differ in any one number get separate
// cache entries.
FontKey KeyOf(const oglFontNumbers& n)
{
    return FontKey(n.pointSize, n.family, n.style, n.weight, n.underlined);
}

// The fonts made from file numbers, and the numbers each was made with, so a
// region writes back what it was created with whatever the toolkit reports.
struct FontCache
{
    // Owns every cached font, keyed by the file numbers it was asked for with.
    std::map<FontKey, std::unique_ptr<wxFont>> fonts;
    // Reverse index from a font's address to its numbers; its keys point into fonts, so an entry
    // must go when its font is freed.
    std::map<const wxFont*, oglFontNumbers> numbers;
};

// A function-local static is built on first use, so the cache exists before any caller asks it for
// a font.
FontCache& Fonts()
{
    static FontCache cache;
    return cache;
}

wxFontWeight WeightFromFile(int weight)
{
    switch (weight)
    {
    case 91: return wxFONTWEIGHT_LIGHT;
    case 92: return wxFONTWEIGHT_BOLD;
    default: return wxFONTWEIGHT_NORMAL;
    }
}

int WeightToFile(int weight)
{
    // A numeric weight of semibold or more gives 92 (bold), light or less gives 91 (light), and
    // anything between, such as medium, gives 90.
    if (weight >= wxFONTWEIGHT_SEMIBOLD)
        return 92;
    if (weight <= wxFONTWEIGHT_LIGHT)
        return 91;
    return 90;
}

} // namespace

wxFont* oglFindOrCreateFont(const oglFontNumbers& numbers)
{
    FontCache& cache = Fonts();
    // operator[] inserts an empty slot for numbers not seen before, so one lookup both finds and
    // reserves the entry.
    std::unique_ptr<wxFont>& slot = cache.fonts[KeyOf(numbers)];
    if (!slot)
    {
        // Out-of-range numbers fall back: a family outside the toolkit's range becomes the default
        // family, any style but italic or slant becomes normal, and a size of 0 or less becomes
        // 10.
        const int family = numbers.family >= wxFONTFAMILY_DEFAULT && numbers.family < wxFONTFAMILY_MAX
                               ? numbers.family
                               : wxFONTFAMILY_DEFAULT;
        const int style = numbers.style == wxFONTSTYLE_ITALIC || numbers.style == wxFONTSTYLE_SLANT
                              ? numbers.style
                              : wxFONTSTYLE_NORMAL;
        const int size = numbers.pointSize > 0 ? numbers.pointSize : 10;
        slot = std::make_unique<wxFont>(size, static_cast<wxFontFamily>(family), static_cast<wxFontStyle>(style),
                                        WeightFromFile(numbers.weight), numbers.underlined);
        // Stores the numbers as requested, not as clamped, so a file's family 99 is reported back
        // as 99.
        cache.numbers[slot.get()] = numbers;
    }
    return slot.get();
}

void oglClearFontCache()
{
    // The reverse index goes first, because its keys are the addresses of the fonts freed next.
    Fonts().numbers.clear();
    Fonts().fonts.clear();
}

oglFontNumbers oglGetFontNumbers(const wxFont& font)
{
    const FontCache& cache = Fonts();
    const auto found = cache.numbers.find(&font);
    if (found != cache.numbers.end())
        return found->second;
    oglFontNumbers numbers;
    // A font that did not come from the cache and is invalid gives the default numbers.
    if (!font.IsOk())
        return numbers;
    numbers.pointSize = font.GetPointSize();
    numbers.family = font.GetFamily();
    numbers.style = font.GetStyle();
    numbers.weight = WeightToFile(font.GetNumericWeight());
    numbers.underlined = font.GetUnderlined();
    return numbers;
}

wxFont* oglMatchFont(int pointSize)
{
    oglFontNumbers numbers;
    numbers.pointSize = pointSize;
    return oglFindOrCreateFont(numbers);
}

int oglParseFontSize(const wxString& answer)
{
    if (answer.empty())
        return 0;
    long size = 0;
    // ToCLong fails on text that is not wholly a number: "12" gives 12, while "0", "41" or "abc"
    // give the message and 0.
    if (!answer.ToCLong(&size) || size <= 0 || size > 40)
    {
        AX_GetPrompt().Tell("Invalid point size!", "Error", AX_Prompt::Icon::Error);
        return 0;
    }
    return static_cast<int>(size);
}
