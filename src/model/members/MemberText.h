// Shared rules of the one-line member texts: visibility, modifier flags, stereotype parts, spacing.
#pragma once

#include <wx/string.h>

#include <initializer_list>
#include <string>

class AX_LexScan;

// Visibility of a member: the sign that opens its text.
enum AX_Visibility : int
{
    AX_VisibilityNone = 0,
    AX_VisibilityPublic = 1,    // "+"
    AX_VisibilityProtected = 2, // "#"
    AX_VisibilityPrivate = 3    // "-"
};

// Modifier flag bits; each is set by its keyword standing as a whole word in a
// modifier text.
enum AX_ModifierFlag : int
{
    AX_ModStatic = 0x2, // also "$" before the name
    AX_ModVirtual = 0x4,
    AX_ModAbstract = 0x8,
    AX_ModInline = 0x10,
    AX_ModFrozen = 0x20,
    AX_ModSynchronized = 0x40,
    AX_ModOverride = 0x80,
    AX_ModEvent = 0x100,
    AX_ModInternal = 0x200,
    AX_ModFriend = 0x400,
    AX_ModVolatile = 0x800,
    AX_ModExtern = 0x1000, // "extern" or "native"
    AX_ModLeaf = 0x2000,
    AX_ModNew = 0x4000,
    // A default method (one with a body, as of a Java interface); on a member
    // C++ can default, "= default" (AX_Operation::IsDefaulted).
    AX_ModDefault = 0x8000,
    AX_ModDelete = 0x10000,   // a C++ member "= delete"
    AX_ModExplicit = 0x20000, // a C++ constructor or conversion that is never implicit
};

// The name of a member whose text holds none.
inline constexpr char AX_NoName[] = "__noName";

// When text holds "<<" and ">>", stereotype gets the text between the first
// of each and text keeps only what follows that ">>"; otherwise neither changes.
void AX_ExtractStereotype(wxString& text, wxString& stereotype);
// The flags of every keyword that stands in text as a whole word
// (case-sensitive): a word is a run of letters, digits, "_" and characters
// beyond ASCII, so "virtual, abstract" sets two flags and "nodelete" none.
int AX_ParseModifiers(const wxString& text);
// Puts a blank before ")", "=", "{" and a single ":" that follow a non-blank,
// so the parts of a member text read apart. Quoted literals, "==", "!=",
// "<=", ">=", "::" and the characters of an "operator...(" name stay as they are.
void AX_SpaceOutTokens(wxString& text);

// Index just past the quoted literal that opens at start (its closing quote
// is the first one behind an even number of backslashes), or the text's end.
size_t AX_LiteralEnd(const std::wstring& text, size_t start);

// Whether a byte may stand in a C-family identifier: letters, digits, "_"
// and every byte from 128 on (so UTF-8 letters count).
bool AX_IsIdentifierByte(char c);

// What the common start of the member parsers reads.
struct AX_MemberStart
{
    int visibility = 0;
    int flags = 0;         // AX_ModStatic for "$" or the caller's static flag
    std::string nameBytes; // the name's tokens joined without blanks
    // The name as C++ spells it: as nameBytes, but an operator name keeps one
    // blank between two words ("operator const char*").
    std::string spelledBytes;
    std::string token; // the token that ended the name
};

// The common start of the member parsers: trims and spaces out text, loads it
// into scan, reads a leading visibility sign, then a "$", then the name up to
// one of nameStops or the end token. False, with nothing loaded, for a blank
// text.
bool AX_BeginMemberText(const wxString& text, bool isStatic, std::initializer_list<const char*> nameStops,
                        AX_LexScan& scan, AX_MemberStart& start);
// The flags of a "{...}" block whose "{" was just read.
int AX_ReadModifierBlock(AX_LexScan& scan);
// The name of joined name bytes: trimmed, without a stereotype part,
// AX_NoName when nothing is left.
wxString AX_MemberName(const std::string& bytes);
// Trimmed text of scanner bytes.
wxString AX_MemberPart(const std::string& bytes);
