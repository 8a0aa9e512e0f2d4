// A new class-diagram document shown through its view and canvas in a frame of the usual size, for the benchmarks
// that time the program's path with a shown diagram. Needs a display (run under xvfb-run).
#pragma once

#include "BenchDocument.h"

#include "diagram/document/Diagram.h"
#include "diagram/document/DiagramDocument.h"
#include "diagram/view/DiagramView.h"
#include "shapelib/canvas/ShapeCanvas.h"

#include <wx/app.h>
#include <wx/cmdproc.h>
#include <wx/docview.h>
#include <wx/frame.h>

class BenchShownDiagram
{
public:
    BenchShownDiagram()
    {
        // The manager owns the template.
        auto* classDiagrams =
            new wxDocTemplate(&m_manager, "Class Diagram", "*.tsc", wxString(), "tsc", "Class Diagram", "View",
                              CLASSINFO(BenchDocument), CLASSINFO(AX_DiagramView));
        m_document = dynamic_cast<AX_DiagramDocument*>(classDiagrams->CreateDocument(wxString(), wxDOC_NEW));
        m_document->OnNewDocument();
        m_frame = new wxFrame(nullptr, wxID_ANY, "Bench", wxDefaultPosition, wxSize(800, 600));
        m_canvas = new wxShapeCanvas(m_frame, wxID_ANY, wxPoint(0, 0), wxSize(780, 580));
        m_canvas->SetDiagram(&Diagram());
        Diagram().SetCanvas(m_canvas);
        View().SetCanvas(m_canvas);
        m_frame->Show();
    }
    ~BenchShownDiagram()
    {
        m_document->GetCommandProcessor()->ClearCommands();
        View().SetCanvas(nullptr);
        Diagram().DeleteAllShapes();
        Diagram().SetCanvas(nullptr);
        m_document->Modify(false);
        m_frame->Destroy();
        m_manager.CloseDocuments(true);
        wxTheApp->ProcessIdle();
    }
    BenchShownDiagram(const BenchShownDiagram&) = delete;
    BenchShownDiagram& operator=(const BenchShownDiagram&) = delete;

    AX_Diagram& Diagram() { return *m_document->GetAXDiagram(); }
    AX_DiagramView& View() { return *m_document->GetDiagramView(); }
    AX_DiagramDocument& Document() { return *m_document; }
    wxShapeCanvas& Canvas() { return *m_canvas; }

private:
    wxDocManager m_manager;
    AX_DiagramDocument* m_document = nullptr; // owned by the manager
    wxFrame* m_frame = nullptr;
    wxShapeCanvas* m_canvas = nullptr;
};
