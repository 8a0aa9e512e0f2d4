// The plain C source scanner: the base delimiters ("." and "..." stay in words).
#pragma once

#include "model/scan/LexScan.h"

class AX_LegacyCScan : public AX_LexScan
{
public:
    AX_LegacyCScan() = default;
    ~AX_LegacyCScan() override = default;
};
