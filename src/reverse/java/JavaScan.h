// The Java source scanner: ten delimiters, so "<", ">", "*" and "@" stay in words.
#pragma once

#include "model/scan/LexScan.h"

class AX_JavaScan : public AX_LexScan
{
public:
    AX_JavaScan();
    ~AX_JavaScan() override = default;
};
