// A shown class diagram with the property dialogs installed.
#include "DialogFixture.h"

#include "diagram/canvas/Canvas.h"
#include "model/repository/ElementRepository.h"
#include "shapes/element/ElementShape.h"
#include "shapes/handler/EvtHandler.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <wx/cmdproc.h>
#include <wx/frame.h>

// The dialog set is declared before m_previous, so it is already constructed when its address is
// installed; the set that was active before is kept and reinstalled by the destructor.
DialogFixture::DialogFixture() : m_previous(AX_SetPropertyDialogs(&dialogs))
{
    document = documents.NewDocument(documents.dir.File("Shown.tsc"));
    frame = new wxFrame(nullptr, wxID_ANY, "Shown", wxPoint(10, 10), wxSize(520, 420));
    // The canvas, the diagram and the view are linked both ways here, and the destructor cuts each
    // of these links again.
    canvas = new AX_Canvas(document->GetDiagramView(), frame, wxID_ANY, wxPoint(0, 0), wxSize(500, 400));
    canvas->SetDiagram(document->GetAXDiagram());
    document->GetAXDiagram()->SetCanvas(canvas);
    document->GetDiagramView()->SetCanvas(canvas);
    frame->Show();
}

// The frame goes only when the toolkit is next idle, which may be inside a
// later test's dialog: its canvas must not paint the diagram gone by then.
DialogFixture::~DialogFixture()
{
    // The view is detached first and the command history cleared before the shapes are deleted;
    // only then are the canvas's links to the diagram and the view cut.
    document->GetDiagramView()->SetCanvas(nullptr);
    document->GetCommandProcessor()->ClearCommands();
    document->GetAXDiagram()->DeleteAllShapes();
    document->GetAXDiagram()->SetCanvas(nullptr);
    canvas->SetDiagram(nullptr);
    canvas->SetView(nullptr);
    frame->Hide();
    frame->Destroy();
    // The previous dialogs come back last, after everything that might open a dialog has been
    // detached.
    AX_SetPropertyDialogs(m_previous);
}

wxShape* DialogFixture::Add(wxShape* shape, double x, double y)
{
    // The position is set before the command is submitted, so the added shape appears at (x, y)
    // and Undo and Redo act on this same command.
    shape->SetEventHandler(new AX_EvtHandler(shape, shape));
    shape->SetX(x);
    shape->SetY(y);
    Submit(*document, new AX_DiagramCommand("Add", document, new AX_CommandState(AX_StepAddShape, shape, nullptr)));
    return shape;
}

bool DialogFixture::Undo()
{
    return document->GetCommandProcessor()->Undo();
}

bool DialogFixture::Redo()
{
    return document->GetCommandProcessor()->Redo();
}

wxString DialogFixture::UseNewRepository()
{
    const wxString base = wxString::FromUTF8(documents.dir.File("elements"));
    // A failed creation is recorded as a test failure, but the base path is still returned and the
    // diagram still points at it.
    EXPECT_TRUE(AX_ElementRepository::CreateFiles(base));
    UseRepository(*document, base);
    return base;
}

AX_ElementData DialogFixture::ElementData(int32_t kind, const wxString& name, const wxString& location)
{
    AX_ElementData data;
    data.kindCode = kind;
    data.elementName = name;
    data.location = location;
    return data;
}

int32_t DialogFixture::StoreElement(const wxString& base, const AX_ElementData& data)
{
    // The id is cleared so that data which already carries an id is still stored as a new element;
    // after a successful save, the new id is read back from the holder.
    AX_ElementShape holder(data.kindCode, 60, 40);
    holder.SetElementData(data);
    holder.Element().elementId = 0;
    AX_ElementRepository repository(base);
    return repository.SaveElement(&holder) ? holder.GetElementId() : 0;
}

std::string DialogFixture::RepositoryBytes(const wxString& base)
{
    // The index bytes come first, then the data bytes, so two results differ whenever either file
    // changed.
    return ReadFileBytes((base + ".inx").ToStdString()) + ReadFileBytes((base + ".rep").ToStdString());
}
