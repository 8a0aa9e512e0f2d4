// wxExpr: one value of a clause file (integer, real, word, string or list) and the clause operations on lists.
#pragma once

#include "model/support/SharedString.h"

#include <wx/string.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

enum wxExprType
{
    wxExprInteger, // a 64-bit value, held as long (the int getter takes 32 bits)
    wxExprReal,
    wxExprWord,   // functors, attribute names and the entry word "="
    wxExprString, // every text value
    wxExprList
};

// An attribute name as handed to the clause operations. It views the caller's
// text, so it must not outlive the argument it was made from (a temporary is
// fine for the duration of a call). ASCII literals are widened into a small
// buffer instead of being converted through the locale as a wxString would be;
// other narrow text is converted exactly as wxString converts it.
class AX_ExprName
{
public:
    AX_ExprName(const char* name);
    AX_ExprName(const wchar_t* name) : m_view(name) {}
    AX_ExprName(const wxString& name) : m_view(name.wx_str(), name.length()) {}
    // prefix followed by number in decimal ("region" 3 gives "region3").
    AX_ExprName(const char* prefix, long number);

    AX_ExprName(const AX_ExprName&) = delete;
    AX_ExprName& operator=(const AX_ExprName&) = delete;

    std::wstring_view View() const { return m_view; }

private:
    // Widens an ASCII text into m_buffer; false when it does not fit or holds
    // another byte.
    bool Widen(std::string_view text, size_t offset);

    static constexpr size_t kBufferSize = 48;
    wchar_t m_buffer[kBufferSize];
    wxString m_converted;
    std::wstring_view m_view;
};

// The memory of expression element arrays: small arrays come from per-thread
// pools by size, like the expressions themselves; freed memory is kept for
// later arrays until AX_GiveBackExprMemory.
void* AX_AllocateExprArray(size_t bytes);
// Returns the pooled memory of this thread's expressions to the system when
// none is in use (the clauses of a loaded file are all gone).
void AX_GiveBackExprMemory();
void AX_FreeExprArray(void* block, size_t bytes);

template <class T>
struct AX_ExprArrayAllocator
{
    using value_type = T;
    AX_ExprArrayAllocator() = default;
    template <class U>
    AX_ExprArrayAllocator(const AX_ExprArrayAllocator<U>&)
    {}
    T* allocate(size_t count) { return static_cast<T*>(AX_AllocateExprArray(count * sizeof(T))); }
    void deallocate(T* block, size_t count) { AX_FreeExprArray(block, count * sizeof(T)); }
    template <class U>
    bool operator==(const AX_ExprArrayAllocator<U>&) const
    {
        return true;
    }
    template <class U>
    bool operator!=(const AX_ExprArrayAllocator<U>&) const
    {
        return false;
    }
};

// An expression. A clause is a list whose first element is a word (the
// functor), followed by attribute entries, each a list of the word "=", a word
// naming the attribute and the value. A list owns its elements; element access
// is read-only, so pointers to elements stay valid until the owner is destroyed.
// Not safe for concurrent use, even read-only: lookups build a name index.
class wxExpr
{
public:
    using Elements_t = std::vector<std::unique_ptr<wxExpr>, AX_ExprArrayAllocator<std::unique_ptr<wxExpr>>>;

    explicit wxExpr(long value);
    explicit wxExpr(int value) : wxExpr(static_cast<long>(value)) {}
    explicit wxExpr(double value);
    // A word or a string holding text; wxExprList gives an empty list, the
    // number kinds give 0.
    explicit wxExpr(wxExprType type, wxString text = wxString());
    // A word or a string of length characters (text need not end in a null).
    wxExpr(wxExprType type, const wchar_t* text, size_t length);
    // A word or a string holding the process's shared copy of a text (from
    // AX_SharedString::Find; null gives an empty text); the other kinds as
    // wxExpr(type), without a text to construct.
    wxExpr(wxExprType type, const wxString* shared);
    // A clause: a list holding only the word functor.
    explicit wxExpr(const wxString& functor);
    ~wxExpr();

    wxExpr(const wxExpr&) = delete;
    wxExpr& operator=(const wxExpr&) = delete;

    // Expressions come from a per-thread pool of fixed-size blocks: a diagram
    // holds millions, and the general allocator dominated reading them. The
    // memory of freed expressions is kept for later ones (AX_GiveBackExprMemory).
    static void* operator new(size_t size);
    static void operator delete(void* block, size_t size);

    // A deep copy; client data is not copied.
    std::unique_ptr<wxExpr> Copy() const;

    wxExprType Type() const { return m_type; }
    // An integer's value; a real truncated toward zero (0 when out of range);
    // 0 for the other kinds.
    long IntegerValue() const;
    // A real's value; an integer converted; 0 for the other kinds.
    double RealValue() const;
    // The text of a word (empty for other kinds).
    wxString WordValue() const;
    // The text of a string (empty for other kinds).
    wxString StringValue() const;
    // The text of a word or a string without a copy; empty for other kinds.
    const wxString& Text() const
    {
        if (const auto* shared = std::get_if<const wxString*>(&m_value))
            return **shared;
        const auto* owned = std::get_if<std::unique_ptr<wxString>>(&m_value);
        return owned ? **owned : s_noText;
    }

    // The text of the first element when that is a word; empty otherwise.
    wxString Functor() const;
    // Whether the first element is a word of text name (exact), without a
    // copy of it; the functor of a compacted clause is answered from memory.
    bool HasFunctor(const AX_ExprName& name) const
    {
        const wxExpr* functor = Nth(0);
        return functor && functor->Type() == wxExprWord && AX_TextView(functor->Text()) == name.View();
    }
    // Number of elements of a list (0 for other kinds).
    size_t Number() const { return Elements().size(); }
    // Element i (0 = first) of a list; null when out of range or not a list.
    // The functor of a compacted clause is answered without reading it again.
    const wxExpr* Nth(size_t i) const
    {
        const auto& elements = i == 0 ? Held() : Elements();
        return i < elements.size() ? elements[i].get() : nullptr;
    }
    // The elements of a list (empty for other kinds).
    const Elements_t& Elements() const
    {
        if (m_compacted)
            Expand();
        return Held();
    }

    // An attribute entry: a list of the word "=", name and value.
    static std::unique_ptr<wxExpr> Entry(std::unique_ptr<wxExpr> name, std::unique_ptr<wxExpr> value);

    // A clause that is written as it is filled: each entry or element
    // appended is turned into clause text at once and not kept, so writing a
    // file builds and frees no expressions for it. It holds only its
    // functor (lookups find none of its entries); AX_AppendClauseText writes
    // it as it writes the same clause built in full.
    static std::unique_ptr<wxExpr> ClauseForWriting(const wxString& functor);
    // Whether this is a clause or list that is written as it is filled.
    bool IsForWriting() const;
    // The text of what was appended to a clause or list for writing, with
    // the separators between them; empty for other expressions.
    std::string_view WrittenText() const;
    // An empty list for a value of this expression: one written as it is
    // filled when this is for writing, else an ordinary list.
    std::unique_ptr<wxExpr> NewList() const;
    // Append an integer, a real or a text (word or string) to a list, as
    // Append does with the expression, without one for a list for writing.
    void AppendInteger(long value);
    void AppendReal(double value);
    void AppendText(wxExprType type, const wxString& text);

    // Makes room for count elements in a list (no effect on other kinds).
    void Reserve(size_t count);
    // Appends an element to a list; does nothing (the element is destroyed)
    // when this is not a list or element is null.
    void Append(std::unique_ptr<wxExpr> element);

    // Append an attribute entry; nothing happens when this is not a list (or
    // the value is null). An
    // entry of the same name already present is kept, and readers see it first.
    void AddAttributeValue(const AX_ExprName& name, long value);
    void AddAttributeValue(const AX_ExprName& name, int value) { AddAttributeValue(name, static_cast<long>(value)); }
    void AddAttributeValue(const AX_ExprName& name, double value);
    void AddAttributeValue(const AX_ExprName& name, std::unique_ptr<wxExpr> value);
    void AddAttributeValueString(const AX_ExprName& name, const wxString& text);
    void AddAttributeValueWord(const AX_ExprName& name, const wxString& word);

    // The value of the first attribute entry called name (exact,
    // case-sensitive); null when there is none or this is not a list. From
    // the second lookup on, a long clause answers through a name index.
    const wxExpr* AttributeValue(const AX_ExprName& name) const;

    // Typed reads of an attribute. False when the attribute is missing or of a
    // kind the target does not accept; the target is then unchanged.
    // int, long: integer or real (truncated toward zero; a real out of the
    // target's range is refused). double: real or integer. bool: integer or
    // real, non-zero is true. wxString: word or string.
    bool GetAttributeValue(const AX_ExprName& name, int& target) const;
    bool GetAttributeValue(const AX_ExprName& name, long& target) const;
    bool GetAttributeValue(const AX_ExprName& name, double& target) const;
    bool GetAttributeValue(const AX_ExprName& name, bool& target) const;
    bool GetAttributeValue(const AX_ExprName& name, wxString& target) const;
    bool GetAttributeValue(const AX_ExprName& name, const wxExpr*& target) const;
    // Replaces target with a newly allocated copy of a word or string value;
    // leaves it unchanged (and returns false) when the value is missing or of another kind.
    bool AssignAttributeValue(const AX_ExprName& name, std::unique_ptr<wxString>& target) const;

    // Caller-owned data attached to a clause (readers remember the object
    // made from it); never freed by the expression.
    void SetClientData(void* data);
    void* GetClientData() const;

    // Lets a clause give back the memory of its elements between uses: text
    // is the clause as read (it must outlive the clause and parse as this
    // one clause); kept names the attributes that stay in memory (the
    // vector must outlive the clause as well).
    void SetSource(std::string_view text, const std::vector<std::wstring>* keptNames);
    // Drops every element but the functor and the first entry of each kept
    // name, when a source is set (no effect otherwise). Lookups of kept names
    // answer from memory; any other access reads the clause again from its
    // source. Pointers into the dropped elements become invalid; the functor
    // and the kept entries stay valid for the clause's lifetime.
    void Compact();
    bool IsCompacted() const { return m_compacted; }

private:
    struct Extras;
    static const wxString s_noText;
    static const Elements_t s_noElements;

    // Whether a clause or list for writing is a clause (it holds its
    // functor): its entries go one to a line.
    bool IsWrittenClause() const;
    // The elements as held, without reading a compacted clause again.
    const Elements_t& Held() const
    {
        const auto* elements = std::get_if<Elements_t>(&m_value);
        return elements ? *elements : s_noElements;
    }
    // Reads a compacted clause again from its source; the kept entries are
    // set aside until the next Compact.
    void Expand() const;
    // The answer of a compacted clause for name without reading it again:
    // false when the clause must be read (name not kept).
    bool KeptValue(std::wstring_view name, const wxExpr*& value) const;

    // The value of an empty list, a real 0 or an empty text, by m_type.
    void SetEmptyValue();
    // Holds text as the value: shared when short, else copied.
    void SetText(std::wstring_view text);
    // The name of the attribute entry at position i; null when it is none.
    const wxString* EntryName(size_t i) const;
    const wxExpr* ScanForAttribute(std::wstring_view name) const;
    // The name index of a long clause (m_extras exists); its lookup.
    void BuildNameIndex() const;
    const wxExpr* FindIndexed(std::wstring_view name) const;
    Extras& GetExtras() const;

    // Kept small: a diagram holds millions of expressions, and writing one
    // is bound by walking them.
    wxExprType m_type;
    mutable bool m_lookedUp = false;  // a lookup ran since the last Append
    mutable bool m_compacted = false; // only the functor and kept entries are held
    // Short texts point into a table shared by every expression (never
    // freed); longer ones are held apart, as a wxString is larger than every
    // other value. A compacted clause's elements are read again on demand,
    // hence mutable.
    mutable std::variant<long, double, std::unique_ptr<wxString>, Elements_t, const wxString*> m_value;
    // Client data and, for long clauses, the name index; made on demand.
    mutable std::unique_ptr<Extras> m_extras;
};
