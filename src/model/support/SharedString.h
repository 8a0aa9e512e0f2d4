// AX_SharedString: a text value held once for the whole process when short, else held apart.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <memory>
#include <string_view>

// The characters of a text, without a copy.
inline std::wstring_view AX_TextView(const wxString& text)
{
    return std::wstring_view(text.wx_str(), text.length());
}

// A hash of a text (FNV-1a), for the tables of names and shared texts.
size_t AX_HashText(std::wstring_view text);

// A text that many objects hold alike (region names, colour names): a short
// one points to the process's single copy instead of owning a string, so
// holding it costs no allocation; a long one, or one met once the table is
// full, is held apart. Behaves as a wxString value: copies are independent.
class AX_SharedString
{
public:
    // Texts of at most this many characters are shared.
    static constexpr size_t kSharedLength = 24;

    // The process's copy of text; null when text is longer than kSharedLength
    // or the table is full (it stops growing so that many distinct texts
    // cannot make it large). The copy is never freed or changed. Safe from
    // any thread; a thread looks up the texts it used before without a lock.
    static const wxString* Find(std::wstring_view text);

    AX_SharedString();
    explicit AX_SharedString(const wxString& text) { Set(text); }
    explicit AX_SharedString(const wchar_t* text) { Set(std::wstring_view(text)); }
    AX_SharedString(const AX_SharedString& other);
    AX_SharedString& operator=(const AX_SharedString& other);
    AX_SharedString& operator=(const wxString& text)
    {
        Set(text);
        return *this;
    }

    const wxString& Get() const { return *m_text; }
    void Set(std::wstring_view text);
    void Set(const wxString& text) { Set(AX_TextView(text)); }

private:
    const wxString* m_text;            // the shared copy, or m_owned
    std::unique_ptr<wxString> m_owned; // set only for a text held apart
};
