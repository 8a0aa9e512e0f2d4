// The C++ source scanner: the base delimiters, joined lines and the generator's comment markers.
#pragma once

#include "model/scan/LexScan.h"

class AX_CppScan : public AX_LexScan
{
public:
    // Joins each line that ends in a backslash to the next, as compilers do.
    AX_CppScan();
    ~AX_CppScan() override = default;

    // True when "//" and marker follow on the current line, with nothing but
    // blanks and tabs before them; the position then moves behind the three
    // characters. Otherwise nothing moves.
    bool ReadMarkerComment(char marker);
};
