// Creation of library objects by class name.
#include "shapelib/shape/OglCreation.h"

#include <wx/object.h>
#include <wx/string.h>

// Returns null for an unknown name, a missing kind, a class of another kind, or a class that
// cannot be created (abstract).
wxObject* oglCreateObjectOfKind(const wxString& className, const wxClassInfo* kind)
{
    const wxClassInfo* info = wxClassInfo::FindClass(className);
    if (!info || !kind || !info->IsKindOf(kind) || !info->IsDynamic())
        return nullptr;
    return info->CreateObject();
}
