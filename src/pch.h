// Precompiled header: the wx value types and standard headers nearly every file
// includes. Shared by every library, so it holds no device-context or window
// header: the model must compile without them.
#pragma once

#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/hashmap.h>
#include <wx/list.h>
#include <wx/object.h>
#include <wx/pen.h>
#include <wx/string.h>
#include <wx/wxprec.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>
