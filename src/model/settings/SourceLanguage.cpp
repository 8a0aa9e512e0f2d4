// The file extension of each language code is generated in.
#include "model/settings/SourceLanguage.h"

wxString AX_SourceFileExtension(int32_t language)
{
    switch (language)
    {
    case 1:
    case 4: return ".h";
    case 2: return ".java";
    case 3: return ".cs";
    default: return wxString();
    }
}
