// The font-size question and the list-box refill.
#include "shapelib/shape/OglWindowHelpers.h"

#include "shapelib/shape/OglFonts.h"

#include <wx/listbox.h>
#include <wx/textdlg.h>

int FontSizeDialog(wxWindow* parent, int oldSize)
{
    // A size of 0 or less is offered as 10; a cancelled dialog returns an empty text, which
    // oglParseFontSize turns into 0 without a message.
    const int shown = oldSize <= 0 ? 10 : oldSize;
    const wxString answer = wxGetTextFromUser("Enter point size", "Font size", wxString::Format("%d", shown), parent);
    return oglParseFontSize(answer);
}

void UpdateListBox(wxListBox* item, const wxArrayString* list)
{
    // A null list box is ignored.
    if (!item)
        return;
    item->Clear();
    if (list)
        item->Append(*list);
}
