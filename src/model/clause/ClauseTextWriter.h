// AX_ClauseTextWriter: clause text handed on in pieces as clauses are made, so a file's clauses need not all be in
// memory.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>

class wxExpr;
class wxExprDatabase;

// Collects the text of clauses (as the clause syntax writes them) and hands
// it to put in pieces of about a megabyte. Once put has refused a piece,
// nothing more is handed on and Finish reports false.
class AX_ClauseTextWriter
{
public:
    using Put = std::function<bool(const std::string& text)>;

    explicit AX_ClauseTextWriter(Put put);
    // A writer whose pieces go to an open file (unflushed).
    explicit AX_ClauseTextWriter(FILE* file);

    AX_ClauseTextWriter(const AX_ClauseTextWriter&) = delete;
    AX_ClauseTextWriter& operator=(const AX_ClauseTextWriter&) = delete;

    void Write(const wxExpr& clause);
    // Writes the clauses of database in order.
    void Write(const wxExprDatabase& database);
    // Writes the clauses of database in order, then removes them from it, so
    // that the next ones can be made in the same memory.
    void Take(wxExprDatabase& database);
    // Hands on what is left; false when any piece was refused.
    bool Finish();

private:
    void HandOn();

    Put m_put;
    std::string m_text;
    bool m_ok = true;
};
