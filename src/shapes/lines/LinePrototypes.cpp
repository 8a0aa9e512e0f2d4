// Prototype lines of the palette symbols.
#include "shapes/lines/LinePrototypes.h"

#include "shapes/lines/RelationshipShape.h"
#include "shapes/lines/TransitionShape.h"

#include "model/kinds/ElementKinds.h"

std::unique_ptr<wxLineShape> AX_NewLinePrototype(const wxString& name)
{
    // Symbol names and their relation kinds. "Object flow" has the dependency kind, so it yields
    // the same line as "Dependency".
    static const struct
    {
        const char* name;
        AX_RelationKind kind;
    } kKinds[] = {
        {"Dependency", AX_RelationDependency},         {"Association", AX_RelationAssociation},
        {"Aggregation", AX_RelationAggregation},       {"Composition", AX_RelationComposition},
        {"Generalization", AX_RelationGeneralization}, {"Realization", AX_RelationRealization},
        {"Object flow", AX_RelationDependency},
    };
    // A transition is checked before the table because it is a different line class.
    if (name == "Transition")
    {
        auto transition = std::make_unique<AX_TransitionShape>();
        transition->SetTransitionKind();
        transition->AssignNewIds();
        return transition;
    }
    for (const auto& entry : kKinds)
    {
        // Names must match exactly; the first matching entry wins, and a name with no match falls
        // through to null.
        if (name != entry.name)
            continue;
        auto line = std::make_unique<AX_RelationshipShape>();
        // This also gives the arrowheads. For example, "Aggregation" gets a hollow diamond at the
        // start and an open arrow at the end.
        line->SetNewLineKind(entry.kind);
        line->AssignNewIds();
        return line;
    }
    return nullptr;
}
