// The table of element-kind names.
#include "model/kinds/ElementKinds.h"

// The 30 names in palette order, with line kinds mixed among shape kinds, so an index is not an
// AX_ElementKind code: "Actor" sits at index 0 while AX_KindActor is 1.
const char* const AX_ElementKindNames[AX_ElementKindNameCount] = {
    "Actor",         "Use case",       "System boundary",      "Class",
    "Interface",     "Dependency",     "Association",          "Aggregation",
    "Composition",   "Generalization", "Realization",          "Relationship",
    "Object",        "Message",        "Return message",       "Message to self",
    "Package",       "Initial state",  "Final state",          "History state",
    "State",         "Transition",     "Link",                 "Component",
    "Action state",  "Branch",         "Horizontal fork/join", "Vertical fork/join",
    "Object flow",   "Swimlane"};
