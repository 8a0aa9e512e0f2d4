// wxExprDatabase: the ordered clauses of a clause file, with searches, an optional key index, reading and writing.
#pragma once

#include "model/clause/Expr.h"
#include "model/clause/ExprReader.h"

#include <wx/string.h>

#include <cstddef>
#include <cstdio>
#include <deque>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Gives back the pages of a file's bytes as read by a database.
struct AX_SourceBytesRelease
{
    size_t size = 0;
    void operator()(char* bytes) const;
};
using AX_SourceBytes = std::unique_ptr<char[], AX_SourceBytesRelease>;

// Owns its clauses; destroying the database destroys them. Files are UTF-8
// (invalid bytes read as Latin-1) with CR LF line ends; numbers are written
// and read in the C locale whatever the user's locale.
class wxExprDatabase
{
public:
    using ClauseList = std::vector<std::unique_ptr<wxExpr>>;

    wxExprDatabase();
    // With an index on the attribute called attribute: clauses appended while
    // holding it with a value of keyType (wxExprInteger or wxExprString) are
    // found by HashFind. tableSize is the expected number of keys.
    wxExprDatabase(wxExprType keyType, const wxString& attribute, size_t tableSize = 500);
    ~wxExprDatabase();

    wxExprDatabase(const wxExprDatabase&) = delete;
    wxExprDatabase& operator=(const wxExprDatabase&) = delete;

    // Appends a clause (ignored when null) and indexes it; returns it.
    wxExpr* Append(std::unique_ptr<wxExpr> clause);
    // Removes every clause and the index entries; resets the read position
    // and the error count.
    void Clear();

    size_t GetCount() const { return m_clauses.size(); }
    // Clause i in file order; null when out of range.
    wxExpr* Item(size_t i) const;
    const ClauseList& Clauses() const { return m_clauses; }
    ClauseList::const_iterator begin() const { return m_clauses.begin(); }
    ClauseList::const_iterator end() const { return m_clauses.end(); }

    // Moves the read position to the first clause.
    void BeginFind();
    // From the read position, the next list clause whose functor is name
    // (exact, case-sensitive), or null; the position moves past every clause
    // examined.
    wxExpr* FindClauseByFunctor(const wxString& name);
    // The first clause appended with this functor and key value; null when
    // there is none or no index of that kind. O(1).
    wxExpr* HashFind(const wxString& functor, long value) const;
    wxExpr* HashFind(const wxString& functor, const wxString& value) const;

    // Appends the clauses of a file. False when the file cannot be read (no
    // clause added) or when any syntax error occurred (the good clauses are
    // added). Never throws; shows nothing.
    bool Read(const wxString& path);
    // As Read, from the bytes of a file.
    bool ReadFromString(const std::string& bytes);
    // As Read, but each clause is held compacted (wxExpr::Compact): only its
    // functor, the indexed attribute and the attributes called keptNames
    // stay in memory with the file's bytes, and the rest is read again from
    // those bytes when asked for. A reader that compacts each clause again
    // once done with it keeps the memory of a load near the file's size.
    bool ReadCompactly(const wxString& path, const std::vector<wxString>& keptNames);
    // Syntax errors counted by the reads so far (each error counts twice).
    int GetErrorCount() const { return m_errorCount; }
    // Where the first syntax error of the reads so far lies (line and clause
    // counted in the bytes of the read that met it); zeros without one.
    AX_ClauseErrorPlace GetFirstErrorPlace() const { return m_firstError; }

    // Creates or truncates the file and writes every clause in order. False
    // when the file cannot be created or any write, flush or close fails, so
    // a caller writing a temporary file knows whether it is complete.
    bool Write(const wxString& path) const;
    // Replaces path through AX_ReplaceFile: a temporary file beside the file
    // path names (links followed), renamed over it only when complete, with
    // the old file's mode; on failure path is untouched.
    bool WriteAtomically(const wxString& path) const;
    // Writes every clause to an open stream; false when the stream fails.
    bool Write(std::ostream& stream) const;
    // The bytes Write would store.
    std::string WriteToString() const;

private:
    struct Index;

    // Appends the clauses parsed from bytes; false at any syntax error.
    bool ReadFromBytes(std::string_view bytes);
    // Counts the errors of one read and keeps the place of the first.
    bool TakeErrors(int errors, const AX_ClauseErrorPlace& place);
    // Writes every clause, flushes and, with sync, forces the data to the
    // disk; false at the first failure.
    bool WriteToFile(FILE* file, bool sync) const;

    // The bytes of the files read compactly and the names their clauses
    // keep; the clauses view both, so neither moves while they live.
    std::deque<AX_SourceBytes> m_sources;
    std::deque<std::vector<std::wstring>> m_keptNames;
    ClauseList m_clauses;
    size_t m_readPosition = 0;
    int m_errorCount = 0;
    AX_ClauseErrorPlace m_firstError;
    std::unique_ptr<Index> m_index;
};
