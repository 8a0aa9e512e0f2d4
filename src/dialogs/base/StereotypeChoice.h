// AX_StereotypeChoice: the stereotype drop-down of the element pages and its "new" button.
#pragma once

#include <wx/string.h>

class wxChoice;

// The entries are "<none>" followed by the stereotypes registered for an
// element-kind name ("Class", "Use case", ...). A stereotype the shape holds
// but the list lacks (registered with "new" in an earlier run, say) is shown
// as an extra entry, unregistered, so that OK keeps it rather than clearing it.
namespace AX_StereotypeChoice
{
// Replaces the choice's entries with those of the kind.
void Fill(wxChoice& choice, const wxString& kindName);
// Selects the entry equal to the stereotype (letter case ignored); a
// stereotype that no entry holds is appended and selected; the empty
// stereotype selects the first entry.
void Select(wxChoice& choice, const wxString& stereotype);
// The stereotype the selection stands for: empty for "<none>" or for no selection.
wxString Selected(const wxChoice& choice);
// The "new" button: asks for a name ("Enter stereotype name", "Stereotype");
// a non-empty answer is registered under the kind (kinds without a list
// ignore it), appended to the choice even when an equal entry is there, and
// selected. False when the user gave no name.
bool AskNew(wxChoice& choice, const wxString& kindName);
} // namespace AX_StereotypeChoice
