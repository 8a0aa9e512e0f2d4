// Element-kind codes and names, relation kinds and diagram kinds shared by every library.
#pragma once

#include <cstddef>
#include <cstdint>

// The kind code stored in shapes, diagram files ("symbolcode") and repository
// records. No kind has the code 13.
enum AX_ElementKind : int32_t
{
    AX_KindNone = 0,
    AX_KindActor = 1,
    AX_KindUseCase = 2,
    AX_KindSystemBoundary = 3,
    AX_KindClass = 4,
    AX_KindInterface = 5,
    AX_KindObject = 6,
    AX_KindPackage = 7,
    AX_KindInitialState = 8,
    AX_KindFinalState = 9,
    AX_KindHistoryState = 10,
    AX_KindState = 11,
    AX_KindComponent = 12,
    AX_KindActionState = 14,
    AX_KindBranch = 15,
    AX_KindHorizontalFork = 16,
    AX_KindVerticalFork = 17
};

// The line kind of palettes, connection rules and line shapes.
enum AX_RelationKind : uint8_t
{
    AX_RelationNone = 0,
    AX_RelationAnchor = 1,
    AX_RelationDependency = 2,
    AX_RelationAssociation = 3,
    AX_RelationAggregation = 4,
    AX_RelationComposition = 5,
    AX_RelationGeneralization = 6,
    AX_RelationRealization = 7,
    AX_RelationMessage = 8,
    AX_RelationMessageToSelf = 9,
    AX_RelationReturnMessage = 10,
    AX_RelationTransition = 11
};

enum AX_DiagramKind : int32_t
{
    AX_DiagramKindNone = 0,
    AX_DiagramKindUseCase = 1,
    AX_DiagramKindClass = 2,
    AX_DiagramKindSequence = 3,
    AX_DiagramKindPackage = 4,
    AX_DiagramKindStatechart = 5,
    AX_DiagramKindActivity = 6,
    AX_DiagramKindComponent = 7
};

// The 30 kind names ("Actor" ... "Swimlane"), the keys of stereotype lists,
// palette symbols and titles. ASCII texts.
constexpr size_t AX_ElementKindNameCount = 30;
extern const char* const AX_ElementKindNames[AX_ElementKindNameCount];
