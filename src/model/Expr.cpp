// wxExpr: construction, element access and the attribute entries of clauses.
#include "model/Expr.h"

#include <climits>
#include <cmath>
#include <string_view>
#include <unordered_map>

namespace {

// Clauses longer than this get a name index on their first lookup; shorter
// ones are scanned, which is cheaper than hashing.
constexpr size_t kIndexThreshold = 12;

// A static empty string lets Text() return a reference for kinds that are not text, without
// binding to a temporary.
const wxString& EmptyText()
{
    static const wxString empty;
    return empty;
}

// The view borrows the string's buffer, so it is valid only while that string lives and stays
// unchanged.
std::wstring_view View(const wxString& text)
{
    return std::wstring_view(text.wx_str(), text.length());
}

// A real truncated toward zero into [low, high]; false when it does not fit
// (or is not a number), since the conversion would be undefined.
bool TruncateReal(double value, double low, double high, long& result)
{
    // The bounds are widened by one because truncation moves a value toward zero. With high 100,
    // the value 100.7 passes and gives 100, while 101.0 fails. NaN fails both comparisons.
    if (!(value > low - 1.0 && value < high + 1.0))
        return false;
    result = static_cast<long>(value);
    return true;
}

// A number value as a long within [low, high]; false for other kinds.
bool NumberAsLong(const wxExpr* value, double low, double high, long& result)
{
    if (!value)
        return false;
    // Integers are range-checked directly, so a long outside an int target's range is rejected
    // rather than cut down.
    if (value->Type() == wxExprInteger) {
        const long number = value->IntegerValue();
        if (number < low || number > high)
            return false;
        result = number;
        return true;
    }
    // Reals are truncated: 2.9 gives 2 and -2.9 gives -2. Words, strings and lists return false.
    if (value->Type() == wxExprReal)
        return TruncateReal(value->RealValue(), low, high, result);
    return false;
}

} // namespace

// Position of the first entry of each attribute name; the keys view the name
// words, which live as long as the clause and are never changed.
class wxExpr::NameIndex
{
public:
    std::unordered_map<std::wstring_view, size_t> positions;
};

wxExpr::wxExpr(wxExprType type) : m_type(type) {}

wxExpr::wxExpr(long value) : m_type(wxExprInteger), m_integer(value) {}

wxExpr::wxExpr(double value) : m_type(wxExprReal), m_real(value) {}

// For any other type the text is dropped and m_text stays empty.
wxExpr::wxExpr(wxExprType type, wxString text) : m_type(type)
{
    // wxString has no move constructor: swapping keeps a temporary's buffer.
    if (type == wxExprWord || type == wxExprString)
        m_text.swap(text);
}

// The functor becomes the first element, so Functor() of wxExpr("node") returns "node". Attribute
// entries are appended after it.
wxExpr::wxExpr(const wxString& functor) : m_type(wxExprList)
{
    m_elements.push_back(std::make_unique<wxExpr>(wxExprWord, functor));
}

wxExpr::~wxExpr() = default;

// Every field is copied whatever the type, and the elements are copied recursively. The name index
// is not copied; AttributeValue builds it again on demand.
std::unique_ptr<wxExpr> wxExpr::Copy() const
{
    std::unique_ptr<wxExpr> copy(new wxExpr(m_type));
    copy->m_integer = m_integer;
    copy->m_real = m_real;
    copy->m_text = m_text;
    copy->m_elements.reserve(m_elements.size());
    for (const auto& element : m_elements)
        copy->m_elements.push_back(element->Copy());
    return copy;
}

long wxExpr::IntegerValue() const
{
    if (m_type == wxExprInteger)
        return m_integer;
    // A real is truncated, so 7.8 gives 7. A real outside long's range, NaN, or any kind that is
    // not a number gives 0.
    long result = 0;
    if (m_type == wxExprReal && TruncateReal(m_real, double(LONG_MIN), double(LONG_MAX), result))
        return result;
    return 0;
}

double wxExpr::RealValue() const
{
    if (m_type == wxExprReal)
        return m_real;
    // An integer widens to double; words, strings and lists give 0.0.
    if (m_type == wxExprInteger)
        return static_cast<double>(m_integer);
    return 0.0;
}

wxString wxExpr::WordValue() const
{
    return m_type == wxExprWord ? m_text : wxString();
}

wxString wxExpr::StringValue() const
{
    return m_type == wxExprString ? m_text : wxString();
}

const wxString& wxExpr::Text() const
{
    return (m_type == wxExprWord || m_type == wxExprString) ? m_text : EmptyText();
}

wxString wxExpr::Functor() const
{
    // Returns empty for a non-list, an empty list, or a list whose head is not a word.
    if (m_type != wxExprList || m_elements.empty() || m_elements.front()->m_type != wxExprWord)
        return wxString();
    return m_elements.front()->m_text;
}

const wxExpr* wxExpr::Nth(size_t i) const
{
    // An out-of-range i gives null, so AttributeValue returns null for an entry that has only two
    // elements.
    return i < m_elements.size() ? m_elements[i].get() : nullptr;
}

void wxExpr::Append(std::unique_ptr<wxExpr> element)
{
    // Non-lists and null elements are ignored without any signal to the caller.
    if (m_type != wxExprList || !element)
        return;
    m_elements.push_back(std::move(element));
    // A new element can add a name, so the index is dropped and rebuilt on the next lookup in a
    // long clause.
    m_index.reset();
}

void wxExpr::AddAttributeValue(const wxString& name, std::unique_ptr<wxExpr> value)
{
    if (m_type != wxExprList || !value)
        return;
    // Each attribute is stored as the three-element list [=, name, value]. EntryName recognises
    // this shape, and the writer prints it as "name = value".
    std::unique_ptr<wxExpr> entry(new wxExpr(wxExprList));
    entry->m_elements.reserve(3);
    entry->m_elements.push_back(std::make_unique<wxExpr>(wxExprWord, wxString("=")));
    entry->m_elements.push_back(std::make_unique<wxExpr>(wxExprWord, name));
    entry->m_elements.push_back(std::move(value));
    Append(std::move(entry));
}

void wxExpr::AddAttributeValue(const wxString& name, long value)
{
    AddAttributeValue(name, std::make_unique<wxExpr>(value));
}

void wxExpr::AddAttributeValue(const wxString& name, double value)
{
    AddAttributeValue(name, std::make_unique<wxExpr>(value));
}

void wxExpr::AddAttributeValueString(const wxString& name, const wxString& text)
{
    AddAttributeValue(name, std::make_unique<wxExpr>(wxExprString, text));
}

void wxExpr::AddAttributeValueWord(const wxString& name, const wxString& word)
{
    AddAttributeValue(name, std::make_unique<wxExpr>(wxExprWord, word));
}

// The caller must pass i < m_elements.size(); both callers' loops ensure this. Any first word that
// starts with "=" qualifies.
const wxString* wxExpr::EntryName(size_t i) const
{
    const wxExpr& entry = *m_elements[i];
    if (entry.m_type != wxExprList || entry.m_elements.size() < 2)
        return nullptr;
    const wxExpr& equals = *entry.m_elements[0];
    const wxExpr& name = *entry.m_elements[1];
    if (equals.m_type != wxExprWord || !equals.m_text.StartsWith("=") || name.m_type != wxExprWord)
        return nullptr;
    return &name.m_text;
}

const wxExpr* wxExpr::AttributeValue(const wxString& name) const
{
    if (m_type != wxExprList)
        return nullptr;
    // The count includes the functor, so a clause with 12 elements is scanned, while one with 13
    // builds the index. The scan returns the first matching entry.
    if (m_elements.size() <= kIndexThreshold) {
        for (size_t i = 0; i < m_elements.size(); ++i) {
            const wxString* entryName = EntryName(i);
            if (entryName && *entryName == name)
                return m_elements[i]->Nth(2);
        }
        return nullptr;
    }
    // The index is built lazily inside a const method. Append resets it, so it always reflects the
    // current elements.
    if (!m_index) {
        m_index = std::make_unique<NameIndex>();
        m_index->positions.reserve(m_elements.size());
        // emplace keeps an existing key, so among duplicate names the first entry wins, just as in
        // the scan.
        for (size_t i = 0; i < m_elements.size(); ++i)
            if (const wxString* entryName = EntryName(i))
                m_index->positions.emplace(View(*entryName), i);
    }
    // The map compares contents, so any string equal to a stored name finds it.
    const auto found = m_index->positions.find(View(name));
    return found == m_index->positions.end() ? nullptr : m_elements[found->second]->Nth(2);
}

bool wxExpr::GetAttributeValue(const wxString& name, int& target) const
{
    long result = 0;
    // An integer 5 and a real 5.9 both give 5. A real above INT_MAX fails and leaves target
    // unchanged.
    if (!NumberAsLong(AttributeValue(name), double(INT_MIN), double(INT_MAX), result))
        return false;
    target = static_cast<int>(result);
    return true;
}

bool wxExpr::GetAttributeValue(const wxString& name, long& target) const
{
    return NumberAsLong(AttributeValue(name), double(LONG_MIN), double(LONG_MAX), target);
}

bool wxExpr::GetAttributeValue(const wxString& name, double& target) const
{
    const wxExpr* value = AttributeValue(name);
    // Integers are accepted and widened. Text such as the string "1.5" is not converted, and the
    // lookup fails.
    if (!value || (value->m_type != wxExprReal && value->m_type != wxExprInteger))
        return false;
    target = value->RealValue();
    return true;
}

bool wxExpr::GetAttributeValue(const wxString& name, bool& target) const
{
    const wxExpr* value = AttributeValue(name);
    if (!value || (value->m_type != wxExprReal && value->m_type != wxExprInteger))
        return false;
    // Any nonzero number gives true, so 0.5 is true and 0 is false; a word such as true fails.
    target = value->RealValue() != 0.0;
    return true;
}

bool wxExpr::GetAttributeValue(const wxString& name, wxString& target) const
{
    const wxExpr* value = AttributeValue(name);
    // Only words and strings qualify, so a numeric attribute fails here instead of being
    // formatted.
    if (!value || (value->m_type != wxExprWord && value->m_type != wxExprString))
        return false;
    target = value->m_text;
    return true;
}

bool wxExpr::GetAttributeValue(const wxString& name, const wxExpr*& target) const
{
    const wxExpr* value = AttributeValue(name);
    if (!value)
        return false;
    // The pointer refers into this clause and is valid only while the clause lives.
    target = value;
    return true;
}

bool wxExpr::AssignAttributeValue(const wxString& name, std::unique_ptr<wxString>& target) const
{
    wxString text;
    if (!GetAttributeValue(name, text))
        return false;
    // target is replaced by a new copy only on success; on failure it keeps its old value.
    target = std::make_unique<wxString>(text);
    return true;
}
