// AX_PropertyDialogSet: the property dialogs behind AX_PropertyEditor, and the choice of dialog for a shape.
#pragma once

#include "shapes/PropertyEditor.h"

#include <memory>

class AX_Diagram;
class wxDialog;
class wxWindow;

// The application installs one (AX_SetPropertyDialogs) for its whole run.
// The parent of every dialog is the frame of the diagram's canvas, whose
// keyboard shortcuts are off while the dialog runs.
class AX_PropertyDialogSet : public AX_PropertyDialogs
{
public:
    bool ShowShapeDialog(wxShape* shape, wxDiagram* diagram) override;
    bool ShowDiagramDialog(wxDiagram* diagram, AX_DiagramRec& record) override;

    // The dialog for the shape by its class (first match of the shape
    // classes in a fixed order, subclasses included), not yet shown. Null for
    // the shapes that have none (branches, forks, swimlanes, anchor and
    // realization lines); for an unknown class also null, after a "Problem"
    // box "Unrecognised element".
    static std::unique_ptr<wxDialog> CreateShapeDialog(wxWindow* parent, wxShape& shape, AX_Diagram& diagram);
    // The frame of the diagram's canvas; null without a canvas.
    static wxWindow* DialogParent(wxDiagram* diagram);
};
