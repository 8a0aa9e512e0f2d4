// The table of the sixteen element-kind codes and their names.
#include "shapes/ElementKindTable.h"

namespace
{

struct KindCode
{
    int32_t code;
    const char* name;
};

// The entries are searched linearly in both directions, so the names must stay distinct for the
// name-to-code look-up to be unambiguous.
const KindCode kCodes[] = {
    {AX_KindActor, "Actor"},
    {AX_KindUseCase, "Use case"},
    {AX_KindSystemBoundary, "System boundary"},
    {AX_KindClass, "Class"},
    {AX_KindInterface, "Interface"},
    {AX_KindObject, "Object"},
    {AX_KindPackage, "Package"},
    {AX_KindInitialState, "Initial state"},
    {AX_KindFinalState, "Final state"},
    {AX_KindHistoryState, "History state"},
    {AX_KindState, "State"},
    {AX_KindComponent, "Component"},
    {AX_KindActionState, "Action state"},
    {AX_KindBranch, "Branch"},
    {AX_KindHorizontalFork, "Horizontal fork/join"},
    {AX_KindVerticalFork, "Vertical fork/join"},
};

} // namespace

wxString AX_GetElementKindName(int32_t code)
{
    // The first entry with the code wins; a code in no entry falls through to "Unknown".
    for (const KindCode& entry : kCodes)
    {
        if (entry.code == code)
            return entry.name;
    }
    return "Unknown";
}

int32_t AX_GetElementKindCode(const wxString& name)
{
    for (const KindCode& entry : kCodes)
    {
        // Exact, case-sensitive wxString equality: "actor" or "Actor " finds nothing and gives
        // AX_KindNone.
        if (name == entry.name)
            return entry.code;
    }
    return AX_KindNone;
}
