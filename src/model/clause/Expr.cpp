// wxExpr: construction, element access and the attribute entries of clauses.
#include "model/clause/Expr.h"

#include "model/clause/ExprReader.h"
#include "model/clause/ExprWriter.h"
#include "model/support/Memory.h"
#include "model/support/SharedString.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <new>
#include <string_view>
#include <variant>

namespace
{

// Clauses longer than this get a name index on their first lookup; shorter
// ones are scanned, which is cheaper than hashing.
constexpr size_t kIndexThreshold = 12;

// A real truncated toward zero into [low, high]; false when it does not fit
// (or is not a number), since the conversion would be undefined.
bool TruncateReal(double value, double low, double high, long& result)
{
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
    if (value->Type() == wxExprInteger)
    {
        const long number = value->IntegerValue();
        if (number < low || number > high)
            return false;
        result = number;
        return true;
    }
    if (value->Type() == wxExprReal)
        return TruncateReal(value->RealValue(), low, high, result);
    return false;
}

} // namespace

AX_ExprName::AX_ExprName(const char* name)
{
    const std::string_view text(name ? name : "");
    if (Widen(text, 0))
    {
        m_view = std::wstring_view(m_buffer, text.size());
        return;
    }
    m_converted = wxString(name);
    m_view = std::wstring_view(m_converted.wx_str(), m_converted.length());
}

AX_ExprName::AX_ExprName(const char* prefix, long number)
{
    const std::string_view text(prefix ? prefix : "");
    // Without formatting or locale: the numbers are region numbers, looked up
    // many times per shape read.
    char digits[24];
    const std::to_chars_result end = std::to_chars(std::begin(digits), std::end(digits), number);
    const std::string_view decimal(digits, static_cast<size_t>(end.ptr - digits));
    if (Widen(text, 0) && Widen(decimal, text.size()))
    {
        m_view = std::wstring_view(m_buffer, text.size() + decimal.size());
        return;
    }
    m_converted = wxString(text.data(), text.size()) + wxString(decimal.data(), decimal.size());
    m_view = std::wstring_view(m_converted.wx_str(), m_converted.length());
}

bool AX_ExprName::Widen(std::string_view text, size_t offset)
{
    if (offset + text.size() > kBufferSize)
        return false;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x80)
            return false;
        m_buffer[offset + i] = static_cast<wchar_t>(byte);
    }
    return true;
}

// Rarely needed parts of an expression. The index keys view the name words,
// which live as long as the clause and are never changed.
struct wxExpr::Extras
{
    // From a pool of their own, as every compacted clause has them.
    static void* operator new(size_t size);
    static void operator delete(void* block, size_t size);

    void* clientData = nullptr;
    // A clause or list for writing and what was appended to it as text.
    bool forWriting = false;
    AX_WrittenText written;
    // Where a compactable clause is read again from, and what it keeps.
    std::string_view source;
    const std::vector<std::wstring>* keptNames = nullptr;
    // The kept entries while the clause is read again in full.
    Elements_t setAside;
    // Open addressing over a power-of-two table at most half full; empty
    // until built. A slot holds the entry's name (null: free) and value, so
    // that a lookup does not walk the entry lists again.
    struct NameSlot
    {
        size_t hash = 0;
        const wxString* name = nullptr;
        const wxExpr* value = nullptr;
    };
    std::vector<NameSlot> index;

    // The storage of the last index given up, for the next one to be built:
    // a reader expands, looks up and compacts clause after clause, and a
    // fresh table for each would be a large allocation every time.
    static thread_local std::vector<NameSlot> s_spareIndex;
    void GiveUpIndex()
    {
        index.clear();
        if (index.capacity() > s_spareIndex.capacity())
            index.swap(s_spareIndex);
        index.shrink_to_fit();
    }
};

thread_local std::vector<wxExpr::Extras::NameSlot> wxExpr::Extras::s_spareIndex;

namespace
{

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false; // let the sanitizer see every expression
#else
constexpr bool kPooled = true;
#endif

// Large mappings of their own that the pools of one thread carve their
// chunks from. Returning the memory of a whole file's expressions through
// the general allocator cost one system call per free range (each flushing
// every processor's address cache), and those ranges came back on the next
// load one page fault at a time; here it goes back in a few unmappings, and
// only when every pool of the thread is free. The slabs are asked for as huge
// pages, which a load fills in a few faults instead of one per small page;
// at most the huge page being filled is resident beyond what is used. A
// slab's first chunk holds its header, so that the arena stays trivially
// destructible like the pools.
class ChunkArena
{
public:
    static constexpr size_t kChunk = 1 << 15;

    // A chunk of kChunk bytes aligned to kChunk; throws std::bad_alloc.
    char* Allocate()
    {
        if (m_next == m_end)
            NewSlab();
        char* chunk = m_next;
        m_next += kChunk;
        return chunk;
    }
    // Unmaps every slab: no chunk of this arena may be in use.
    void ReleaseAll()
    {
        for (SlabHeader* slab = m_slabs; slab;)
        {
            SlabHeader* next = slab->next;
            AX_UnmapPages(slab, kSlabSize);
            slab = next;
        }
        m_slabs = nullptr;
        m_next = m_end = nullptr;
    }

private:
    // Whole huge pages, which start on a huge page boundary and so on a chunk's.
    static constexpr size_t kSlabSize = 2 * kAX_HugePageSize;
    static_assert(kAX_HugePageSize % kChunk == 0, "slabs are carved in whole chunks");
    struct SlabHeader
    {
        SlabHeader* next;
    };

    void NewSlab()
    {
        auto* first = static_cast<char*>(AX_MapPages(kSlabSize));
        if (!first)
            throw std::bad_alloc();
        m_slabs = new (first) SlabHeader{m_slabs};
        m_next = first + kChunk;
        m_end = first + kSlabSize;
    }

    SlabHeader* m_slabs = nullptr; // newest first
    char* m_next = nullptr;
    char* m_end = nullptr;
};

thread_local ChunkArena t_arena;

// Blocks of one size carved from the chunks of the thread's arena, and a
// list of freed blocks. Freed blocks are kept for reuse (fresh memory is slow
// to touch); each chunk starts with the pool that carved it, so that the
// pool counts only its own blocks. A block freed on another thread joins that
// thread's list uncounted, so its pool never sees all its blocks free again
// and its thread never unmaps its arena: safe, only not frugal.
class BlockPool
{
public:
    void* Allocate(size_t size)
    {
        ++m_live;
        if (m_free)
        {
            FreeBlock* block = m_free;
            m_free = block->next;
            return block;
        }
        if (m_end - m_next < static_cast<ptrdiff_t>(size))
            NewChunk();
        void* block = m_next;
        m_next += size;
        return block;
    }
    void Release(void* block)
    {
        auto* freed = static_cast<FreeBlock*>(block);
        freed->next = m_free;
        m_free = freed;
        if (OwnerOf(block) == this)
            --m_live;
    }
    bool IsFree() const { return m_live == 0; }
    // Forgets every chunk and free block: the arena is about to be unmapped.
    // The free list holds only blocks of this thread's chunks and blocks of
    // other threads' pools, which are dropped with it.
    void Forget()
    {
        m_free = nullptr;
        m_next = m_end = nullptr;
    }

private:
    struct FreeBlock
    {
        FreeBlock* next;
    };
    static constexpr size_t kChunk = ChunkArena::kChunk;
    static constexpr size_t kHeader = sizeof(BlockPool*);

    static BlockPool* OwnerOf(void* block)
    {
        const auto chunk = reinterpret_cast<uintptr_t>(block) & ~(uintptr_t(kChunk) - 1);
        return *reinterpret_cast<BlockPool**>(chunk);
    }
    void NewChunk()
    {
        char* chunk = t_arena.Allocate();
        new (chunk) BlockPool*(this);
        m_next = chunk + kHeader;
        m_end = chunk + kChunk;
    }

    FreeBlock* m_free = nullptr;
    char* m_next = nullptr;
    char* m_end = nullptr;
    size_t m_live = 0; // blocks carved here and not yet freed
};

thread_local BlockPool t_pool;
thread_local BlockPool t_extrasPool;

// Element arrays up to this size come from pools by multiples of 8 bytes.
constexpr size_t kPooledArrayBytes = 256;
thread_local BlockPool t_arrayPools[kPooledArrayBytes / 8];

size_t ArrayPoolIndex(size_t bytes)
{
    return (bytes + 7) / 8 - 1;
}

} // namespace

void AX_GiveBackExprMemory()
{
    // The pools share the arena's slabs: they go back together or not at all.
    const auto isFree = [](const BlockPool& pool) { return pool.IsFree(); };
    if (!t_pool.IsFree() || !t_extrasPool.IsFree() ||
        !std::all_of(std::begin(t_arrayPools), std::end(t_arrayPools), isFree))
        return;
    t_pool.Forget();
    t_extrasPool.Forget();
    for (BlockPool& pool : t_arrayPools)
        pool.Forget();
    t_arena.ReleaseAll();
}

void* AX_AllocateExprArray(size_t bytes)
{
    if (!kPooled || bytes == 0 || bytes > kPooledArrayBytes)
        return ::operator new(bytes);
    const size_t index = ArrayPoolIndex(bytes);
    return t_arrayPools[index].Allocate((index + 1) * 8);
}

void AX_FreeExprArray(void* block, size_t bytes)
{
    if (!kPooled || bytes == 0 || bytes > kPooledArrayBytes)
        ::operator delete(block);
    else
        t_arrayPools[ArrayPoolIndex(bytes)].Release(block);
}

void* wxExpr::Extras::operator new(size_t size)
{
    return kPooled && size == sizeof(Extras) ? t_extrasPool.Allocate(size) : ::operator new(size);
}

void wxExpr::Extras::operator delete(void* block, size_t size)
{
    if (kPooled && size == sizeof(Extras))
        t_extrasPool.Release(block);
    else
        ::operator delete(block);
}

void* wxExpr::operator new(size_t size)
{
    return kPooled && size == sizeof(wxExpr) ? t_pool.Allocate(size) : ::operator new(size);
}

void wxExpr::operator delete(void* block, size_t size)
{
    if (kPooled && size == sizeof(wxExpr))
        t_pool.Release(block);
    else
        ::operator delete(block);
}

const wxString wxExpr::s_noText;
const wxExpr::Elements_t wxExpr::s_noElements;

wxExpr::wxExpr(long value) : m_type(wxExprInteger), m_value(value) {}

wxExpr::wxExpr(double value) : m_type(wxExprReal), m_value(value) {}

wxExpr::wxExpr(wxExprType type, wxString text) : m_type(type)
{
    if (type != wxExprWord && type != wxExprString)
        SetEmptyValue();
    else if (const wxString* shared = AX_SharedString::Find(AX_TextView(text)))
        m_value = shared;
    else
        // wxString has no move constructor: swapping keeps a temporary's buffer.
        m_value.emplace<std::unique_ptr<wxString>>(std::make_unique<wxString>())->swap(text);
}

void wxExpr::SetText(std::wstring_view text)
{
    if (text.empty())
        m_value = &s_noText;
    else if (const wxString* shared = AX_SharedString::Find(text))
        m_value = shared;
    else
        m_value = std::make_unique<wxString>(text.data(), text.size());
}

void wxExpr::SetEmptyValue()
{
    if (m_type == wxExprList)
        m_value.emplace<Elements_t>();
    else if (m_type == wxExprReal)
        m_value = 0.0;
    else if (m_type == wxExprWord || m_type == wxExprString)
        SetText(std::wstring_view());
}

wxExpr::wxExpr(wxExprType type, const wchar_t* text, size_t length) : m_type(type)
{
    if (type == wxExprWord || type == wxExprString)
        SetText(std::wstring_view(text, length));
    else
        SetEmptyValue();
}

wxExpr::wxExpr(wxExprType type, const wxString* shared) : m_type(type)
{
    if ((type == wxExprWord || type == wxExprString) && shared)
        m_value = shared;
    else
        SetEmptyValue();
}

wxExpr::wxExpr(const wxString& functor) : wxExpr(wxExprList)
{
    std::get<Elements_t>(m_value).push_back(std::make_unique<wxExpr>(wxExprWord, functor));
}

wxExpr::~wxExpr() = default;

std::unique_ptr<wxExpr> wxExpr::Copy() const
{
    if (m_compacted)
        Expand();
    std::unique_ptr<wxExpr> copy(new wxExpr(m_type));
    if (const auto* elements = std::get_if<Elements_t>(&m_value))
    {
        auto& target = std::get<Elements_t>(copy->m_value);
        target.reserve(elements->size());
        for (const auto& element : *elements)
            target.push_back(element->Copy());
    }
    else if (const auto* shared = std::get_if<const wxString*>(&m_value))
    {
        copy->m_value = *shared;
    }
    else if (const auto* text = std::get_if<std::unique_ptr<wxString>>(&m_value))
    {
        copy->m_value = std::make_unique<wxString>(**text);
    }
    else if (const auto* real = std::get_if<double>(&m_value))
    {
        copy->m_value = *real;
    }
    else
    {
        copy->m_value = std::get<long>(m_value);
    }
    return copy;
}

wxExpr::Extras& wxExpr::GetExtras() const
{
    if (!m_extras)
        m_extras = std::make_unique<Extras>();
    return *m_extras;
}

void wxExpr::SetClientData(void* data)
{
    GetExtras().clientData = data;
}

void* wxExpr::GetClientData() const
{
    return m_extras ? m_extras->clientData : nullptr;
}

void wxExpr::SetSource(std::string_view text, const std::vector<std::wstring>* keptNames)
{
    Extras& extras = GetExtras();
    extras.source = text;
    extras.keptNames = keptNames;
}

void wxExpr::Compact()
{
    if (m_compacted || !m_extras || m_extras->source.empty() || !std::holds_alternative<Elements_t>(m_value))
        return;
    Elements_t& elements = std::get<Elements_t>(m_value);
    // Without a functor the first element could not be answered from memory.
    if (elements.empty() || elements.front()->m_type != wxExprWord)
        return;
    Elements_t& setAside = m_extras->setAside;
    if (setAside.empty())
    {
        // First compaction: the functor and the first entry of each kept name
        // stay where they are (indexes and callers may point at them).
        setAside.push_back(std::move(elements.front()));
        const auto& names = *m_extras->keptNames;
        std::vector<std::wstring_view> taken;
        for (size_t i = 1; i < elements.size(); ++i)
        {
            const wxString* entryName = EntryName(i);
            if (!entryName)
                continue;
            const std::wstring_view name = AX_TextView(*entryName);
            if (std::find(names.begin(), names.end(), name) == names.end() ||
                std::find(taken.begin(), taken.end(), name) != taken.end())
                continue;
            taken.push_back(name);
            setAside.push_back(std::move(elements[i]));
        }
    }
    elements.swap(setAside);
    setAside.clear();
    setAside.shrink_to_fit();
    m_extras->GiveUpIndex();
    m_lookedUp = false;
    m_compacted = true;
}

bool wxExpr::KeptValue(std::wstring_view name, const wxExpr*& value) const
{
    const auto& names = *m_extras->keptNames;
    if (std::find(names.begin(), names.end(), name) == names.end())
        return false;
    value = ScanForAttribute(name);
    return true;
}

void wxExpr::Expand() const
{
    // A source that no longer parses as one clause (it cannot: it was read
    // from it) leaves the kept elements as the whole clause.
    m_compacted = false;
    std::unique_ptr<wxExpr> full;
    AX_ParseClauses(m_extras->source, [&full](std::unique_ptr<wxExpr> clause) {
        if (!full)
            full = std::move(clause);
    });
    if (!full || !std::holds_alternative<Elements_t>(full->m_value))
        return;
    Elements_t& elements = std::get<Elements_t>(m_value);
    m_extras->setAside.swap(elements);
    elements.swap(std::get<Elements_t>(full->m_value));
    m_extras->index.clear();
    m_lookedUp = false;
}

long wxExpr::IntegerValue() const
{
    if (const long* integer = std::get_if<long>(&m_value))
        return *integer;
    long result = 0;
    const double* real = std::get_if<double>(&m_value);
    if (real && TruncateReal(*real, double(LONG_MIN), double(LONG_MAX), result))
        return result;
    return 0;
}

double wxExpr::RealValue() const
{
    if (const double* real = std::get_if<double>(&m_value))
        return *real;
    if (const long* integer = std::get_if<long>(&m_value))
        return static_cast<double>(*integer);
    return 0.0;
}

wxString wxExpr::WordValue() const
{
    return m_type == wxExprWord ? Text() : wxString();
}

wxString wxExpr::StringValue() const
{
    return m_type == wxExprString ? Text() : wxString();
}

wxString wxExpr::Functor() const
{
    const Elements_t& elements = Held();
    if (elements.empty() || elements.front()->m_type != wxExprWord)
        return wxString();
    return elements.front()->Text();
}

void wxExpr::Reserve(size_t count)
{
    if (Elements_t* elements = std::get_if<Elements_t>(&m_value))
        elements->reserve(count);
}

void wxExpr::Append(std::unique_ptr<wxExpr> element)
{
    if (IsForWriting())
    {
        if (element)
            AX_AppendElementText(m_extras->written, IsWrittenClause(), *element);
        return;
    }
    if (m_compacted)
        Expand();
    Elements_t* elements = std::get_if<Elements_t>(&m_value);
    if (!elements || !element)
        return;
    elements->push_back(std::move(element));
    if (m_extras)
        m_extras->index.clear();
    m_lookedUp = false;
}

std::unique_ptr<wxExpr> wxExpr::Entry(std::unique_ptr<wxExpr> name, std::unique_ptr<wxExpr> value)
{
    // The shared "=" is found once (null only when the table was full).
    static const wxString* const sharedEquals = AX_SharedString::Find(L"=");
    // Without a text argument to construct: a reader makes an entry per attribute.
    std::unique_ptr<wxExpr> entry(new wxExpr(wxExprList, static_cast<const wxString*>(nullptr)));
    auto& elements = std::get<Elements_t>(entry->m_value);
    elements.reserve(3);
    std::unique_ptr<wxExpr> equals(sharedEquals ? new wxExpr(wxExprWord, sharedEquals)
                                                : new wxExpr(wxExprWord, L"=", 1));
    elements.push_back(std::move(equals));
    elements.push_back(std::move(name));
    elements.push_back(std::move(value));
    return entry;
}

std::unique_ptr<wxExpr> wxExpr::ClauseForWriting(const wxString& functor)
{
    auto clause = std::make_unique<wxExpr>(functor);
    clause->GetExtras().forWriting = true;
    return clause;
}

bool wxExpr::IsForWriting() const
{
    return m_extras && m_extras->forWriting;
}

bool wxExpr::IsWrittenClause() const
{
    return !Held().empty();
}

std::string_view wxExpr::WrittenText() const
{
    return IsForWriting() ? m_extras->written.View() : std::string_view();
}

std::unique_ptr<wxExpr> wxExpr::NewList() const
{
    auto list = std::make_unique<wxExpr>(wxExprList);
    if (IsForWriting())
        list->GetExtras().forWriting = true;
    return list;
}

void wxExpr::AppendInteger(long value)
{
    if (IsForWriting())
        AX_AppendElementText(m_extras->written, IsWrittenClause(), value);
    else
        Append(std::make_unique<wxExpr>(value));
}

void wxExpr::AppendReal(double value)
{
    if (IsForWriting())
        AX_AppendElementText(m_extras->written, IsWrittenClause(), value);
    else
        Append(std::make_unique<wxExpr>(value));
}

void wxExpr::AppendText(wxExprType type, const wxString& text)
{
    if (IsForWriting())
        AX_AppendElementText(m_extras->written, IsWrittenClause(), type, AX_TextView(text));
    else
        Append(std::make_unique<wxExpr>(type, text));
}

void wxExpr::AddAttributeValue(const AX_ExprName& name, std::unique_ptr<wxExpr> value)
{
    if (m_type != wxExprList || !value)
        return;
    const std::wstring_view text = name.View();
    if (IsForWriting())
        AX_AppendEntryText(m_extras->written, IsWrittenClause(), text, *value);
    else
        Append(Entry(std::make_unique<wxExpr>(wxExprWord, text.data(), text.size()), std::move(value)));
}

void wxExpr::AddAttributeValue(const AX_ExprName& name, long value)
{
    if (IsForWriting())
        AX_AppendEntryText(m_extras->written, IsWrittenClause(), name.View(), value);
    else
        AddAttributeValue(name, std::make_unique<wxExpr>(value));
}

void wxExpr::AddAttributeValue(const AX_ExprName& name, double value)
{
    if (IsForWriting())
        AX_AppendEntryText(m_extras->written, IsWrittenClause(), name.View(), value);
    else
        AddAttributeValue(name, std::make_unique<wxExpr>(value));
}

void wxExpr::AddAttributeValueString(const AX_ExprName& name, const wxString& text)
{
    if (IsForWriting())
        AX_AppendEntryText(m_extras->written, IsWrittenClause(), name.View(), wxExprString, AX_TextView(text));
    else
        AddAttributeValue(name, std::make_unique<wxExpr>(wxExprString, text));
}

void wxExpr::AddAttributeValueWord(const AX_ExprName& name, const wxString& word)
{
    if (IsForWriting())
        AX_AppendEntryText(m_extras->written, IsWrittenClause(), name.View(), wxExprWord, AX_TextView(word));
    else
        AddAttributeValue(name, std::make_unique<wxExpr>(wxExprWord, word));
}

const wxString* wxExpr::EntryName(size_t i) const
{
    const Elements_t& entry = Held()[i]->Elements();
    if (entry.size() < 2 || entry[0]->m_type != wxExprWord || entry[1]->m_type != wxExprWord)
        return nullptr;
    const wxString& equals = entry[0]->Text();
    return (!equals.empty() && equals.wx_str()[0] == L'=') ? &entry[1]->Text() : nullptr;
}

const wxExpr* wxExpr::ScanForAttribute(std::wstring_view name) const
{
    const Elements_t& elements = Held();
    for (size_t i = 0; i < elements.size(); ++i)
    {
        const wxString* entryName = EntryName(i);
        if (entryName && AX_TextView(*entryName) == name)
            return elements[i]->Nth(2);
    }
    return nullptr;
}

const wxExpr* wxExpr::AttributeValue(const AX_ExprName& name) const
{
    const wxExpr* kept = nullptr;
    if (m_compacted && KeptValue(name.View(), kept))
        return kept;
    const Elements_t& elements = Elements();
    const bool indexed = m_extras && !m_extras->index.empty();
    // A single lookup (such as the database's key) is cheaper as a scan.
    if (!indexed && (elements.size() <= kIndexThreshold || !m_lookedUp))
    {
        m_lookedUp = true;
        return ScanForAttribute(name.View());
    }
    if (GetExtras().index.empty())
        BuildNameIndex();
    return FindIndexed(name.View());
}

void wxExpr::BuildNameIndex() const
{
    const Elements_t& elements = Held();
    auto& index = m_extras->index;
    size_t size = 16;
    while (size < 2 * elements.size())
        size *= 2;
    if (index.capacity() < size && Extras::s_spareIndex.capacity() >= size)
        index.swap(Extras::s_spareIndex);
    index.assign(size, Extras::NameSlot());
    for (size_t i = 0; i < elements.size(); ++i)
    {
        const wxString* entryName = EntryName(i);
        if (!entryName)
            continue;
        const std::wstring_view name = AX_TextView(*entryName);
        const size_t hash = AX_HashText(name);
        size_t slot = hash & (size - 1);
        // The first entry of a repeated name keeps the slot.
        while (index[slot].name && !(index[slot].hash == hash && AX_TextView(*index[slot].name) == name))
            slot = (slot + 1) & (size - 1);
        if (!index[slot].name)
            index[slot] = Extras::NameSlot{hash, entryName, elements[i]->Nth(2)};
    }
}

const wxExpr* wxExpr::FindIndexed(std::wstring_view name) const
{
    const auto& index = m_extras->index;
    const size_t hash = AX_HashText(name);
    const size_t mask = index.size() - 1;
    for (size_t slot = hash & mask; index[slot].name; slot = (slot + 1) & mask)
    {
        if (index[slot].hash == hash && AX_TextView(*index[slot].name) == name)
            return index[slot].value;
    }
    return nullptr;
}

bool wxExpr::GetAttributeValue(const AX_ExprName& name, int& target) const
{
    long result = 0;
    if (!NumberAsLong(AttributeValue(name), double(INT_MIN), double(INT_MAX), result))
        return false;
    target = static_cast<int>(result);
    return true;
}

bool wxExpr::GetAttributeValue(const AX_ExprName& name, long& target) const
{
    return NumberAsLong(AttributeValue(name), double(LONG_MIN), double(LONG_MAX), target);
}

bool wxExpr::GetAttributeValue(const AX_ExprName& name, double& target) const
{
    const wxExpr* value = AttributeValue(name);
    if (!value || (value->m_type != wxExprReal && value->m_type != wxExprInteger))
        return false;
    target = value->RealValue();
    return true;
}

bool wxExpr::GetAttributeValue(const AX_ExprName& name, bool& target) const
{
    // A flag is an integer: a real is truncated first, so 0.5 is clear.
    long value = 0;
    if (!GetAttributeValue(name, value))
        return false;
    target = value != 0;
    return true;
}

bool wxExpr::GetAttributeValue(const AX_ExprName& name, wxString& target) const
{
    const wxExpr* value = AttributeValue(name);
    if (!value || (value->m_type != wxExprWord && value->m_type != wxExprString))
        return false;
    target = value->Text();
    return true;
}

bool wxExpr::GetAttributeValue(const AX_ExprName& name, const wxExpr*& target) const
{
    const wxExpr* value = AttributeValue(name);
    if (!value)
        return false;
    target = value;
    return true;
}

bool wxExpr::AssignAttributeValue(const AX_ExprName& name, std::unique_ptr<wxString>& target) const
{
    wxString text;
    if (!GetAttributeValue(name, text))
        return false;
    target = std::make_unique<wxString>(text);
    return true;
}
