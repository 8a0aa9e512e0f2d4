// AX_DiagramCommand: running the steps of one edit forwards and backwards, and gathering the lines to cut with it.
#include "diagram/command/DiagramCommand.h"

#include "diagram/command/CutPlaces.h"
#include "diagram/document/Diagram.h"
#include "diagram/document/DiagramDocument.h"
#include "shapelib/canvas/CanvasDC.h"
#include "shapes/sequence/MessageCutBatch.h"
#include "shapes/sequence/ObjectShape.h"
#include "shapes/sequence/SequenceContext.h"

#include "shapelib/line/LineShape.h"
#include "shapelib/shape/LinkHold.h"

#include <algorithm>
#include <unordered_set>

namespace
{
struct CutUnit
{
    long place;
    size_t step;
    wxShape* shape;
};
} // namespace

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
    // An edit reads and copies the shapes it changes and the lines at them as laid out.
    if (diagram)
        diagram->LayOutStaleShapes();
    oglCanvasDC dc(diagram ? diagram->GetCanvas() : nullptr);
    bool changed = false;
    placesCutShapes = false;
    if (diagram && OnlyCuts())
        changed = CutAll(*diagram, dc.Get());
    else
    {
        // A shape that gains many lines places them once, not after each.
        oglLinkHold hold(diagram ? diagram->GetCanvas() : nullptr);
        HoldEndsOfAddedLines(hold);
        for (const auto& state : states)
        {
            state->DoWith(dc.Get());
            changed = changed || state->Changed();
        }
    }
    if (changed)
        Finish();
    return true;
}

void AX_DiagramCommand::HoldEndsOfAddedLines(oglLinkHold& hold) const
{
    for (const auto& state : states)
    {
        const int32_t kind = state->GetKind();
        if (kind != AX_StepAddLine && kind != AX_StepAddLineSelect && kind != AX_StepReplaceLine)
            continue;
        const auto* line = dynamic_cast<const wxLineShape*>(state->GetSavedShape());
        if (line && line->GetFrom() && line->GetTo())
        {
            hold.Add(*line->GetFrom());
            hold.Add(*line->GetTo());
        }
    }
}

bool AX_DiagramCommand::OnlyCuts() const
{
    return !states.empty() &&
           std::all_of(states.begin(), states.end(), [](const auto& state) { return state->GetKind() == AX_StepCut; });
}

bool AX_DiagramCommand::CutAll(AX_Diagram& diagram, wxDC& dc)
{
    AX_DeferredEndLinks endLinks(dc);
    // Each object row is arranged once, after the last cut.
    AX_SequenceContext* sequence = dynamic_cast<AX_SequenceContext*>(&diagram);
    const AX_ObjectRowBatch rows(sequence);
    const AX_MessageCutBatch messageCuts(sequence);
    diagram.BeginRemovalBatch();
    auto places = std::make_unique<AX_CutPlaces>(diagram);
    bool changed = false;
    bool anyListed = false;
    takenAlong.clear();
    for (size_t step = 0; step < states.size(); ++step)
    {
        AX_CommandState* state = states[step].get();
        wxShape* shape = state->GetCanvasShape();
        std::unordered_set<const wxShape*> own;
        if (shape)
        {
            oglShapeList descendants{shape};
            AX_CommandState::CollectDescendants(*shape, descendants);
            own.insert(descendants.begin(), descendants.end());
        }
        state->SetCutPlaces(places->PlaceOf(shape), places->OriginalPlaceOf(shape));
        state->DoWith(dc, &endLinks);
        changed = changed || state->Changed();
        bool listedAny = false;
        const oglShapeList removed = diagram.TakeBatchRemovals(&listedAny);
        anyListed = anyListed || listedAny;
        // A shape listed meanwhile shifts the places: they are numbered anew.
        if (listedAny)
        {
            places = std::make_unique<AX_CutPlaces>(diagram);
            continue;
        }
        // Removed shapes may be deleted already: they are only compared.
        for (wxShape* gone : removed)
        {
            if (!own.count(gone) && places->WasStored(gone))
                takenAlong.push_back({gone, places->OriginalPlaceOf(gone), step});
        }
        places->NoteRemoved(removed);
    }
    diagram.EndRemovalBatch();
    placesCutShapes = !anyListed;
    if (anyListed)
        takenAlong.clear();
    for (const auto& state : states)
        state->SetPlacedByCommand(placesCutShapes);
    return changed;
}

void AX_DiagramCommand::PutCutShapesBack(AX_Diagram& diagram) const
{
    std::vector<CutUnit> units;
    std::unordered_set<const wxShape*> members;
    for (size_t i = 0; i < states.size(); ++i)
    {
        wxShape* shape = states[i]->GetCanvasShape();
        if (!shape || states[i]->GetOriginalPlace() < 0 || !diagram.IsListed(shape) || !members.insert(shape).second)
            continue;
        units.push_back({states[i]->GetOriginalPlace(), i, shape});
        oglShapeList descendants;
        AX_CommandState::CollectDescendants(*shape, descendants);
        members.insert(descendants.begin(), descendants.end());
    }
    // Only those back in the list: a listed pointer is a live shape.
    for (const TakenAlong& taken : takenAlong)
    {
        if (diagram.IsListed(taken.shape) && members.insert(taken.shape).second)
            units.push_back({taken.place, taken.step, taken.shape});
    }
    std::sort(units.begin(), units.end(), [](const CutUnit& a, const CutUnit& b) {
        return a.place != b.place ? a.place < b.place : a.step < b.step;
    });
    oglShapeList order;
    long stored = 0;
    auto next = units.begin();
    // Each unit goes just before the stored shape that had as many stored
    // shapes before it, as a single undo puts it.
    // Each unit placed adds to the count, so the next may follow at once.
    auto emitUnits = [&](bool all) {
        for (; next != units.end() && (all || next->place <= stored); ++next)
        {
            oglShapeList unit{next->shape};
            AX_CommandState::CollectDescendants(*next->shape, unit);
            for (wxShape* shape : unit)
            {
                if (!diagram.IsListed(shape))
                    continue;
                order.push_back(shape);
                stored += AX_IsStoredShape(shape) ? 1 : 0;
            }
        }
    };
    for (wxShape* shape : diagram.GetShapeList())
    {
        if (members.count(shape))
            continue;
        const bool isStored = AX_IsStoredShape(shape);
        if (isStored)
            emitUnits(false);
        order.push_back(shape);
        stored += isStored ? 1 : 0;
    }
    emitUnits(true);
    diagram.ReorderShapes(order);
}

bool AX_DiagramCommand::Undo()
{
    AX_Diagram* diagram = document ? document->GetAXDiagram() : nullptr;
    if (diagram)
        diagram->LayOutStaleShapes();
    oglCanvasDC dc(diagram ? diagram->GetCanvas() : nullptr);
    bool changed = false;
    {
        AX_DeferredEndLinks endLinks(dc.Get());
        // Each object row is arranged once, before the lines are placed.
        const AX_ObjectRowBatch rows(dynamic_cast<AX_SequenceContext*>(diagram));
        for (auto it = states.rbegin(); it != states.rend(); ++it)
        {
            (*it)->UndoWith(dc.Get(), &endLinks);
            changed = changed || (*it)->Changed();
        }
    }
    if (diagram && placesCutShapes)
        PutCutShapesBack(*diagram);
    if (changed)
        Finish();
    return true;
}

void AX_DiagramCommand::Finish()
{
    document->MarkCommandChange();
    document->UpdateAllViews();
}
