// Precompiled header: the wx and standard headers nearly every file includes.
#pragma once

#include <wx/wxprec.h>
#include <wx/string.h>
#include <wx/list.h>
#include <wx/gdicmn.h>
#include <wx/colour.h>
#include <wx/pen.h>
#include <wx/brush.h>
#include <wx/font.h>
#include <wx/dc.h>
#include <wx/object.h>
#include <wx/hashmap.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>
