// The process-wide table of short texts, each thread's lock-free view of it, and shared text values.
#include "model/support/SharedString.h"

#include <cstdint>
#include <deque>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace
{

// The table stops growing at this many texts (longer or later texts are held apart).
constexpr size_t kSharedCount = 16384;

// The table behind Find. Each key in byText is a view into an entry of texts, so the key stays
// valid only because a deque never moves its elements when one is added at the end. The mutex
// guards both members together.
struct SharedTextTable
{
    std::mutex mutex;
    std::deque<wxString> texts; // stable addresses
    std::unordered_map<std::wstring_view, const wxString*> byText;
};

// A function-local static is built on first use, and C++ makes that first use thread-safe. So a
// Find from any thread, at any time, finds the table built.
SharedTextTable& SharedTexts()
{
    static SharedTextTable table;
    return table;
}

// The shared texts a thread has used, so that a lookup takes no lock: open
// addressing over a power-of-two table kept at most half full.
class SharedTextCache
{
public:
    // Linear probing from the hash's low bits. Add never removes an entry, so an empty slot ends
    // the search. Add also keeps the table at most half full, so such a slot always exists and the
    // loop ends. The stored hash is compared first, so most mismatches skip the text comparison.
    const wxString* Find(std::wstring_view text, size_t hash) const
    {
        if (m_slots.empty())
            return nullptr;
        for (size_t i = hash & Mask();; i = (i + 1) & Mask())
        {
            const Slot& slot = m_slots[i];
            if (!slot.text)
                return nullptr;
            if (slot.hash == hash && AX_TextView(*slot.text) == text)
                return slot.text;
        }
    }
    // The first Add on an empty cache grows it to 512 slots. A 512-slot cache takes 256 texts; the
    // 257th (2 * 257 = 514 > 512) doubles it to 1024 before it is placed.
    void Add(const wxString* text, size_t hash)
    {
        if (2 * (m_count + 1) > m_slots.size())
            Grow();
        size_t i = hash & Mask();
        while (m_slots[i].text)
            i = (i + 1) & Mask();
        m_slots[i] = Slot{text, hash};
        ++m_count;
    }

private:
    struct Slot
    {
        const wxString* text = nullptr;
        size_t hash = 0;
    };
    size_t Mask() const { return m_slots.size() - 1; }
    void Grow()
    {
        // Swapping first leaves the new, larger vector in m_slots. The count restarts because
        // every re-Add counts its slot again. The new size is at least double, so a re-Add never
        // grows the table again.
        std::vector<Slot> old(m_slots.empty() ? 512 : 2 * m_slots.size());
        old.swap(m_slots);
        m_count = 0;
        for (const Slot& slot : old)
            if (slot.text)
                Add(slot.text, slot.hash);
    }

    std::vector<Slot> m_slots;
    size_t m_count = 0;
};

// One cache per thread, read and written with no lock. Its pointers stay good because the table
// never frees or moves a text.
thread_local SharedTextCache t_sharedTexts;

// The one empty text that every empty AX_SharedString points to. Set never puts it into the table.
const wxString& EmptyText()
{
    static const wxString empty;
    return empty;
}

} // namespace

// FNV-1a over each wchar_t widened to 32 bits. The final xor with the hash shifted right by 29
// folds high bits into the low ones, which alone pick a slot in SharedTextCache (hash & Mask).
size_t AX_HashText(std::wstring_view text)
{
    uint64_t hash = 14695981039346656037ull;
    for (const wchar_t c : text)
        hash = (hash ^ static_cast<uint32_t>(c)) * 1099511628211ull;
    return static_cast<size_t>(hash ^ (hash >> 29));
}

// Order of lookups: the length check, then this thread's cache with no lock, then the process
// table under its mutex. Once the table holds kSharedCount texts, only a text not already in it
// gets null; texts already there are still found.
const wxString* AX_SharedString::Find(std::wstring_view text)
{
    if (text.size() > kSharedLength)
        return nullptr;
    const size_t hash = AX_HashText(text);
    if (const wxString* known = t_sharedTexts.Find(text, hash))
        return known;
    SharedTextTable& table = SharedTexts();
    const std::lock_guard<std::mutex> lock(table.mutex);
    auto found = table.byText.find(text);
    if (found == table.byText.end())
    {
        if (table.texts.size() >= kSharedCount)
            return nullptr;
        // The key is made from the table's own copy, not from text, whose characters may not
        // outlive the call.
        const wxString& copy = table.texts.emplace_back(text.data(), text.size());
        found = table.byText.emplace(AX_TextView(copy), &copy).first;
    }
    // The text found or added is remembered for this thread, so its next lookup of the same text
    // takes no lock.
    t_sharedTexts.Add(found->second, hash);
    return found->second;
}

AX_SharedString::AX_SharedString() : m_text(&EmptyText()) {}

// other's m_text points into other's own string when it owns one. The pointer is moved to this
// object's fresh copy, so the two stay independent.
AX_SharedString::AX_SharedString(const AX_SharedString& other)
    : m_text(other.m_text), m_owned(other.m_owned ? std::make_unique<wxString>(*other.m_owned) : nullptr)
{
    if (m_owned)
        m_text = m_owned.get();
}

AX_SharedString& AX_SharedString::operator=(const AX_SharedString& other)
{
    if (this == &other)
        return *this;
    // A shared or empty text is taken by pointer alone, with no allocation.
    if (!other.m_owned)
    {
        m_owned.reset();
        m_text = other.m_text;
        return *this;
    }
    Set(AX_TextView(*other.m_owned));
    return *this;
}

// Three cases in order. An empty text points to the shared empty one. A text Find can share points
// to the table's copy. Any other text goes into this object's own string.
void AX_SharedString::Set(std::wstring_view text)
{
    if (text.empty())
    {
        m_owned.reset();
        m_text = &EmptyText();
        return;
    }
    if (const wxString* shared = Find(text))
    {
        m_owned.reset();
        m_text = shared;
        return;
    }
    // The text may view the string held now: it is copied before that goes.
    if (m_owned)
    {
        wxString copy(text.data(), text.size());
        m_owned->swap(copy);
    }
    else
    {
        m_owned = std::make_unique<wxString>(text.data(), text.size());
    }
    m_text = m_owned.get();
}
