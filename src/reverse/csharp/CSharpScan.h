// The C# source scanner: the base delimiters and the full stop.
#pragma once

#include "model/scan/LexScan.h"

class AX_CSharpScan : public AX_LexScan
{
public:
    AX_CSharpScan();
    ~AX_CSharpScan() override = default;
};
