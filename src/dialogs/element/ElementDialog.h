// AX_ElementDialog: the property dialog of actors, use cases and system boundaries.
#pragma once

#include "dialogs/base/Dialog.h"

class AX_Diagram;
class AX_ElementShape;

// Pages "General", "Details" and, for actors and classes, "Repository". OK
// takes every page into the shape; "rep" and "shared" change it at once
// (see the pages). The shape and diagram must outlive the dialog.
class AX_ElementDialog : public AX_Dialog
{
    wxDECLARE_CLASS(AX_ElementDialog);

public:
    AX_ElementDialog(wxWindow* parent, const wxString& title, AX_Diagram* diagram, AX_ElementShape* shape);
};
