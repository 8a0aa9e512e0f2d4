// AX_JavaSourceData: the user blocks of a generated Java file.
#pragma once

#include "codegen/userblocks/SourceData.h"

class AX_JavaSourceData : public AX_SourceData
{
public:
    // Full markers: HEADER, CLASSDESC, CLASSDEF, CLASSMEMB, GLOBAL, OPERDESC, METHOD.
    bool ReadBlocks(const wxString& path);
    // Minimum markers: CLASSDESC and OPERDESC are dropped.
    bool ReadBlocksMinimal(const wxString& path);
};
