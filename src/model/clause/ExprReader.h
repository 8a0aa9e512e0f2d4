// The reader of the clause syntax: tokens, grammar and recovery from syntax errors.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class wxExpr;

using AX_ClauseSink = std::function<void(std::unique_ptr<wxExpr>)>;

// Where the first syntax error of a read lies: the line (from 1) of the token
// at which the clause broke, and the number (from 1) of that clause among the
// clauses of the bytes, good or bad. Both 0 when nothing broke.
struct AX_ClauseErrorPlace
{
    int line = 0;
    int clause = 0;
};

// Parses the bytes of a clause file (UTF-8, invalid bytes taken as Latin-1;
// CR LF read as a line break) and hands every clause read to sink in file
// order. A syntax error drops the tokens up to and including the next "." and
// counts twice. Lists nested deeper than 1000 levels, integers outside 32
// bits and reals that overflow are syntax errors. Returns the error count;
// never throws. With place, tells where the first error lies.
int AX_ParseClauses(std::string_view bytes, const AX_ClauseSink& sink, AX_ClauseErrorPlace* place = nullptr);

// As AX_ParseClauses, also handing over the bytes of each clause, from its
// first token to its "." (a view into bytes); those bytes parse on their own
// as the same clause. With keptNames, a clause holds only its functor and its
// entries of those names: every other argument is checked as strictly (the
// same errors count) but not built.
using AX_ClauseTextSink = std::function<void(std::unique_ptr<wxExpr>, std::string_view text)>;
int AX_ParseClauseTexts(std::string_view bytes, const AX_ClauseTextSink& sink,
                        const std::vector<std::string>* keptNames = nullptr, AX_ClauseErrorPlace* place = nullptr);
