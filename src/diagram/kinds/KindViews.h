// The view classes of the seven diagram kinds: frame and canvas of the kind, and its Insert menu.
#pragma once

#include "diagram/view/DiagramView.h"

// Creating a kind view makes the kind's child frame and canvas through the
// shell; its Insert-menu items (those of its kind only) select palette tools.
#define AX_DECLARE_KIND_VIEW(Name)                                                                                     \
    class Name : public AX_DiagramView                                                                                 \
    {                                                                                                                  \
        wxDECLARE_DYNAMIC_CLASS(Name);                                                                                 \
                                                                                                                       \
    public:                                                                                                            \
        Name();                                                                                                        \
        bool OnCreate(wxDocument* doc, long flags) override;                                                           \
        virtual void OnInsertElement(wxCommandEvent& event);                                                           \
    };

AX_DECLARE_KIND_VIEW(AX_UseCaseDiagView)
AX_DECLARE_KIND_VIEW(AX_ClassDiagView)
AX_DECLARE_KIND_VIEW(AX_SequenceDiagView)
AX_DECLARE_KIND_VIEW(AX_PackageDiagView)
AX_DECLARE_KIND_VIEW(AX_StateDiagView)
AX_DECLARE_KIND_VIEW(AX_ActivityDiagView)
AX_DECLARE_KIND_VIEW(AX_ComponentDiagView)

#undef AX_DECLARE_KIND_VIEW
