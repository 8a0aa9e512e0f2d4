// AX_CppSourceData: the user blocks of a generated C++ header or body file.
#pragma once

#include "codegen/userblocks/SourceData.h"

class AX_CppSourceData : public AX_SourceData
{
public:
    // A header written with full markers: HEADERH, CLASSDESC, CLASSDEF,
    // CLASSMEMB, GLOBALH and the OPERDESC blocks.
    bool ReadHeader(const wxString& path);
    // A header read for minimum markers: CLASSDESC and OPERDESC are dropped.
    bool ReadHeaderMinimal(const wxString& path);
    // A body file (either marker mode): HEADERC, GLOBALC and the METHOD blocks.
    bool ReadSource(const wxString& path);
};
