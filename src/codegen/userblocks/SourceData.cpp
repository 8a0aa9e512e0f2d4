// AX_SourceData: reading the user blocks of a generated file and handing them out.
#include "codegen/userblocks/SourceData.h"

#include "model/support/FileHelpers.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

namespace
{

// Both markers share the prefix "//#UBLK-", which is what the parser searches for.
const std::string kBegin = "//#UBLK-BEG-";
const std::string kEnd = "//#UBLK-END-";
const std::string kOperationKey = "<<OPERATION>>:";
const std::string kMethodKey = "<<METHOD>>:";

std::string Trim(const std::string& text)
{
    const char* blanks = " \t\r\n";
    // All-blank text gives an empty string; otherwise "  f(int) \n" gives "f(int)".
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

size_t LineEndFrom(const std::string& text, size_t position)
{
    const size_t end = text.find('\n', position);
    // A last line without LF ends at the end of the text.
    return end == std::string::npos ? text.size() : end;
}

} // namespace

// One pass over a file's text: finds every marker and key line in order,
// checks that they nest as generated files do and fills the store.
class AX_UserBlockParser
{
public:
    // Only a reference to the text is kept, so the text must outlive the parser.
    AX_UserBlockParser(AX_SourceData& store, const std::string& text) : m_store(store), m_text(text) {}

    // These four settings are filled in by Read before Parse is called.
    std::set<std::string> plainNames;
    bool withOperDesc = false;
    bool withMethod = false;
    std::string closingName;

    bool Parse()
    {
        size_t position = 0;
        // Each handler returns the position to search from next; on an error it returns the text
        // size, and the loop stops.
        while (Fail().empty())
        {
            size_t marker = 0;
            const int found = FindNext(position, marker);
            if (found < 0)
                break;
            // Index 0 covers both begin and end markers; BeginBlock tells them apart.
            position = found == 0 ? BeginBlock(marker) : KeyLine(marker, found == 1 ? kOperationKey : kMethodKey);
        }
        // A key line at the very end of the file, with no block after it, is an error too.
        if (Fail().empty() && m_keyOpen)
            SetError(m_keyPosition, "the key line has no user block after it");
        return Fail().empty();
    }

private:
    const wxString& Fail() const { return m_store.m_errorText; }

    // 0 a begin or end marker, 1 an operation key line, 2 a method key line; -1 none left.
    int FindNext(size_t from, size_t& at) const
    {
        const size_t candidates[] = {m_text.find("//#UBLK-", from), m_text.find(kOperationKey, from),
                                     m_text.find(kMethodKey, from)};
        // A marker that is not found is npos, the largest value, so the earliest marker found
        // wins; if all three are npos, the result is -1.
        const size_t* first = std::min_element(std::begin(candidates), std::end(candidates));
        at = *first;
        return at == std::string::npos ? -1 : static_cast<int>(first - candidates);
    }

    std::string NameAt(size_t position) const
    {
        size_t end = position;
        // A name ends at a space, tab or LF; CR was already removed when the file was read.
        while (end < m_text.size() && m_text[end] != ' ' && m_text[end] != '\t' && m_text[end] != '\n')
            ++end;
        return m_text.substr(position, end - position);
    }

    void SetError(size_t position, const std::string& what)
    {
        const auto line = std::count(m_text.begin(), m_text.begin() + static_cast<long>(position), '\n') + 1;
        m_store.m_errorText = wxString::Format("Line %ld: %s.", static_cast<long>(line), wxString::FromUTF8(what));
    }

    size_t KeyLine(size_t marker, const std::string& keyMarker)
    {
        m_store.m_hadMarkers = true;
        // A second key line while one is still open means the first had no block.
        if (m_keyOpen)
        {
            SetError(m_keyPosition, "the key line has no user block after it");
            return m_text.size();
        }
        const size_t start = marker + keyMarker.size();
        const size_t end = LineEndFrom(m_text, start);
        // The rest of the key line becomes the first part of the operation key.
        m_keyPart1 = m_text.substr(start, end - start);
        m_keyOpen = true;
        m_keyPosition = marker;
        return end;
    }

    // A begin marker opens a block that must close with its own end marker
    // before any other marker; returns the position after the end marker.
    size_t BeginBlock(size_t marker)
    {
        m_store.m_hadMarkers = true;
        // Any "//#UBLK-" that is not a begin marker is treated as an end marker with no begin.
        if (m_text.compare(marker, kBegin.size(), kBegin) != 0)
        {
            SetError(marker, "an end marker has no begin marker before it");
            return m_text.size();
        }
        const std::string name = NameAt(marker + kBegin.size());
        const size_t lineEnd = LineEndFrom(m_text, marker + kBegin.size() + name.size());
        // The second key part is whatever follows the name on the begin line.
        const std::string part2 =
            m_text.substr(marker + kBegin.size() + name.size(), lineEnd - marker - kBegin.size() - name.size());
        // Content starts on the line after the begin marker; min keeps a begin marker on the last,
        // LF-less line inside the text.
        const size_t contentStart = std::min(lineEnd + 1, m_text.size());
        // The very next marker must be this block's own end marker, so a nested begin or an end
        // with another name fails.
        const size_t next = m_text.find("//#UBLK-", contentStart);
        if (next == std::string::npos || m_text.compare(next, kEnd.size(), kEnd) != 0 ||
            NameAt(next + kEnd.size()) != name)
        {
            SetError(marker, "the user block " + name + " has no end marker of its own");
            return m_text.size();
        }
        Store(marker, name, part2, m_text.substr(contentStart, next - contentStart));
        // Searching resumes right after the end marker's name.
        return next + kEnd.size() + name.size();
    }

    void Store(size_t marker, const std::string& name, const std::string& part2, std::string content)
    {
        const bool keyed = name == "OPERDESC" || name == "METHOD";
        if (!keyed)
        {
            // A plain block between a key line and its block is an error; blocks whose names were
            // not asked for are checked but dropped.
            if (m_keyOpen)
                SetError(m_keyPosition, "the key line has no user block after it");
            else if (plainNames.count(name))
                m_store.m_plain.emplace(name, std::move(content)); // the first block of a name wins
            return;
        }
        if (!m_keyOpen)
        {
            SetError(marker, "the user block " + name + " has no key line before it");
            return;
        }
        // Only the closing name ends the key line; an OPERDESC before a closing METHOD keeps it
        // open, so both share the first key part.
        if (name == closingName)
            m_keyOpen = false;
        // E.g. part1 " void f(int) " and part2 "  " give the key "void f(int)".
        const std::string key = AX_SourceData::MakeOperationKey(m_keyPart1, part2);
        // Keyed blocks that were not asked for are validated and then discarded.
        if (name == "OPERDESC" && withOperDesc)
            m_store.m_operDesc[key].contents.push_back(std::move(content));
        else if (name == "METHOD" && withMethod)
            m_store.m_method[key].contents.push_back(std::move(content));
    }

    AX_SourceData& m_store;
    const std::string& m_text;
    bool m_keyOpen = false;
    size_t m_keyPosition = 0;
    std::string m_keyPart1;
};

AX_SourceData::~AX_SourceData() = default;

bool AX_SourceData::ReadFile(const wxString& path, std::string& text)
{
    // Read into a growing buffer: the file may change size while it is read.
    std::ifstream in(std::string(path.utf8_str()), std::ios::binary);
    if (!in)
        return false;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Reading to the end sets eof and fail, which are expected; only bad counts as a failure.
    if (in.bad())
        return false;
    text = AX_ConvertCrLfToLf(bytes);
    return true;
}

void AX_SourceData::Clear()
{
    m_plain.clear();
    m_operDesc.clear();
    m_method.clear();
    m_hadMarkers = false;
    m_wasRead = false;
    m_errorText.clear();
}

std::string AX_SourceData::GetBlock(const std::string& name) const
{
    const auto found = m_plain.find(name);
    if (found != m_plain.end())
        return found->second;
    // An absent name gives the not-found text after a read, and an empty string when nothing was
    // read.
    return m_wasRead ? std::string(AX_UserBlockNotFound) : std::string();
}

std::string AX_SourceData::TakeNext(KeyedTable& table, const std::string& key)
{
    const auto found = table.find(key);
    // With two blocks under "f()", the first call returns the first, the second the second, and
    // any later call returns empty.
    if (found == table.end() || found->second.next >= found->second.contents.size())
        return std::string();
    return found->second.contents[found->second.next++];
}

std::string AX_SourceData::GetOperationBlock(const std::string& key)
{
    return TakeNext(m_operDesc, key);
}

std::string AX_SourceData::GetMethodBlock(const std::string& key)
{
    return TakeNext(m_method, key);
}

std::string AX_SourceData::MakeOperationKey(const std::string& part1, const std::string& part2)
{
    return Trim(part1) + Trim(part2);
}

bool AX_SourceData::Read(const wxString& path, std::initializer_list<const char*> plainNames, bool withOperDesc,
                         bool withMethod, const char* closingName)
{
    // Clearing first keeps blocks of an earlier read out of this one.
    Clear();
    std::string text;
    if (!ReadFile(path, text))
    {
        m_errorText = "The existing file cannot be read.";
        return false;
    }
    AX_UserBlockParser parser(*this, text);
    parser.plainNames.insert(plainNames.begin(), plainNames.end());
    parser.withOperDesc = withOperDesc;
    parser.withMethod = withMethod;
    parser.closingName = closingName;
    if (parser.Parse())
    {
        // GetBlock's not-found text depends on this flag, which is set only after a good parse.
        m_wasRead = true;
        return true;
    }
    // The message is saved because Clear empties it along with the blocks.
    const wxString error = m_errorText;
    Clear();
    m_errorText = error;
    return false;
}
