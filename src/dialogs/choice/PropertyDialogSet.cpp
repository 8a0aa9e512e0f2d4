// AX_PropertyDialogSet: which dialog a shape gets, and the modal run of the shape and diagram dialogs.
#include "dialogs/choice/PropertyDialogSet.h"

#include "dialogs/base/ModalRun.h"
#include "dialogs/class/ClassDialog.h"
#include "dialogs/component/ComponentDialog.h"
#include "dialogs/diagram/DiagramDialog.h"
#include "dialogs/element/ElementDialog.h"
#include "dialogs/message/MessageShapeDialog.h"
#include "dialogs/object/ObjectDialog.h"
#include "dialogs/package/PackageDialog.h"
#include "dialogs/relationship/RelationshipDialog.h"
#include "dialogs/state/StateDialog.h"
#include "dialogs/text/NoteDialog.h"
#include "dialogs/text/TextDialog.h"
#include "dialogs/transition/TransitionDialog.h"

#include "diagram/document/Diagram.h"
#include "model/kinds/ElementKinds.h"
#include "model/support/Prompt.h"
#include "shapelib/canvas/ShapeCanvas.h"
#include "shapes/ElementKindTable.h"
#include "shapes/lines/RelationshipShape.h"
#include "shapes/lines/TransitionShape.h"
#include "shapes/nodes/ClassShape.h"
#include "shapes/nodes/NoteShape.h"
#include "shapes/nodes/PackageShape.h"
#include "shapes/nodes/StateShape.h"
#include "shapes/nodes/TextShape.h"
#include "shapes/sequence/LifeLineShape.h"
#include "shapes/sequence/MessageShape.h"
#include "shapes/sequence/ObjectShape.h"

#include <wx/dialog.h>

namespace
{
using DialogMaker = std::unique_ptr<wxDialog> (*)(wxWindow* parent, wxShape& shape, AX_Diagram& diagram);

// One row of kChoices: a shape class name tested against the shape, and the function that builds
// that class's dialog.
struct DialogChoice
{
    const char* shapeClass;
    // Null: the shape has no dialog (yet), and nothing is said.
    DialogMaker make;
};

// Each maker's static_cast relies on CreateShapeDialog having matched the shape's class name to
// its row first.
std::unique_ptr<wxDialog> MakeTextDialog(wxWindow* parent, wxShape& shape, AX_Diagram&)
{
    return std::make_unique<AX_TextDialog>(parent, static_cast<AX_TextShape*>(&shape));
}

std::unique_ptr<wxDialog> MakeNoteDialog(wxWindow* parent, wxShape& shape, AX_Diagram&)
{
    return std::make_unique<AX_NoteDialog>(parent, static_cast<AX_NoteShape*>(&shape));
}

// Anchors and realizations have nothing to edit.
std::unique_ptr<wxDialog> MakeRelationshipDialog(wxWindow* parent, wxShape& shape, AX_Diagram&)
{
    auto& line = static_cast<AX_RelationshipShape&>(shape);
    const int kind = line.GetRelationKind();
    // Null for these kinds, so RunDialog returns false with no dialog and no message.
    if (kind == AX_RelationAnchor || kind == AX_RelationRealization)
        return nullptr;
    return std::make_unique<AX_RelationshipDialog>(parent, &line);
}

std::unique_ptr<wxDialog> MakeTransitionDialog(wxWindow* parent, wxShape& shape, AX_Diagram&)
{
    return std::make_unique<AX_TransitionDialog>(parent, static_cast<AX_TransitionShape*>(&shape));
}

std::unique_ptr<wxDialog> MakeClassDialog(wxWindow* parent, wxShape& shape, AX_Diagram& diagram)
{
    return std::make_unique<AX_ClassDialog>(parent, &diagram, static_cast<AX_ClassShape*>(&shape));
}

// Titled with the element's kind name: "Actor", "Use case", "System boundary".
std::unique_ptr<wxDialog> MakeElementDialog(wxWindow* parent, wxShape& shape, AX_Diagram& diagram)
{
    auto& element = static_cast<AX_ElementShape&>(shape);
    // The title comes from the shape's kind code, which lets the actor, use case and system
    // boundary rows share this maker.
    return std::make_unique<AX_ElementDialog>(parent, AX_GetElementKindName(element.GetKindCode()), &diagram, &element);
}

std::unique_ptr<wxDialog> MakePackageDialog(wxWindow* parent, wxShape& shape, AX_Diagram& diagram)
{
    // The title is the fixed word "Package", not a kind name.
    return std::make_unique<AX_PackageDialog>(parent, "Package", &diagram, static_cast<AX_PackageShape*>(&shape));
}

std::unique_ptr<wxDialog> MakeComponentDialog(wxWindow* parent, wxShape& shape, AX_Diagram& diagram)
{
    // A component shape is edited through the element shape it derives from.
    return std::make_unique<AX_ComponentDialog>(parent, "Component", &diagram, static_cast<AX_ElementShape*>(&shape));
}

std::unique_ptr<wxDialog> MakeObjectDialog(wxWindow* parent, wxShape& shape, AX_Diagram& diagram)
{
    return std::make_unique<AX_ObjectDialog>(parent, &diagram, static_cast<AX_ObjectShape*>(&shape));
}

// A lifeline stands for its object; one without an object has no dialog.
std::unique_ptr<wxDialog> MakeLifeLineDialog(wxWindow* parent, wxShape& shape, AX_Diagram& diagram)
{
    // The dialog edits the owning object, so a lifeline and its object open the same dialog.
    AX_ObjectShape* object = static_cast<AX_LifeLineShape&>(shape).GetOwner();
    return object ? MakeObjectDialog(parent, *object, diagram) : nullptr;
}

std::unique_ptr<wxDialog> MakeMessageDialog(wxWindow* parent, wxShape& shape, AX_Diagram&)
{
    // The message dialog takes the shape by reference rather than by pointer.
    return std::make_unique<AX_MessageShapeDialog>(parent, static_cast<AX_MessageShape&>(shape));
}

std::unique_ptr<wxDialog> MakeStateDialog(wxWindow* parent, wxShape& shape, AX_Diagram& diagram)
{
    auto& state = static_cast<AX_StateShape&>(shape);
    // Titled from the kind code like the element dialogs, so every state kind shares this maker.
    return std::make_unique<AX_StateDialog>(parent, AX_GetElementKindName(state.GetKindCode()), &diagram, &state);
}

// In the order of testing: a subclass comes before its base. Classes that
// are not registered in this build match nothing.
// clang-format off
const DialogChoice kChoices[] = {
    {"AX_TextShape", MakeTextDialog},
    {"AX_NoteShape", MakeNoteDialog},
    {"AX_ClassShape", MakeClassDialog},
    {"AX_RelationshipShape", MakeRelationshipDialog},
    {"AX_ActorShape", MakeElementDialog},
    {"AX_UseCaseShape", MakeElementDialog},
    {"AX_SystemBoundaryShape", MakeElementDialog},
    {"AX_PackageShape", MakePackageDialog},
    {"AX_ObjectShape", MakeObjectDialog},
    {"AX_LifeLineShape", MakeLifeLineDialog},
    {"AX_MessageShape", MakeMessageDialog},
    {"AX_StateShape", MakeStateDialog},
    {"AX_TransitionShape", MakeTransitionDialog},
    {"AX_ComponentShape", MakeComponentDialog},
    {"AX_BranchShape", nullptr},
    {"AX_ForkShape", nullptr},
    {"AX_SwimlaneShape", nullptr},
};
// clang-format on

bool RunDialog(std::unique_ptr<wxDialog> dialog, wxWindow* frame)
{
    // A null dialog returns false without showing anything; any return code but wxID_CANCEL counts
    // as accepted, and the dialog is deleted when the unique_ptr leaves scope.
    return dialog && AX_ShowModal(*dialog, frame) != wxID_CANCEL;
}
} // namespace

wxWindow* AX_PropertyDialogSet::DialogParent(wxDiagram* diagram)
{
    // The canvas's parent is both the dialog's parent and the window whose accelerators
    // AX_ShowModal switches off; null without a diagram or a canvas.
    return diagram && diagram->GetCanvas() ? diagram->GetCanvas()->GetParent() : nullptr;
}

std::unique_ptr<wxDialog> AX_PropertyDialogSet::CreateShapeDialog(wxWindow* parent, wxShape& shape, AX_Diagram& diagram)
{
    // The first matching row wins, which is why a subclass must come before its base in kChoices.
    for (const DialogChoice& choice : kChoices)
    {
        // A matched row without a maker returns null silently; only a shape matching no row gets
        // the warning below.
        if (AX_IsShapeOfClass(shape, choice.shapeClass))
            return choice.make ? choice.make(parent, shape, diagram) : nullptr;
    }
    // After the warning the caller gets null, and ShowShapeDialog returns false.
    AX_GetPrompt().Tell("Unrecognised element", "Problem", AX_Prompt::Icon::Warning);
    return nullptr;
}

bool AX_PropertyDialogSet::ShowShapeDialog(wxShape* shape, wxDiagram* diagram)
{
    // The dynamic_cast makes a diagram of another type a null owner, which ends the call with
    // false before any dialog is built.
    auto* owner = dynamic_cast<AX_Diagram*>(diagram);
    wxWindow* parent = DialogParent(diagram);
    if (!shape || !owner || !parent)
        return false;
    // True only when a dialog was built and closed with something other than Cancel.
    return RunDialog(CreateShapeDialog(parent, *shape, *owner), parent);
}

bool AX_PropertyDialogSet::ShowDiagramDialog(wxDiagram* diagram, AX_DiagramRec& record)
{
    auto* owner = dynamic_cast<AX_Diagram*>(diagram);
    wxWindow* parent = DialogParent(diagram);
    if (!owner || !parent)
        return false;
    // This dialog is always built, so false here means Cancel; the record is the caller's, passed
    // on to the dialog.
    return RunDialog(std::make_unique<AX_DiagramDialog>(parent, owner->GetTitle(), owner, record), parent);
}
