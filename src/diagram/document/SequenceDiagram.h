// AX_SequenceDiagram: a diagram whose messages may draw focus-of-control bars.
#pragma once

#include "diagram/document/Diagram.h"

#include "shapes/sequence/SequenceContext.h"

class AX_SequenceDiagram : public AX_Diagram, public AX_SequenceContext
{
    wxDECLARE_ABSTRACT_CLASS(AX_SequenceDiagram);

public:
    AX_SequenceDiagram(AX_DiagramDocument* document, const wxString& title);

    // The common keys, then "usefocs" 1 when the bars are drawn.
    bool OnHeaderSave(wxExprDatabase& database, wxExpr& header) override;
    // The bars are drawn only when the file says so.
    bool OnHeaderLoad(wxExprDatabase& database, wxExpr& header) override;

    // Objects, lifelines and messages place one another: all at once.
    bool LaysOutLazily() const override { return false; }

    bool GetUseFocs() const override { return useFocs; }
    void SetUseFocs(bool use) { useFocs = use; }
    int32_t GetObjectRowLevel() const override { return objectRowLevel; }
    void SetObjectRowLevel(int32_t level) override { objectRowLevel = level; }

protected:
    bool useFocs;
    int32_t objectRowLevel = 1; // not stored
};
