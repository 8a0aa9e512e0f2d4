// AX_ShowModal: runs a dialog modally with the diagram frame's keyboard shortcuts switched off.
#pragma once

class wxDialog;
class wxWindow;

// Takes frame's accelerator table away while the dialog runs and gives it
// back afterwards, also after Cancel, so that no diagram shortcut fires
// behind the dialog. frame may be null (nothing to switch). Returns the
// dialog's return code (wxID_OK, wxID_CANCEL).
int AX_ShowModal(wxDialog& dialog, wxWindow* frame);
