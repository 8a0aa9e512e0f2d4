// wxExprDatabase: clause list, searches, key index, reading and checked writing of clause files.
#include "model/clause/ExprDatabase.h"

#include "model/support/AtomicFile.h"
#include "model/support/Memory.h"
#include "model/support/SharedString.h"

#include "model/clause/ClauseTextWriter.h"
#include "model/clause/ExprReader.h"
#include "model/clause/ExprWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <ostream>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace
{

// Closes a stream on every path; Close reports whether everything written reached the file.
class FileCloser
{
public:
    explicit FileCloser(FILE* file) : m_file(file) {}
    ~FileCloser()
    {
        if (m_file)
            std::fclose(m_file);
    }
    FileCloser(const FileCloser&) = delete;
    FileCloser& operator=(const FileCloser&) = delete;

    bool Close()
    {
        FILE* file = m_file;
        m_file = nullptr;
        return std::fclose(file) == 0;
    }

private:
    FILE* m_file;
};

} // namespace

// The clauses by (functor, key value), first appended wins. Stored keys view
// the texts of their clause, which never change while it is held; a lookup's
// key views the caller's texts.
struct wxExprDatabase::Index
{
    struct Key
    {
        std::wstring_view functor;
        bool isText;
        long number;
        std::wstring_view text;
        bool operator==(const Key& other) const
        {
            return isText == other.isText && number == other.number && functor == other.functor && text == other.text;
        }
    };
    struct KeyHash
    {
        size_t operator()(const Key& key) const
        {
            const size_t h = std::hash<std::wstring_view>()(key.functor);
            const size_t v = key.isText ? std::hash<std::wstring_view>()(key.text) : std::hash<long>()(key.number);
            return h ^ (v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
        }
    };

    wxExprType keyType;
    wxString attribute;
    std::unordered_map<Key, wxExpr*, KeyHash> clauses;
};

wxExprDatabase::wxExprDatabase() = default;

wxExprDatabase::wxExprDatabase(wxExprType keyType, const wxString& attribute, size_t tableSize)
    : m_index(std::make_unique<Index>())
{
    m_index->keyType = keyType;
    m_index->attribute = attribute;
    m_index->clauses.reserve(tableSize);
}

wxExprDatabase::~wxExprDatabase() = default;

wxExpr* wxExprDatabase::Append(std::unique_ptr<wxExpr> clause)
{
    if (!clause)
        return nullptr;
    wxExpr* added = clause.get();
    m_clauses.push_back(std::move(clause));
    if (!m_index)
        return added;
    const wxExpr* value = added->AttributeValue(m_index->attribute);
    if (!value || value->Type() != m_index->keyType)
        return added;
    const wxExpr* functor = added->Nth(0);
    const std::wstring_view functorText =
        functor && functor->Type() == wxExprWord ? AX_TextView(functor->Text()) : std::wstring_view();
    if (m_index->keyType == wxExprInteger)
        m_index->clauses.emplace(Index::Key{functorText, false, value->IntegerValue(), {}}, added);
    else if (m_index->keyType == wxExprString)
        m_index->clauses.emplace(Index::Key{functorText, true, 0, AX_TextView(value->Text())}, added);
    return added;
}

void wxExprDatabase::Clear()
{
    m_clauses.clear();
    if (m_index)
        m_index->clauses.clear();
    m_sources.clear();
    m_keptNames.clear();
    m_readPosition = 0;
    m_errorCount = 0;
    m_firstError = AX_ClauseErrorPlace();
}

wxExpr* wxExprDatabase::Item(size_t i) const
{
    return i < m_clauses.size() ? m_clauses[i].get() : nullptr;
}

void wxExprDatabase::BeginFind()
{
    m_readPosition = 0;
}

wxExpr* wxExprDatabase::FindClauseByFunctor(const wxString& name)
{
    while (m_readPosition < m_clauses.size())
    {
        wxExpr* clause = m_clauses[m_readPosition++].get();
        if (clause->Type() == wxExprList && clause->Functor() == name)
            return clause;
    }
    return nullptr;
}

void AX_SourceBytesRelease::operator()(char* bytes) const
{
    AX_UnmapPages(bytes, size);
}

wxExpr* wxExprDatabase::HashFind(const wxString& functor, long value) const
{
    if (!m_index || m_index->keyType != wxExprInteger)
        return nullptr;
    const auto found = m_index->clauses.find(Index::Key{AX_TextView(functor), false, value, {}});
    return found == m_index->clauses.end() ? nullptr : found->second;
}

wxExpr* wxExprDatabase::HashFind(const wxString& functor, const wxString& value) const
{
    if (!m_index || m_index->keyType != wxExprString)
        return nullptr;
    const auto found = m_index->clauses.find(Index::Key{AX_TextView(functor), true, 0, AX_TextView(value)});
    return found == m_index->clauses.end() ? nullptr : found->second;
}

namespace
{

// Closes a descriptor on every path.
class DescriptorCloser
{
public:
    explicit DescriptorCloser(int handle) : m_handle(handle) {}
    ~DescriptorCloser() { ::close(m_handle); }
    DescriptorCloser(const DescriptorCloser&) = delete;
    DescriptorCloser& operator=(const DescriptorCloser&) = delete;

private:
    int m_handle;
};

// Pages of their own for a file's bytes, asked for as huge pages: touching a
// large fresh buffer page by page for the first time costs more than reading
// the file into it. A last huge page that the capacity fills but for at most
// a sixteenth of the buffer is taken whole; other tails stay in small pages,
// so that little beyond the capacity becomes resident. Null when no memory is
// left.
AX_SourceBytes MapSourceBytes(size_t capacity)
{
    const size_t whole = (capacity + kAX_HugePageSize - 1) / kAX_HugePageSize * kAX_HugePageSize;
    const size_t size = whole - capacity <= capacity / 16 ? whole : capacity;
    void* pages = AX_MapPages(size);
    return AX_SourceBytes(static_cast<char*>(pages), AX_SourceBytesRelease{pages ? size : 0});
}

// Doubles the buffer, keeping its first length bytes; false when no memory is left.
bool GrowSourceBytes(AX_SourceBytes& bytes, size_t length)
{
    AX_SourceBytes larger = MapSourceBytes(2 * bytes.get_deleter().size);
    if (!larger)
        return false;
    std::memcpy(larger.get(), bytes.get(), length);
    bytes = std::move(larger);
    return true;
}

// The bytes of a file, read straight into their final buffer; false when the
// file cannot be opened or read. The file is read, never mapped: a file cut
// short by another program meanwhile must not kill this one.
bool ReadFileBytes(const wxString& path, AX_SourceBytes& bytes, size_t& length)
{
    const int handle = ::open(path.utf8_str(), O_RDONLY | O_CLOEXEC);
    if (handle < 0)
        return false;
    const DescriptorCloser closer(handle);
    // Read in one piece when the size is known (the spare byte meets the
    // end); a file that grows meanwhile is read to its end.
    struct stat info
    {};
    size_t capacity = 1 << 16;
    if (::fstat(handle, &info) == 0 && info.st_size > 0)
        capacity = static_cast<size_t>(info.st_size) + 1;
    bytes = MapSourceBytes(capacity);
    length = 0;
    while (bytes)
    {
        if (length == bytes.get_deleter().size && !GrowSourceBytes(bytes, length))
            return false;
        const ssize_t count = ::read(handle, bytes.get() + length, bytes.get_deleter().size - length);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return count == 0;
        length += static_cast<size_t>(count);
    }
    return false;
}

} // namespace

bool wxExprDatabase::Read(const wxString& path)
{
    AX_SourceBytes bytes;
    size_t length = 0;
    return ReadFileBytes(path, bytes, length) && ReadFromBytes(std::string_view(bytes.get(), length));
}

bool wxExprDatabase::ReadCompactly(const wxString& path, const std::vector<wxString>& keptNames)
{
    AX_SourceBytes bytes;
    size_t length = 0;
    if (!ReadFileBytes(path, bytes, length))
        return false;
    const std::string_view source(bytes.get(), length);
    m_sources.push_back(std::move(bytes));
    std::vector<wxString> allKept(keptNames);
    if (m_index)
        allKept.push_back(m_index->attribute);
    std::vector<std::wstring>& names = m_keptNames.emplace_back();
    std::vector<std::string> namesAsRead;
    for (const wxString& name : allKept)
    {
        names.emplace_back(AX_TextView(name));
        namesAsRead.emplace_back(name.utf8_string());
    }
    // Only the kept entries are built now; the rest waits for its first use.
    const auto sink = [this, &names](std::unique_ptr<wxExpr> clause, std::string_view text) {
        wxExpr* added = Append(std::move(clause));
        added->SetSource(text, &names);
        added->Compact();
    };
    AX_ClauseErrorPlace place;
    return TakeErrors(AX_ParseClauseTexts(source, sink, &namesAsRead, &place), place);
}

bool wxExprDatabase::ReadFromString(const std::string& bytes)
{
    return ReadFromBytes(bytes);
}

bool wxExprDatabase::ReadFromBytes(std::string_view bytes)
{
    AX_ClauseErrorPlace place;
    const int errors = AX_ParseClauses(
        bytes, [this](std::unique_ptr<wxExpr> clause) { Append(std::move(clause)); }, &place);
    return TakeErrors(errors, place);
}

bool wxExprDatabase::TakeErrors(int errors, const AX_ClauseErrorPlace& place)
{
    if (errors > 0 && m_errorCount == 0)
        m_firstError = place;
    m_errorCount += errors;
    return errors == 0;
}

std::string wxExprDatabase::WriteToString() const
{
    std::string text;
    for (const auto& clause : m_clauses)
        AX_AppendClauseText(text, *clause);
    return text;
}

bool wxExprDatabase::Write(std::ostream& stream) const
{
    AX_ClauseTextWriter writer([&stream](const std::string& text) {
        stream.write(text.data(), static_cast<std::streamsize>(text.size()));
        return stream.good();
    });
    writer.Write(*this);
    writer.Finish();
    stream.flush();
    return !stream.fail();
}

bool wxExprDatabase::WriteToFile(FILE* file, bool sync) const
{
    AX_ClauseTextWriter writer(file);
    writer.Write(*this);
    const bool written = writer.Finish();
    if (!written || std::fflush(file) != 0)
        return false;
    return !sync || ::fsync(::fileno(file)) == 0;
}

bool wxExprDatabase::Write(const wxString& path) const
{
    FILE* file = std::fopen(path.utf8_str(), "wb");
    if (!file)
        return false;
    FileCloser closer(file);
    const bool written = WriteToFile(file, false);
    return closer.Close() && written;
}

bool wxExprDatabase::WriteAtomically(const wxString& path) const
{
    return AX_ReplaceFile(path, [this](FILE* file) { return WriteToFile(file, false); });
}
