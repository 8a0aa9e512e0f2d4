// The C# source scanner: the base delimiters and the full stop.
#include "reverse/csharp/CSharpScan.h"

AX_CSharpScan::AX_CSharpScan()
{
    SetDelimiters("!%&()*+,-.:;<=>[]^{|}~");
}
