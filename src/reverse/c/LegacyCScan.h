// The plain C source scanner: the base delimiters ("." and "..." stay in words) and joined lines.
#pragma once

#include "model/scan/LexScan.h"

class AX_LegacyCScan : public AX_LexScan
{
public:
    // Joins each line that ends in a backslash to the next, as compilers do.
    AX_LegacyCScan() { SetJoinsSplicedLines(true); }
    ~AX_LegacyCScan() override = default;
};
