// AX_AnalModule: the analysis module of one language, a scanner and a parser class; the four languages' names.
#pragma once

#include "reverse/modules/AnalModuleBase.h"

#include "reverse/c/LegacyCParse.h"
#include "reverse/c/LegacyCScan.h"
#include "reverse/cpp/CppParse.h"
#include "reverse/cpp/CppScan.h"
#include "reverse/csharp/CSharpParse.h"
#include "reverse/csharp/CSharpScan.h"
#include "reverse/java/JavaParse.h"
#include "reverse/java/JavaScan.h"

// Scan and Parse live for one call; the parser owns the classes it found.
template <class Scan, class Parse>
class AX_AnalModule : public AX_AnalModuleBase
{
public:
    using AX_AnalModuleBase::AX_AnalModuleBase;

protected:
    bool ParseFile(const wxString& path, const ClassUse& use) override
    {
        Scan scanner;
        SetupScanner(scanner);
        if (!ReadSource(scanner, path))
            return false;
        Parse parser(&scanner);
        if (!parser.Parse())
            return ParseFailed(scanner, path);
        m_leftOut = parser.GetLeftOut();
        return use(parser.GetClasses());
    }
};

using AX_AnalModuleCpp = AX_AnalModule<AX_CppScan, AX_CppParse>;
using AX_AnalModuleJava = AX_AnalModule<AX_JavaScan, AX_JavaParse>;
using AX_AnalModuleCSharp = AX_AnalModule<AX_CSharpScan, AX_CSharpParse>;
using AX_AnalModuleLegacyC = AX_AnalModule<AX_LegacyCScan, AX_LegacyCParse>;
