// A class diagram shown on a diagram canvas in a frame, driven by made mouse events, with a palette fake.
#pragma once

#include "DiagramTestSupport.h"

#include "diagram/canvas/Canvas.h"
#include "shapes/handler/EvtHandler.h"
#include "shapes/shell/ShellServices.h"

#include <gtest/gtest.h>

#include <wx/cmdproc.h>
#include <wx/frame.h>

#include <functional>
#include <initializer_list>
#include <string>

// The palette: a pressed line tool of a relation kind (0: the pointer).
class LinePalette : public AX_ShellServices
{
public:
    bool IsLineTool() override { return lineKind != 0; }
    int32_t GetLineKind() override { return lineKind; }
    void SelectPointerTool() override
    {
        lineKind = 0;
        ++pointerSelected;
    }
    int32_t GetCurrentToolId() override { return lineKind ? 203 : 200; }

    int lineKind = 0;
    int pointerSelected = 0;
};

class EditingTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Adds shape (given an editing handler) through an undoable step.
    template <class Shape>
    Shape* Place(Shape* shape)
    {
        AX_AttachEvtHandler(*shape);
        Submit(*document, new AX_DiagramCommand("Add", document, new AX_CommandState(2, shape, nullptr)));
        return shape;
    }
    wxShape* PlaceBox(double x, double y, double w = 60, double h = 40);

    void Send(wxEventType type, int x, int y, bool leftDown, bool shift = false);
    void Click(int x, int y, bool shift = false);
    // A right-button event, the button down or not.
    void SendRight(wxEventType type, int x, int y, bool rightDown);
    // Press, move through the points, release; all with the left button.
    void Drag(std::initializer_list<wxPoint> path);
    void LoseCapture();
    // The number of commands done (those undone are not counted).
    size_t CommandCount() const;
    wxString LastCommandName() const;
    // Edits shape's properties as the property dialog's OK does, with edit
    // standing in for the dialog (it changes the clone it is given), then
    // undoes and redoes that edit: each step saves the bytes of the state it
    // returns to.
    void CheckPropertyEditBytes(wxShape& shape, const std::function<void(wxShape&)>& edit);
    // The canvas painted with its overlay, saved as a picture of the tests.
    void SaveCanvasPicture(const std::string& name);
    // Whether any window of the program holds the mouse.
    static bool AnyCapture() { return wxWindow::GetCapture() != nullptr; }

    // Set by a fixture before SetUp: a sequence diagram instead of a class diagram.
    bool sequence = false;
    DocumentFixture fixture;
    LinePalette palette;
    AX_ShellServices* previousServices = nullptr;
    AX_DiagramDocument* document = nullptr;
    AX_DiagramView* view = nullptr;
    wxFrame* frame = nullptr;
    AX_Canvas* canvas = nullptr;
};
