// The library's font cache and the font numbers diagram files hold.
#pragma once

class wxFont;
class wxString;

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
// Frees every cached font (wxOGLCleanUp); pointers to them dangle afterwards.
void oglClearFontCache();

// The swiss, normal, normal font of that point size (not owned).
wxFont* oglMatchFont(int pointSize);

// The check behind FontSizeDialog: the size, or 0 (and a message) when the
// answer is not a number from 1 to 40; an empty answer gives 0 silently.
int oglParseFontSize(const wxString& answer);
