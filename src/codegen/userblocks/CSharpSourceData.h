// AX_CSharpSourceData: the user blocks of a generated C# file, laid out as in Java files.
#pragma once

#include "codegen/userblocks/JavaSourceData.h"

class AX_CSharpSourceData : public AX_JavaSourceData
{};
