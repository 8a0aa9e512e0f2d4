// The property-dialog opener: forwards to the installed dialogs, or reports Cancel.
#include "shapes/PropertyEditor.h"

#include "model/support/Hook.h"

namespace
{
// The installed dialogs, not owned here; while none are installed, every opener call reports
// Cancel.
AX_Hook<AX_PropertyDialogs*> s_dialogs;
} // namespace

AX_PropertyDialogs* AX_SetPropertyDialogs(AX_PropertyDialogs* dialogs)
{
    return s_dialogs.Install(dialogs);
}

bool AX_PropertyEditor::ShowShapeDialog(wxShape* shape, wxDiagram* diagram)
{
    // The checks stop at the first false, so the implementation runs only with dialogs installed
    // and both pointers non-null; anything else returns false, the same as Cancel.
    return s_dialogs.Get() && shape && diagram && s_dialogs.Get()->ShowShapeDialog(shape, diagram);
}

bool AX_PropertyEditor::ShowDiagramDialog(wxDiagram* diagram, AX_DiagramRec& record)
{
    return s_dialogs.Get() && diagram && s_dialogs.Get()->ShowDiagramDialog(diagram, record);
}
