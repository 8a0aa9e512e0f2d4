// The diagram classes of the kinds other than sequence diagrams: an AX_Diagram with the kind's title.
#pragma once

#include "diagram/document/Diagram.h"
#include "diagram/document/SequenceDiagram.h"

// Each declares the diagram class of one kind; the sequence diagram, which
// adds fields, has a header of its own.
#define AX_DECLARE_KIND_DIAGRAM(Name)                                                                                  \
    class Name : public AX_Diagram                                                                                     \
    {                                                                                                                  \
        wxDECLARE_ABSTRACT_CLASS(Name);                                                                                \
                                                                                                                       \
    public:                                                                                                            \
        explicit Name(AX_DiagramDocument* document);                                                                   \
    };

AX_DECLARE_KIND_DIAGRAM(AX_UseCaseDiagram)
AX_DECLARE_KIND_DIAGRAM(AX_ClassDiagram)
AX_DECLARE_KIND_DIAGRAM(AX_PackageDiagram)
AX_DECLARE_KIND_DIAGRAM(AX_StateDiagram)
AX_DECLARE_KIND_DIAGRAM(AX_ActivityDiagram)
AX_DECLARE_KIND_DIAGRAM(AX_ComponentDiagram)

#undef AX_DECLARE_KIND_DIAGRAM
