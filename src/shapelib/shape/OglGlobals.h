// Library-wide drawing objects of the shape library, its id counter, font
// numbering at the file boundary, class-name creation and colour/hex text.
#pragma once

#include <wx/string.h>
#include <wx/colour.h>

#include <map>

class wxBrush;
class wxDC;
class wxPen;

class wxCursor;
class wxFont;
class wxPen;
class wxBrush;
class wxWindow;
class wxListBox;
class wxArrayString;
class wxClassInfo;
class wxObject;

// Created by wxOGLInitialize, freed and set to null by wxOGLCleanUp. Shapes keep
// pointers to them (not owned) and must not outlive the clean-up.
extern wxCursor* g_oglBullseyeCursor;
extern wxFont* g_oglNormalFont;
extern wxPen* g_oglBlackPen;
extern wxPen* g_oglWhiteBackgroundPen;
extern wxPen* g_oglTransparentPen;
extern wxBrush* g_oglWhiteBackgroundBrush;
extern wxPen* g_oglBlackForegroundPen;

// Object copies made during one top-level shape copy, keyed by the original
// (as an integer); emptied by wxShape::CreateNewCopy on request.
extern std::map<long, wxObject*> oglObjectCopyMapping;

// Needs the toolkit up (call from OnInit). Safe to call again after a clean-up.
void wxOGLInitialize();
void wxOGLCleanUp();

// Shape and arrowhead identifiers: a long counter owned by the library.
// oglNewId returns a value greater than every id handed out or registered.
long oglNewId();
// Raises the counter past id, so later new ids are greater.
void oglRegisterId(long id);

// Font numbers as files hold them: family 70-76, style 90/93/94, weight 90
// normal, 91 light, 92 bold.
struct oglFontNumbers
{
    int pointSize = 10;
    int family = 74;
    int style = 90;
    int weight = 90;
    bool underlined = false;
};

// A font of the library's font cache (owned by it until wxOGLCleanUp) made from
// file numbers; the same numbers give the same font object.
wxFont* oglFindOrCreateFont(const oglFontNumbers& numbers);
// The numbers a font was created with when it came from oglFindOrCreateFont,
// otherwise the toolkit's values mapped to file numbers.
oglFontNumbers oglGetFontNumbers(const wxFont& font);

// The swiss, normal, normal font of that point size (not owned).
wxFont* oglMatchFont(int pointSize);

// Asks for a point size; 0 when cancelled, empty or invalid (invalid answers
// are reported through the prompt).
int FontSizeDialog(wxWindow* parent, int oldSize);
// The check behind FontSizeDialog: the size, or 0 (and a message) when the
// answer is not a number from 1 to 40; an empty answer gives 0 silently.
int oglParseFontSize(const wxString& answer);

// Clears the list box and appends the strings (a null list only clears).
void UpdateListBox(wxListBox* item, const wxArrayString* list);

// Creates an object by its registered class name only when that class is a kind
// of `kind` and can be created; otherwise null (the caller skips the entry).
wxObject* oglCreateObjectOfKind(const wxString& className, const wxClassInfo* kind);

template <class T>
T* oglCreateByClassName(const wxString& className, const wxClassInfo* kind)
{
    return static_cast<T*>(oglCreateObjectOfKind(className, kind));
}

// Hexadecimal colour text as the diagram files hold it ("FF8000").
int oglHexToDec(const wxString& twoChars);
wxString oglDecToHex(int value);
wxColour oglHexToColour(const wxString& hex);
wxString oglColourToHex(const wxColour& colour);

// The colour-database colour of a name, or `fallback` for an unknown name.
wxColour oglColourFromName(const wxString& name, const wxColour& fallback);

// Set the dc's pen or brush unless it already holds an equal one: a dc that
// draws through a graphics context makes a new graphics pen or brush at every
// set, even an unchanged one.
void oglSetPen(wxDC& dc, const wxPen& pen);
void oglSetBrush(wxDC& dc, const wxBrush& brush);
