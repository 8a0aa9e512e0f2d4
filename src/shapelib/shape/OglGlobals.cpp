// Library-wide drawing objects, id counter, font cache and colour text.
#include "shapelib/shape/OglGlobals.h"

#include "shapelib/composite/Constraint.h"

#include "model/support/Prompt.h"
#include "shapelib/basic/CircleShape.h"
#include "shapelib/shape/ControlPoint.h"
#include "shapelib/canvas/Diagram.h"
#include "shapelib/line/LineShape.h"
#include "shapelib/basic/PolygonControlPoint.h"
#include "shapelib/basic/PolygonShape.h"
#include "shapelib/canvas/ShapeCanvas.h"
#include "shapelib/basic/TextShape.h"

#include <wx/brush.h>
#include <wx/cursor.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/listbox.h>
#include <wx/pen.h>
#include <wx/textdlg.h>

#include <map>
#include <memory>
#include <tuple>

wxCursor* g_oglBullseyeCursor = nullptr;
wxFont* g_oglNormalFont = nullptr;
wxPen* g_oglBlackPen = nullptr;
wxPen* g_oglWhiteBackgroundPen = nullptr;
wxPen* g_oglTransparentPen = nullptr;
wxBrush* g_oglWhiteBackgroundBrush = nullptr;
wxPen* g_oglBlackForegroundPen = nullptr;
std::map<long, wxObject*> oglObjectCopyMapping;

namespace
{
// The last id handed out or registered; starting at 0 makes the first new id 1.
long s_lastId = 0;

using FontKey = std::tuple<int, int, int, int, bool>;

// The tuple compares field by field, so requests that differ in any one number get separate cache
// entries.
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
    // Reverse index from a font's address to its numbers; its keys point into fonts and must go
    // when those fonts are freed.
    std::map<const wxFont*, oglFontNumbers> numbers;
};

// A function-local static is built on first use, so the cache exists before wxOGLInitialize asks
// it for the normal font.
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
    // A numeric weight of semibold or more gives 92 (bold), light or less gives 91 (light),
    // anything between gives 90.
    if (weight >= wxFONTWEIGHT_SEMIBOLD)
        return 92;
    if (weight <= wxFONTWEIGHT_LIGHT)
        return 91;
    return 90;
}

// Deleting and nulling together lets a second clean-up do nothing and a later wxOGLInitialize see
// null and create afresh.
template <class T>
void FreeGlobal(T*& object)
{
    delete object;
    object = nullptr;
}

} // namespace

// Classes that files name but no code may mention. An object with external
// linkage referring to their class information keeps them in any program that
// links this file from the static library, so creation by name finds them.
extern const wxClassInfo* const oglRegisteredClasses[];
const wxClassInfo* const oglRegisteredClasses[] = {
    CLASSINFO(wxRectangleShape),      CLASSINFO(wxTextShape),   CLASSINFO(wxPolygonShape),
    CLASSINFO(wxEllipseShape),        CLASSINFO(wxCircleShape), CLASSINFO(wxControlPoint),
    CLASSINFO(wxPolygonControlPoint), CLASSINFO(wxLineShape),   CLASSINFO(wxDiagram),
    CLASSINFO(wxShapeCanvas),         CLASSINFO(wxShapeRegion), CLASSINFO(wxShapeTextLine),
    CLASSINFO(wxAttachmentPoint)};

// Each object is made only while its pointer is null, so calling twice creates nothing new and
// calling after wxOGLCleanUp recreates them all; the normal font is owned by the font cache, not
// by its pointer.
void wxOGLInitialize()
{
    if (!g_oglBullseyeCursor)
        g_oglBullseyeCursor = new wxCursor(wxCURSOR_BULLSEYE);
    if (!g_oglNormalFont)
        g_oglNormalFont = oglFindOrCreateFont(oglFontNumbers());
    if (!g_oglBlackPen)
        g_oglBlackPen = new wxPen(*wxBLACK, 1, wxPENSTYLE_SOLID);
    if (!g_oglWhiteBackgroundPen)
        g_oglWhiteBackgroundPen = new wxPen(*wxWHITE, 1, wxPENSTYLE_SOLID);
    if (!g_oglTransparentPen)
        g_oglTransparentPen = new wxPen(*wxWHITE, 1, wxPENSTYLE_TRANSPARENT);
    if (!g_oglWhiteBackgroundBrush)
        g_oglWhiteBackgroundBrush = new wxBrush(*wxWHITE, wxBRUSHSTYLE_SOLID);
    if (!g_oglBlackForegroundPen)
        g_oglBlackForegroundPen = new wxPen(*wxBLACK, 1, wxPENSTYLE_SOLID);
    OGLInitializeConstraintTypes();
}

void wxOGLCleanUp()
{
    FreeGlobal(g_oglBullseyeCursor);
    g_oglNormalFont = nullptr; // owned by the font cache, freed below
    FreeGlobal(g_oglBlackPen);
    FreeGlobal(g_oglWhiteBackgroundPen);
    FreeGlobal(g_oglTransparentPen);
    FreeGlobal(g_oglWhiteBackgroundBrush);
    FreeGlobal(g_oglBlackForegroundPen);
    // The reverse index goes first, because its keys are the addresses of the fonts freed next;
    // g_oglNormalFont was nulled above for the same reason.
    Fonts().numbers.clear();
    Fonts().fonts.clear();
    OGLCleanUpConstraintTypes();
}

long oglNewId()
{
    // Pre-increment: the first call returns 1, and no id is handed out twice while the counter
    // only rises.
    return ++s_lastId;
}

void oglRegisterId(long id)
{
    // Only raises the counter: registering 42 makes the next new id 43, while registering a
    // smaller id changes nothing, so ids read from a file are not handed out again.
    if (id > s_lastId)
        s_lastId = id;
}

wxFont* oglFindOrCreateFont(const oglFontNumbers& numbers)
{
    FontCache& cache = Fonts();
    // operator[] inserts an empty slot for numbers not seen before, so one lookup both finds and
    // reserves the entry.
    std::unique_ptr<wxFont>& slot = cache.fonts[KeyOf(numbers)];
    if (!slot)
    {
        // Out-of-range numbers fall back: a family outside the toolkit's range becomes the
        // default, any style but italic or slant becomes normal, and a size of 0 or less becomes
        // 10.
        const int family = numbers.family >= wxFONTFAMILY_DEFAULT && numbers.family < wxFONTFAMILY_MAX
                               ? numbers.family : wxFONTFAMILY_DEFAULT;
        const int style = numbers.style == wxFONTSTYLE_ITALIC || numbers.style == wxFONTSTYLE_SLANT
                              ? numbers.style : wxFONTSTYLE_NORMAL;
        const int size = numbers.pointSize > 0 ? numbers.pointSize : 10;
        slot = std::make_unique<wxFont>(size, static_cast<wxFontFamily>(family),
                                        static_cast<wxFontStyle>(style), WeightFromFile(numbers.weight),
                                        numbers.underlined);
        // Stores the numbers as requested, not as clamped, so a file's family 99 is reported back
        // as 99.
        cache.numbers[slot.get()] = numbers;
    }
    return slot.get();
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

int FontSizeDialog(wxWindow* parent, int oldSize)
{
    // A size of 0 or less is offered as 10; a cancelled dialog returns an empty text, which
    // oglParseFontSize turns into 0 without a message.
    const int shown = oldSize <= 0 ? 10 : oldSize;
    const wxString answer =
        wxGetTextFromUser("Enter point size", "Font size", wxString::Format("%d", shown), parent);
    return oglParseFontSize(answer);
}

wxObject* oglCreateObjectOfKind(const wxString& className, const wxClassInfo* kind)
{
    const wxClassInfo* info = wxClassInfo::FindClass(className);
    // Returns null for an unknown name, a missing kind, a class of another kind, or a class that
    // cannot be created (abstract).
    if (!info || !kind || !info->IsKindOf(kind) || !info->IsDynamic())
        return nullptr;
    return info->CreateObject();
}

int oglHexToDec(const wxString& twoChars)
{
    auto digit = [](wxUniChar c) {
        if (c >= '0' && c <= '9')
            return static_cast<int>(c.GetValue() - '0');
        if (c >= 'A' && c <= 'F')
            return static_cast<int>(c.GetValue() - 'A' + 10);
        if (c >= 'a' && c <= 'f')
            return static_cast<int>(c.GetValue() - 'a' + 10);
        // Any other character counts as 0, as does text shorter than two characters: "FF" gives
        // 255 and "8G" gives 128.
        return 0;
    };
    if (twoChars.length() < 2)
        return 0;
    return digit(twoChars[0]) * 16 + digit(twoChars[1]);
}

wxString oglDecToHex(int value)
{
    static const char digits[] = "0123456789ABCDEF";
    // The mask keeps each digit in range, so only the low byte shows: 255 gives "FF", 128 gives
    // "80" and 300 gives "2C".
    const int high = (value / 16) & 15;
    const int low = (value - 16 * (value / 16)) & 15;
    return wxString() << digits[high] << digits[low];
}

wxColour oglHexToColour(const wxString& hex)
{
    // Text not exactly six characters long gives black; "FF8000" gives red 255, green 128 and blue
    // 0.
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
    // With no colour database, or for a name it does not know, the result is invalid and the
    // fallback is returned.
    const wxColour found = wxTheColourDatabase ? wxTheColourDatabase->Find(name) : wxColour();
    return found.IsOk() ? found : fallback;
}

void UpdateListBox(wxListBox* item, const wxArrayString* list)
{
    // A null list box is ignored.
    if (!item)
        return;
    item->Clear();
    if (list)
        item->Append(*list);
}

void oglSetPen(wxDC& dc, const wxPen& pen)
{
    if (!(dc.GetPen() == pen))
        dc.SetPen(pen);
}

void oglSetBrush(wxDC& dc, const wxBrush& brush)
{
    if (!(dc.GetBrush() == brush))
        dc.SetBrush(brush);
}
