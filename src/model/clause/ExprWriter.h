// The clause-file text of expressions and clauses (UTF-8, CR LF line ends, C-locale numbers).
#pragma once

#include "model/clause/Expr.h"

#include <string>
#include <string_view>

// Appends one expression as the clause syntax writes it.
void AX_AppendExprText(std::string& out, const wxExpr& expr);
// Appends one clause: its functor, its entries one to a line, ")." and an empty line.
void AX_AppendClauseText(std::string& out, const wxExpr& clause);

// The text of a clause or list for writing (wxExpr::ClauseForWriting): its
// first length bytes. The bytes beyond are room for more, kept between
// appends, so that writing entry by entry does not clear memory each time.
struct AX_WrittenText
{
    std::string bytes;
    size_t length = 0;
    std::string_view View() const { return std::string_view(bytes.data(), length); }
};

// The pieces of a clause or list for writing: append to its text one
// element or one entry "name = value", after the separator that a clause
// (inClause) or a list puts between them, as AX_AppendClauseText and
// AX_AppendExprText write the same clause built in full.
void AX_AppendElementText(AX_WrittenText& out, bool inClause, const wxExpr& element);
void AX_AppendElementText(AX_WrittenText& out, bool inClause, long value);
void AX_AppendElementText(AX_WrittenText& out, bool inClause, double value);
void AX_AppendElementText(AX_WrittenText& out, bool inClause, wxExprType type, std::wstring_view text);
void AX_AppendEntryText(AX_WrittenText& out, bool inClause, std::wstring_view name, const wxExpr& value);
void AX_AppendEntryText(AX_WrittenText& out, bool inClause, std::wstring_view name, long value);
void AX_AppendEntryText(AX_WrittenText& out, bool inClause, std::wstring_view name, double value);
void AX_AppendEntryText(AX_WrittenText& out, bool inClause, std::wstring_view name, wxExprType type,
                        std::wstring_view text);
