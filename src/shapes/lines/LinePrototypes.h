// The palette's prototype lines, by symbol name.
#pragma once

#include <wx/string.h>

#include <memory>

class wxLineShape;

// The prototype line of a palette symbol: a relationship line in the form of
// "Dependency", "Association", "Aggregation", "Composition",
// "Generalization", "Realization" or "Object flow" (a dependency), a
// transition for "Transition", each with new identifiers. Null for any other
// name (message lines have their own). The caller gives it its event handler.
std::unique_ptr<wxLineShape> AX_NewLinePrototype(const wxString& name);
