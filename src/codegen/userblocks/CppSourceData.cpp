// AX_CppSourceData: which blocks a C++ header and body keep.
#include "codegen/userblocks/CppSourceData.h"

bool AX_CppSourceData::ReadHeader(const wxString& path)
{
    // OPERDESC closes each key line here, because a header holds no METHOD blocks.
    return Read(path, {"HEADERH", "CLASSDESC", "CLASSDEF", "CLASSMEMB", "GLOBALH"}, true, false, "OPERDESC");
}

bool AX_CppSourceData::ReadHeaderMinimal(const wxString& path)
{
    return Read(path, {"HEADERH", "CLASSDEF", "CLASSMEMB", "GLOBALH"}, false, false, "OPERDESC");
}

bool AX_CppSourceData::ReadSource(const wxString& path)
{
    // From a body only METHOD blocks are kept, and METHOD closes each key line.
    return Read(path, {"HEADERC", "GLOBALC"}, false, true, "METHOD");
}
