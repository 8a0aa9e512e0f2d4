// AX_JavaSourceData: which blocks a Java (or C#) file keeps.
#include "codegen/userblocks/JavaSourceData.h"

bool AX_JavaSourceData::ReadBlocks(const wxString& path)
{
    return Read(path, {"HEADER", "CLASSDESC", "CLASSDEF", "CLASSMEMB", "GLOBAL"}, true, true, "METHOD");
}

bool AX_JavaSourceData::ReadBlocksMinimal(const wxString& path)
{
    return Read(path, {"HEADER", "CLASSDEF", "CLASSMEMB", "GLOBAL"}, false, true, "METHOD");
}
