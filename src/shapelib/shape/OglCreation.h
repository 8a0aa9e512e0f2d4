// Creation of library objects by the class names diagram files hold.
#pragma once

class wxClassInfo;
class wxObject;
class wxString;

// Creates an object by its registered class name only when that class is a kind
// of `kind` and can be created; otherwise null (the caller skips the entry).
wxObject* oglCreateObjectOfKind(const wxString& className, const wxClassInfo* kind);

template <class T>
T* oglCreateByClassName(const wxString& className, const wxClassInfo* kind)
{
    return static_cast<T*>(oglCreateObjectOfKind(className, kind));
}
