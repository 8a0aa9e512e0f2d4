// Conversion between element-kind codes and their names.
#pragma once

#include "model/kinds/ElementKinds.h"

#include <wx/string.h>

// The name of a kind code; "Unknown" for 0, 13 and any code without a kind.
wxString AX_GetElementKindName(int32_t code);
// The code whose name equals name exactly; 0 for any other text (relation
// names such as "Dependency" have no code).
int32_t AX_GetElementKindCode(const wxString& name);
