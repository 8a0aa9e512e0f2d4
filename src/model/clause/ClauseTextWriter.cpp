// AX_ClauseTextWriter: clause text collected and handed on in pieces.
#include "model/clause/ClauseTextWriter.h"

#include "model/clause/ExprDatabase.h"
#include "model/clause/ExprWriter.h"

#include <utility>

namespace
{

// Text is handed on in pieces of about this size.
constexpr size_t kPiece = 1 << 20;

} // namespace

AX_ClauseTextWriter::AX_ClauseTextWriter(Put put) : m_put(std::move(put))
{
    // Room beyond kPiece lets the clause that crosses the threshold usually be appended without a
    // reallocation.
    m_text.reserve(kPiece + kPiece / 4);
}

// A short fwrite counts as a refused piece, since only a full write returns true.
AX_ClauseTextWriter::AX_ClauseTextWriter(FILE* file)
    : AX_ClauseTextWriter(
          [file](const std::string& text) { return std::fwrite(text.data(), 1, text.size(), file) == text.size(); })
{}

void AX_ClauseTextWriter::Write(const wxExpr& clause)
{
    if (!m_ok)
        return;
    AX_AppendClauseText(m_text, clause);
    // Pieces end only on clause boundaries, so a piece can run past kPiece by one clause.
    if (m_text.size() >= kPiece)
        HandOn();
}

void AX_ClauseTextWriter::Write(const wxExprDatabase& database)
{
    for (const auto& clause : database)
        Write(*clause);
}

void AX_ClauseTextWriter::Take(wxExprDatabase& database)
{
    Write(database);
    database.Clear();
}

bool AX_ClauseTextWriter::Finish()
{
    // Finish does not call put with empty text, so writing nothing returns true.
    if (m_ok && !m_text.empty())
        HandOn();
    return m_ok;
}

void AX_ClauseTextWriter::HandOn()
{
    // The text is dropped even when put refuses it, and m_ok then stays false.
    m_ok = m_put(m_text);
    m_text.clear();
}
