// AX_ImportProgressBox: the toolkit's progress box whose times count from the start of the work it shows.
#include "app/code/ImportProgressBox.h"

#include <algorithm>

AX_ImportProgressBox::AX_ImportProgressBox(const wxString& title, const wxString& message, int maximum,
                                           wxWindow* parent, int style, long startedMsAgo)
    : wxProgressDialog(title, message, maximum, parent, style)
{
    // The toolkit counts whole seconds from the box's making.
    const unsigned long ago = static_cast<unsigned long>((std::max(0L, startedMsAgo) + 500) / 1000);
    m_timeStart -= std::min(ago, m_timeStart);
}
