// The languages code is generated in, and the file extension of each.
#pragma once

#include <wx/string.h>

#include <cstdint>

// Language codes: 0 the default (the "geneLang" setting), 1 C++, 2 Java,
// 3 C#, 4 plain C.
//
// The declaration file's extension of a language 1 to 4: ".h" for C++ and
// plain C, ".java", ".cs"; empty for any other code (0 included: callers
// resolve the default first).
wxString AX_SourceFileExtension(int32_t language);
