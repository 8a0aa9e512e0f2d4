// The property-dialog opener: forwards to the installed dialogs, or reports Cancel.
#include "shapes/PropertyEditor.h"

#include <utility>

namespace
{
AX_PropertyDialogs* s_dialogs = nullptr;
} // namespace

AX_PropertyDialogs* AX_SetPropertyDialogs(AX_PropertyDialogs* dialogs)
{
    return std::exchange(s_dialogs, dialogs);
}

bool AX_PropertyEditor::ShowShapeDialog(wxShape* shape, wxDiagram* diagram)
{
    return s_dialogs && shape && diagram && s_dialogs->ShowShapeDialog(shape, diagram);
}

bool AX_PropertyEditor::ShowDiagramDialog(wxDiagram* diagram, AX_DiagramRec& record)
{
    return s_dialogs && diagram && s_dialogs->ShowDiagramDialog(diagram, record);
}
