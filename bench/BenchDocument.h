// A class-diagram document for the benchmarks that open, edit and save diagrams through the document framework.
#pragma once

#include "diagram/document/Diagram.h"
#include "diagram/document/DiagramDocument.h"

#include <memory>

// Set: the benchmarks' diagrams lay every shape out at once when opened or
// zoomed, as before shapes could wait for their layout, to compare with.
inline bool& BenchEagerLayout()
{
    static bool eager = false;
    return eager;
}

class BenchDiagram : public AX_Diagram
{
public:
    using AX_Diagram::AX_Diagram;
    bool LaysOutLazily() const override { return !BenchEagerLayout(); }
};

// Included by one source file per benchmark program, which then holds its
// class information.
class BenchDocument : public AX_DiagramDocument
{
    wxDECLARE_DYNAMIC_CLASS(BenchDocument);

public:
    BenchDocument() { SetDiagram(std::make_unique<BenchDiagram>(this, "Class Diagram")); }
};
wxIMPLEMENT_DYNAMIC_CLASS(BenchDocument, AX_DiagramDocument);
