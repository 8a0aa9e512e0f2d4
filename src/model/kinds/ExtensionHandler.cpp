// Stereotype lists with their defaults, and the figures of icon kinds and stereotypes.
#include "model/kinds/ExtensionHandler.h"

namespace
{

// The list index of each kind that has one, with the defaults of each list.
// The kinds are wide so that comparing them converts nothing: every shape
// read looks its kind up here.
struct KindList
{
    // Compared with a wxString kind in FindList.
    const wchar_t* kind;
    // Index into m_lists and kDefaults.
    size_t list;
};
// "State", "Initial state", "Final state" and "History state" share list 7, so a stereotype added
// for one of them is offered for all four.
const KindList kKindLists[] = {
    {L"Class", 0},         {L"Relationship", 1}, {L"Actor", 2}, {L"Use case", 3},      {L"Package", 4},
    {L"Dependency", 5},    {L"Association", 6},  {L"State", 7}, {L"Initial state", 7}, {L"Final state", 7},
    {L"History state", 7}, {L"Transition", 8},   {L"Link", 9},  {L"Component", 10},
};
// Must equal the number of kDefaults rows and exceed every index in kKindLists, because the
// constructor reads kDefaults[i] for each i below it.
constexpr size_t kListCount = 11;

// Row i holds the starting entries of list i; rows for lists that start empty are still present so
// the indices line up.
const std::vector<std::vector<const char*>> kDefaults = {
    {"interface", "boundary", "control", "entity", "utility", "type", "exception", "enumeration", "signal", "process",
     "thread"},
    {},
    {},
    {},
    {"subsystem", "framework", "stub", "facade", "system", "model"},
    {"extend", "include", "use", "bind", "refine", "access", "call", "send", "trace", "derive", "friend", "import",
     "instanceOf", "instantiate"},
    {},
    {},
    {},
    {},
    {"executable", "library", "document", "file", "table"},
};

// Only these four stereotypes give a class icon; any other text, including an empty one, gives
// None.
AX_IconFigure ClassIcon(const wxString& stereotype)
{
    if (stereotype == "interface")
        return AX_IconFigure::Interface;
    if (stereotype == "boundary")
        return AX_IconFigure::Boundary;
    if (stereotype == "control")
        return AX_IconFigure::Control;
    if (stereotype == "entity")
        return AX_IconFigure::Entity;
    return AX_IconFigure::None;
}

bool IsClassIcon(const wxString& kind, const wxString& stereotype)
{
    return kind == "Class" && ClassIcon(stereotype) != AX_IconFigure::None;
}

} // namespace

// Sizes m_lists to eleven lists first, then copies each default row into its list.
AX_ExtensionHandler::AX_ExtensionHandler() : m_lists(kListCount)
{
    for (size_t i = 0; i < kListCount; ++i)
        m_lists[i].assign(kDefaults[i].begin(), kDefaults[i].end());
}

AX_ExtensionHandler::List* AX_ExtensionHandler::FindList(const wxString& kind)
{
    // Linear search; the first table entry whose kind matches exactly decides the list.
    for (const KindList& entry : kKindLists)
    {
        if (kind == entry.kind)
            return &m_lists[entry.list];
    }
    return nullptr;
}

const AX_ExtensionHandler::List* AX_ExtensionHandler::FindList(const wxString& kind) const
{
    // Shares the search of the non-const overload, which changes no member.
    return const_cast<AX_ExtensionHandler*>(this)->FindList(kind);
}

const wxString* AX_ExtensionHandler::AddStereotype(const wxString& kind, const wxString& stereotype)
{
    // Most shapes have no stereotype: they need no list at all.
    if (stereotype.empty())
        return nullptr;
    List* list = FindList(kind);
    if (!list)
        return nullptr;
    // An equal entry is returned instead of adding a second copy, so this method never puts a
    // duplicate into a list.
    for (const wxString& entry : *list)
    {
        if (entry == stereotype)
            return &entry;
    }
    // Appending to a std::list leaves the earlier returned pointers valid.
    list->push_back(stereotype);
    return &list->back();
}

void AX_ExtensionHandler::RemoveStereotype(const wxString& kind, const wxString& stereotype)
{
    List* list = FindList(kind);
    if (!list)
        return;
    for (auto it = list->begin(); it != list->end(); ++it)
    {
        if (*it == stereotype)
        {
            // Returns right after erasing because the iterator is invalid from then on; later
            // equal entries stay.
            list->erase(it);
            return;
        }
    }
}

int AX_ExtensionHandler::GetStereotypeChoices(const wxString& kind, wxArrayString& choices) const
{
    choices.clear();
    choices.push_back("<none>");
    if (const List* list = FindList(kind))
    {
        for (const wxString& entry : *list)
            choices.push_back(entry);
    }
    return static_cast<int>(choices.size());
}

int AX_ExtensionHandler::GetStereotypeCount(const wxString& kind) const
{
    const List* list = FindList(kind);
    // A kind without a list gives 0 here, while GetStereotypeChoices still reports 1 for it.
    return list ? static_cast<int>(list->size()) : 0;
}

bool AX_ExtensionHandler::HasIconLabel(const wxString& kind, const wxString& stereotype) const
{
    // These kinds get a label whatever their stereotype.
    static const char* const labelled[] = {"Actor",         "Use case",    "System boundary", "Object",
                                           "Initial state", "Final state", "History state"};
    for (const char* name : labelled)
    {
        if (kind == name)
            return true;
    }
    return IsClassIcon(kind, stereotype);
}

bool AX_ExtensionHandler::IsBoxShape(const wxString& kind, const wxString& stereotype) const
{
    // Only the kind "Class" with one of the four icon stereotypes yields false.
    return !IsClassIcon(kind, stereotype);
}

AX_IconFigure AX_ExtensionHandler::GetIconFigure(const wxString& kind, const wxString& stereotype)
{
    if (kind == "Actor")
        return AX_IconFigure::Actor;
    if (kind == "Use case")
        return AX_IconFigure::UseCase;
    // Needs no list, hence static; any other kind, including "Class" without an icon stereotype,
    // gives None.
    return kind == "Class" ? ClassIcon(stereotype) : AX_IconFigure::None;
}

// Defined last: its constructor reads the tables above, which must be built first.
AX_ExtensionHandler AX_TheExtensionHandler;
