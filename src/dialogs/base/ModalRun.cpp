// AX_ShowModal: the modal run of every property dialog.
#include "dialogs/base/ModalRun.h"

#include <wx/accel.h>
#include <wx/dialog.h>

int AX_ShowModal(wxDialog& dialog, wxWindow* frame)
{
    // held stays an invalid table when the frame has none, and then the frame is left untouched
    // before and after the run.
    wxAcceleratorTable held;
    if (frame && frame->GetAcceleratorTable() && frame->GetAcceleratorTable()->IsOk())
        held = *frame->GetAcceleratorTable();
    if (held.IsOk())
        frame->SetAcceleratorTable(wxAcceleratorTable());
    const int code = dialog.ShowModal();
    // Runs for every return code, since ShowModal returns here after OK and Cancel alike.
    if (held.IsOk())
        frame->SetAcceleratorTable(held);
    return code;
}
