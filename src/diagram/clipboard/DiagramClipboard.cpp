// AX_DiagramClipboard: the paste into a diagram as one "Paste" command of add steps.
#include "diagram/clipboard/DiagramClipboard.h"

#include "diagram/command/DiagramCommand.h"
#include "diagram/document/Diagram.h"
#include "diagram/document/DiagramDocument.h"
#include "diagram/document/DrawInLayers.h"
#include "diagram/view/DiagramView.h"

#include "shapelib/line/LineShape.h"
#include "shapes/OutputMode.h"
#include "shapes/activity/SwimlaneShape.h"

#include <wx/cmdproc.h>

#include <functional>

wxIMPLEMENT_DYNAMIC_CLASS(AX_DiagramClipboard, wxDiagramClipboard);

namespace
{
AX_DiagramDocument* DocumentOf(wxDiagram* diagram)
{
    auto* axDiagram = dynamic_cast<AX_Diagram*>(diagram);
    // Null for any diagram that is not an AX_Diagram, and for one without a document.
    return axDiagram ? axDiagram->GetDocument() : nullptr;
}
} // namespace

AX_DiagramClipboard::AX_DiagramClipboard() = default;

AX_DiagramClipboard::~AX_DiagramClipboard()
{
    pasteCommand.reset();
    DeleteAllShapes();
}

bool AX_DiagramClipboard::IsCopiedNode(const wxShape& shape) const
{
    // A shape is copied only when it is both stored in the file and accepted by the library's own
    // test.
    return AX_IsStoredShape(&shape) && wxDiagramClipboard::IsCopiedNode(shape);
}

AX_DiagramClipboard::DrawingScope AX_DiagramClipboard::CaptureDrawingState() const
{
    // The height is read when the scope is captured; each later draw briefly sets output dashes
    // and this height, then puts both globals back as they were.
    const double swimlaneHeight = AX_SwimlaneOutputHeight;
    return [swimlaneHeight](const std::function<void()>& draw) {
        const int32_t dashStyle = AX_DashStyle;
        const double height = AX_SwimlaneOutputHeight;
        AX_DashStyle = AX_DashStyleOutput;
        AX_SwimlaneOutputHeight = swimlaneHeight;
        draw();
        AX_DashStyle = dashStyle;
        AX_SwimlaneOutputHeight = height;
    };
}

void AX_DiagramClipboard::GetPictureExtent(wxShape& shape, double* right, double* bottom) const
{
    wxDiagramClipboard::GetPictureExtent(shape, right, bottom);
    // The bar starts 2 above the top of the picture.
    if (dynamic_cast<AX_SwimlaneShape*>(&shape))
        *bottom = AX_SwimlaneOutputHeight - 2.0;
}

void AX_DiagramClipboard::Redraw(wxDC& dc)
{
    AX_DrawInLayers(GetShapeList(), dc);
}

bool AX_DiagramClipboard::OnStartCopy(wxDiagram* to)
{
    if (to == this)
        return true;
    // A paste left unfinished by an earlier copy is dropped here with the shapes its steps own.
    pasteCommand.reset();
    AX_DiagramDocument* document = DocumentOf(to);
    if (document)
    {
        for (wxView* view : document->GetViewsVector())
        {
            if (auto* diagramView = dynamic_cast<AX_DiagramView*>(view))
                diagramView->SelectAll(false);
        }
    }
    // The command is made even without a document; OnEndCopy then finds no document and drops it.
    pasteCommand = std::make_unique<AX_DiagramCommand>("Paste", document, nullptr, true);
    lastNodeState = nullptr;
    return true;
}

bool AX_DiagramClipboard::OnAddShape(wxDiagram* to, wxShape* shape, wxDC* dc)
{
    if (to == this)
        return wxDiagramClipboard::OnAddShape(to, shape, dc);
    if (!to || !shape || !pasteCommand)
        return false;
    const bool line = dynamic_cast<wxLineShape*>(shape) != nullptr;
    // The step takes ownership of the shape. Line steps select without deselecting others, so
    // every pasted line stays selected.
    pasteCommand->AddState(new AX_CommandState(line ? AX_StepAddLineSelect : AX_StepAddShapeSelect, shape, nullptr));
    if (!line)
    {
        // Each node step deselects everything before it selects its shape,
        // so only the last node ends selected: the earlier ones are added
        // without the selection they would lose at once (the same result,
        // without making and dropping their handles).
        if (lastNodeState)
            lastNodeState->SetKind(AX_StepAddShape);
        // The state just added is the last one. Pasting nodes A, B and C: B's arrival turns A's
        // step into a plain add, C's arrival does the same to B, and only C selects.
        lastNodeState = pasteCommand->GetState(pasteCommand->GetStateCount() - 1);
    }
    return true;
}

bool AX_DiagramClipboard::OnEndCopy(wxDiagram* to)
{
    if (to == this)
        return true;
    if (!to)
        return false;
    // Moving the command out empties the member whatever happens next; a command that is not
    // submitted is freed when this scope ends.
    std::unique_ptr<AX_DiagramCommand> command = std::move(pasteCommand);
    lastNodeState = nullptr;
    AX_DiagramDocument* document = command ? command->GetDocument() : nullptr;
    if (!command || command->GetStateCount() == 0 || !document || !document->GetCommandProcessor())
        return true;
    // release() hands the command to the processor, which owns it from here.
    document->GetCommandProcessor()->Submit(command.release(), true);
    return true;
}
