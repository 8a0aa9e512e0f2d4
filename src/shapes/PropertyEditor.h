// AX_PropertyEditor: the opener of the property dialogs, as the shapes and diagrams call it.
#pragma once

class wxDiagram;
class wxShape;
struct AX_DiagramRec;

// The dialogs live in a higher library, which installs its implementation;
// until then nothing opens and every call reports Cancel.
class AX_PropertyDialogs
{
public:
    virtual ~AX_PropertyDialogs() = default;
    // Edits shape (a clone) in place modally; false on Cancel or when the
    // shape has no dialog or the diagram no canvas.
    virtual bool ShowShapeDialog(wxShape* shape, wxDiagram* diagram) = 0;
    // Edits the record in place modally; false on Cancel.
    virtual bool ShowDiagramDialog(wxDiagram* diagram, AX_DiagramRec& record) = 0;
};

// Installs the dialogs (not owned; null removes them). Returns the previous ones.
AX_PropertyDialogs* AX_SetPropertyDialogs(AX_PropertyDialogs* dialogs);

// Made on the stack for one call.
class AX_PropertyEditor
{
public:
    bool ShowShapeDialog(wxShape* shape, wxDiagram* diagram);
    bool ShowDiagramDialog(wxDiagram* diagram, AX_DiagramRec& record);
};
