// The C# source scanner: the base delimiters and the full stop, and verbatim strings.
#pragma once

#include "model/scan/LexScan.h"

class AX_CSharpScan : public AX_LexScan
{
public:
    AX_CSharpScan();
    ~AX_CSharpScan() override = default;

protected:
    // Also a verbatim literal (@"..." or @$"..." / $@"..."), in which a
    // backslash is an ordinary character and "" stands for one quote.
    bool ReadQuoted(std::string& target, size_t& pos) override;
};
