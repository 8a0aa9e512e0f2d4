// The clause-file text of expressions and clauses (UTF-8, CR LF line ends, C-locale numbers).
#pragma once

#include <string>

class wxExpr;

// Appends one expression as the clause syntax writes it.
void AX_AppendExprText(std::string& out, const wxExpr& expr);
// Appends one clause: its functor, its entries one to a line, ")." and an empty line.
void AX_AppendClauseText(std::string& out, const wxExpr& clause);
