// AX_SourceData: the user blocks of an existing generated file, read before it is regenerated.
#pragma once

#include <wx/string.h>

#include <initializer_list>
#include <string>
#include <unordered_map>
#include <vector>

// The content a block gets when the file read holds no such block.
inline constexpr char AX_UserBlockNotFound[] = "// userblock not found!\n";

// Block texts are UTF-8 bytes with LF line ends, written back unchanged.
// A store is filled by one read of its derived class and used for one file.
class AX_SourceData
{
public:
    virtual ~AX_SourceData();

    // Reads the whole file as bytes, CR LF turned into LF. False when it
    // cannot be opened or read.
    static bool ReadFile(const wxString& path, std::string& text);

    // Empties every block text and both keyed tables.
    void Clear();

    // The content of a plain block; AX_UserBlockNotFound when the file read
    // had none, and empty when no file was read (a new file).
    std::string GetBlock(const std::string& name) const;
    // The next OPERDESC or METHOD content stored under an operation key, or an
    // empty string. Operations that share a key (overloads that differ only
    // in a const) receive the blocks of that key in file order, one each.
    std::string GetOperationBlock(const std::string& key);
    std::string GetMethodBlock(const std::string& key);

    // True when the file read held at least one user-block marker.
    bool HadMarkers() const { return m_hadMarkers; }
    // Why the last read failed (empty after a good read).
    const wxString& GetErrorText() const { return m_errorText; }

    // The key of an operation's blocks: both key parts without surrounding
    // white space, joined without separator.
    static std::string MakeOperationKey(const std::string& part1, const std::string& part2);

protected:
    // Reads path and keeps the plain blocks named in plainNames, and the
    // OPERDESC and METHOD blocks when asked. closingName is the keyed block
    // that ends a key line's blocks (every key line must be followed by it).
    // False, with the store empty, when the file cannot be read or its block
    // structure is damaged: a begin marker without an end, an end without a
    // begin, nested blocks, a key line without its block, an operation block
    // without a key line.
    bool Read(const wxString& path, std::initializer_list<const char*> plainNames, bool withOperDesc, bool withMethod,
              const char* closingName);

private:
    // The blocks of one key, handed out in file order.
    struct KeyedContents
    {
        std::vector<std::string> contents;
        size_t next = 0;
    };
    using KeyedTable = std::unordered_map<std::string, KeyedContents>;

    friend class AX_UserBlockParser;
    static std::string TakeNext(KeyedTable& table, const std::string& key);

    std::unordered_map<std::string, std::string> m_plain;
    KeyedTable m_operDesc;
    KeyedTable m_method;
    bool m_hadMarkers = false;
    bool m_wasRead = false;
    wxString m_errorText;
};
