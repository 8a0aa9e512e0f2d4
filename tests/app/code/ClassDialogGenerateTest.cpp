// A class edited in its property dialog generates the members typed there.
#include "AppHarness.h"

#include "app/App.h"
#include "diagram/command/DiagramCommand.h"
#include "diagram/document/Diagram.h"
#include "diagram/document/DiagramDocument.h"
#include "diagram/manager/DocManager.h"
#include "diagram/view/DiagramView.h"
#include "diagram/view/ViewCommandIds.h"
#include "dialogs/base/Dialog.h"
#include "dialogs/choice/PropertyDialogSet.h"
#include "model/settings/ConfigHandler.h"
#include "shapes/handler/EvtHandler.h"
#include "shapes/nodes/ClassShape.h"
#include "support/HaveProgram.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/cmdproc.h>
#include <wx/filename.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

namespace
{
// The program's own dialog for the shape, acted on and confirmed as the
// user does, without its modal loop.
class ActingDialogs : public AX_PropertyDialogSet
{
public:
    // The action is kept and applied to every dialog this set shows.
    explicit ActingDialogs(std::function<void(wxDialog&)> act) : m_act(std::move(act)) {}

    // Builds the program's own dialog for the shape, applies the action, then confirms with DoOK
    // as the OK button does; the result is true only when the dialog ended with wxID_OK. A dialog
    // that is no AX_Dialog cannot be confirmed and gives false without the action.
    bool ShowShapeDialog(wxShape* shape, wxDiagram* diagram) override
    {
        auto* owner = dynamic_cast<AX_Diagram*>(diagram);
        // The dialog is owned here and destroyed when the method returns, with no modal loop ever
        // run.
        std::unique_ptr<wxDialog> dialog = CreateShapeDialog(DialogParent(diagram), *shape, *owner);
        auto* confirmable = dynamic_cast<AX_Dialog*>(dialog.get());
        if (!confirmable)
            return false;
        m_act(*dialog);
        confirmable->DoOK();
        return confirmable->GetReturnCode() == wxID_OK;
    }

private:
    std::function<void(wxDialog&)> m_act;
};

// Looks the window up by name among the dialog's children; a missing one records a non-fatal
// failure naming it and yields null.
template <class T>
T* Named(wxWindow& dialog, const wxString& name)
{
    auto* found = dynamic_cast<T*>(wxWindow::FindWindowByName(name, &dialog));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// The acting set replaces the program's property dialogs for one double click only; the previous
// set is restored before return, since the local set would otherwise be left installed after it is
// gone.
void Edit(wxShape& shape, std::function<void(wxDialog&)> act)
{
    ActingDialogs dialogs(std::move(act));
    AX_PropertyDialogs* previous = AX_SetPropertyDialogs(&dialogs);
    // The double click goes through the shape's own event handler, the path a user's double click
    // takes to the property dialog.
    shape.GetEventHandler()->OnLeftDoubleClick(0, 0);
    AX_SetPropertyDialogs(previous);
}

// The first class shape of the diagram's list; null when there is none.
AX_ClassShape* TheClass(AX_Diagram& diagram)
{
    for (wxShape* shape : diagram.GetShapeList())
        if (auto* found = dynamic_cast<AX_ClassShape*>(shape))
            return found;
    return nullptr;
}
} // namespace

TEST(ClassDialogGenerateTest, TypedMembersAreGenerated)
{
    AppHarness harness;
    harness.Start();
    harness.NewClassDiagram("Gen.tpf");
    auto* view = dynamic_cast<AX_DiagramView*>(harness.App().docManager->GetCurrentView());
    ASSERT_NE(view, nullptr);
    auto* document = dynamic_cast<AX_DiagramDocument*>(view->GetDocument());
    const std::string out = harness.Folder().File("src");
    ASSERT_TRUE(wxFileName::Mkdir(out));
    // Generation writes into a fresh "src" folder, in C++ (language 1), and questions asked on the
    // way are answered yes.
    AX_TheConfigHandler.sourceDir = wxString::FromUTF8(out);
    AX_TheConfigHandler.geneLang = 1;
    harness.prompt.answer = true;

    auto* shape = new AX_ClassShape;
    // The shape gets the program's event handler so the double click below reaches the property
    // dialog.
    shape->SetEventHandler(new AX_EvtHandler(shape, shape));
    shape->SetX(120);
    shape->SetY(100);
    // Added through a command, the class is on the diagram and a step of the document's history,
    // as a placed class is.
    document->GetCommandProcessor()->Submit(
        new AX_DiagramCommand("Add", document, new AX_CommandState(AX_StepAddShape, shape, nullptr)));
    Edit(*shape, [](wxDialog& dialog) {
        Named<wxTextCtrl>(dialog, "className")->ChangeValue("Gauge");
        Named<wxTextCtrl>(dialog, "attributes")->ChangeValue("- m_level : int = 3\n# m_unit : char");
        // A word that holds a modifier word ("nodelete") is no modifier.
        Named<wxTextCtrl>(dialog, "operations")
            ->ChangeValue("+ raise(by : int) : bool\n+ lower() : void\n+ reset() : void {nodelete}");
    });
    // The class is read back from the diagram, where the dialog's edit was applied.
    AX_ClassShape* edited = TheClass(*view->GetAXDiagram());
    ASSERT_NE(edited, nullptr);
    EXPECT_EQ(edited->GetElementName(), "Gauge");

    view->SelectAll(true);
    AppHarness::Command(AX_ID_GENERATE_CODE);
    const std::string folder = AX_TheConfigHandler.GetSourceFolder(edited->GetLocation()).utf8_string();
    const std::string header = ReadFileBytes(folder + "/Gauge.h");
    // The three-blank indent and plain ";" check that reset is declared as an ordinary method, the
    // word "{nodelete}" adding no modifier.
    for (const char* member :
         {"int m_level", "char m_unit", "bool raise(int by)", "void lower()", "   void reset();\n"})
        EXPECT_NE(header.find(member), std::string::npos) << member << "\n" << header;
    EXPECT_NE(ReadFileBytes(folder + "/Gauge.cpp").find("\nvoid Gauge::reset()\n"), std::string::npos);
    // The generated body is checked for syntax only when g++ is installed.
    if (HaveProgram("g++"))
    {
        const std::string command = "g++ -std=c++17 -fsyntax-only '" + folder + "/Gauge.cpp'";
        EXPECT_EQ(std::system(command.c_str()), 0) << command << "\n" << header;
    }

    // The Code page's language: Java for this class alone.
    Edit(*edited, [](wxDialog& dialog) {
        auto* custom = dynamic_cast<wxCheckBox*>(dialog.FindWindow(6015)); // "Custom language"
        ASSERT_NE(custom, nullptr);
        custom->SetValue(true);
        // Entry 1 of the language choice is expected to be stored as code language 2, Java,
        // checked below.
        Named<wxChoice>(dialog, "choice")->SetSelection(1);
    });
    edited = TheClass(*view->GetAXDiagram());
    ASSERT_NE(edited, nullptr);
    EXPECT_EQ(edited->GetCodeLanguage(), 2);
    view->SelectAll(true);
    AppHarness::Command(AX_ID_GENERATE_CODE);
    const std::string java = ReadFileBytes(folder + "/Gauge.java");
    // The Java file is checked only for the names and parameter list of each member.
    for (const char* member : {"m_level", "m_unit", "raise(int by)", "lower()"})
        EXPECT_NE(java.find(member), std::string::npos) << member << "\n" << java;
    harness.Stop();
}
