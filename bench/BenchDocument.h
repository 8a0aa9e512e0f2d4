// A class-diagram document for the benchmarks that open, edit and save diagrams through the document framework.
#pragma once

#include "diagram/document/Diagram.h"
#include "diagram/document/DiagramDocument.h"

#include <memory>

// Included by one source file per benchmark program, which then holds its
// class information.
class BenchDocument : public AX_DiagramDocument
{
    wxDECLARE_DYNAMIC_CLASS(BenchDocument);

public:
    BenchDocument() { SetDiagram(std::make_unique<AX_Diagram>(this, "Class Diagram")); }
};
wxIMPLEMENT_DYNAMIC_CLASS(BenchDocument, AX_DiagramDocument);
