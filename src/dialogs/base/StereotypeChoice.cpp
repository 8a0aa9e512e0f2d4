// The stereotype drop-down of the element pages and its "new" button.
#include "dialogs/base/StereotypeChoice.h"

#include "model/kinds/ExtensionHandler.h"
#include "model/support/Prompt.h"

#include <wx/choice.h>

namespace
{
// Selected maps an entry with exactly this text back to an empty stereotype.
const char* const kNone = "<none>";
}

void AX_StereotypeChoice::Fill(wxChoice& choice, const wxString& kindName)
{
    wxArrayString entries;
    AX_TheExtensionHandler.GetStereotypeChoices(kindName, entries);
    choice.Set(entries);
}

void AX_StereotypeChoice::Select(wxChoice& choice, const wxString& stereotype)
{
    if (stereotype.empty())
    {
        // The first entry for an empty stereotype, or no selection at all when the choice holds no
        // entries.
        choice.SetSelection(choice.IsEmpty() ? wxNOT_FOUND : 0);
        return;
    }
    for (unsigned int i = 0; i < choice.GetCount(); ++i)
    {
        // IsSameAs with false ignores letter case, so "entity" selects an entry "Entity" and the
        // entry's spelling is shown.
        if (choice.GetString(i).IsSameAs(stereotype, false))
        {
            choice.SetSelection(static_cast<int>(i));
            return;
        }
    }
    // Append returns the new entry's index, which is then selected; the handler's list is left as
    // it was.
    choice.SetSelection(choice.Append(stereotype));
}

wxString AX_StereotypeChoice::Selected(const wxChoice& choice)
{
    const int selection = choice.GetSelection();
    if (selection == wxNOT_FOUND)
        return wxString();
    const wxString text = choice.GetString(static_cast<unsigned int>(selection));
    return text == kNone ? wxString() : text;
}

bool AX_StereotypeChoice::AskNew(wxChoice& choice, const wxString& kindName)
{
    wxString name;
    // Cancelling the prompt or answering with an empty name changes neither the handler nor the
    // choice.
    if (!AX_GetPrompt().AskText("Enter stereotype name", "Stereotype", name) || name.empty())
        return false;
    AX_TheExtensionHandler.AddStereotype(kindName, name);
    choice.SetSelection(choice.Append(name));
    return true;
}
