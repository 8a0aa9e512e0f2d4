// The document classes of the seven diagram kinds: each makes its kind's diagram.
#pragma once

#include "diagram/document/DiagramDocument.h"

// A kind document sets its kind code and owns a new diagram of its kind.
#define AX_DECLARE_KIND_DOCUMENT(Name)                                                                                 \
    class Name : public AX_DiagramDocument                                                                             \
    {                                                                                                                  \
        wxDECLARE_DYNAMIC_CLASS(Name);                                                                                 \
                                                                                                                       \
    public:                                                                                                            \
        Name();                                                                                                        \
    };

AX_DECLARE_KIND_DOCUMENT(AX_UseCaseDiagDocument)
AX_DECLARE_KIND_DOCUMENT(AX_ClassDiagDocument)
AX_DECLARE_KIND_DOCUMENT(AX_SequenceDiagDocument)
AX_DECLARE_KIND_DOCUMENT(AX_PackageDiagDocument)
AX_DECLARE_KIND_DOCUMENT(AX_StateDiagDocument)
AX_DECLARE_KIND_DOCUMENT(AX_ActivityDiagDocument)
AX_DECLARE_KIND_DOCUMENT(AX_ComponentDiagDocument)

#undef AX_DECLARE_KIND_DOCUMENT
