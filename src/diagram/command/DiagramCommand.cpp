// AX_DiagramCommand: running the steps of one edit forwards and backwards, and gathering the lines to cut with it.
#include "diagram/command/DiagramCommand.h"

#include "diagram/document/Diagram.h"
#include "diagram/document/DiagramDocument.h"
#include "shapelib/canvas/CanvasDC.h"

#include "shapelib/line/LineShape.h"

#include <unordered_set>

AX_DiagramCommand::AX_DiagramCommand(const wxString& name, AX_DiagramDocument* owner, AX_CommandState* first,
                                     bool canUndo)
    : wxCommand(canUndo, name), document(owner)
{
    AddState(first);
}

AX_DiagramCommand::~AX_DiagramCommand()
{
    // Lines were put first: they go before the shapes they joined.
    while (!states.empty())
        states.pop_front();
}

void AX_DiagramCommand::AddState(AX_CommandState* state)
{
    if (!state)
        return;
    state->SetDocument(document);
    states.emplace_back(state);
}

void AX_DiagramCommand::InsertState(AX_CommandState* state)
{
    if (!state)
        return;
    state->SetDocument(document);
    states.emplace_front(state);
}

AX_CommandState* AX_DiagramCommand::FindState(const wxShape* shape) const
{
    for (const auto& state : states)
    {
        if (state->GetCanvasShape() == shape || state->GetSavedShape() == shape)
            return state.get();
    }
    return nullptr;
}

void AX_DiagramCommand::AddConnectedLines()
{
    // The shapes the steps name, so that each line is looked up once.
    std::unordered_set<const wxShape*> named;
    for (const auto& state : states)
    {
        named.insert(state->GetCanvasShape());
        named.insert(state->GetSavedShape());
    }
    bool added = true;
    while (added)
    {
        added = false;
        std::vector<wxShape*> pass;
        for (const auto& state : states)
        {
            if (state->GetCanvasShape())
                pass.push_back(state->GetCanvasShape());
        }
        // A cut composite takes its children along: their lines go too.
        for (size_t i = 0; i < pass.size(); ++i)
            pass.insert(pass.end(), pass[i]->GetChildren().begin(), pass[i]->GetChildren().end());
        for (wxShape* shape : pass)
        {
            for (wxLineShape* line : shape->GetLines())
            {
                if (!named.insert(line).second)
                    continue;
                InsertState(new AX_CommandState(AX_StepCut, nullptr, line));
                added = true;
            }
        }
    }
}

bool AX_DiagramCommand::Do()
{
    AX_Diagram* diagram = document ? document->GetAXDiagram() : nullptr;
    oglCanvasDC dc(diagram ? diagram->GetCanvas() : nullptr);
    bool changed = false;
    for (const auto& state : states)
    {
        state->DoWith(dc.Get());
        changed = changed || state->Changed();
    }
    if (changed)
        Finish();
    return true;
}

bool AX_DiagramCommand::Undo()
{
    AX_Diagram* diagram = document ? document->GetAXDiagram() : nullptr;
    oglCanvasDC dc(diagram ? diagram->GetCanvas() : nullptr);
    bool changed = false;
    for (auto it = states.rbegin(); it != states.rend(); ++it)
    {
        (*it)->UndoWith(dc.Get());
        changed = changed || (*it)->Changed();
    }
    if (changed)
        Finish();
    return true;
}

void AX_DiagramCommand::Finish()
{
    document->Modify(true);
    document->UpdateAllViews();
}
