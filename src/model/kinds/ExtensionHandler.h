// AX_ExtensionHandler: the stereotypes known per element kind, and which kinds are drawn as icons.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <list>
#include <vector>

// The figure a kind and stereotype are drawn as; the shapes draw it.
enum class AX_IconFigure
{
    None,
    Actor,
    UseCase,
    Interface,
    Boundary,
    Control,
    Entity
};

// Kinds and stereotypes are texts compared exactly (case-sensitive); kinds are
// element-kind names ("Class", "Initial state", ...). Nothing here is saved.
class AX_ExtensionHandler
{
public:
    // Eleven lists holding their built-in defaults.
    AX_ExtensionHandler();

    // The stored entry (valid until it is removed or the handler dies): the
    // existing one when the kind's list holds the text already, else a new
    // one at the end. Null for an empty text or a kind without a list.
    const wxString* AddStereotype(const wxString& kind, const wxString& stereotype);
    // Removes the first equal entry of the kind's list, if any.
    void RemoveStereotype(const wxString& kind, const wxString& stereotype);
    // Fills choices with "<none>" and then the kind's stereotypes in list
    // order ("<none>" alone without a list); returns the entry count.
    int GetStereotypeChoices(const wxString& kind, wxArrayString& choices) const;
    int GetStereotypeCount(const wxString& kind) const;

    // True for a "Class" with an icon stereotype and for the kinds drawn with
    // their name in a separate label.
    bool HasIconLabel(const wxString& kind, const wxString& stereotype) const;
    // False only for a "Class" with an icon stereotype.
    bool IsBoxShape(const wxString& kind, const wxString& stereotype) const;
    // The figure drawn for the kind and stereotype: the actor, the use-case
    // ellipse, a class icon, or None for everything drawn as a box.
    static AX_IconFigure GetIconFigure(const wxString& kind, const wxString& stereotype);

private:
    using List = std::list<wxString>; // a list keeps its entries in place while it grows
    List* FindList(const wxString& kind);
    const List* FindList(const wxString& kind) const;

    std::vector<List> m_lists;
};

extern AX_ExtensionHandler AX_TheExtensionHandler;
