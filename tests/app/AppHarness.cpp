// The test harness of the application: the program's own app object, settings in a fresh folder.
#include "AppHarness.h"

#include "app/App.h"
#include "app/frame/Frame.h"
#include "app/menus/CommandIds.h"
#include "app/palette/EditorToolPalette.h"
#include "app/tree/ProjectTree.h"
#include "diagram/view/DiagramView.h"
#include "dialogs/base/TextCtrl.h"
#include "model/settings/ConfigHandler.h"
#include "shapelib/canvas/ShapeCanvas.h"
#include "support/ScreenPicture.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdlib>
#include <iterator>
#include <thread>

namespace
{

// The test's own folder: the program moves the working folder into projects.
const wxString& ArtefactFolder()
{
    // The path is fixed against the working folder on the first call. The constructor makes that
    // call before the program can move the working folder.
    static const wxString folder = wxGetCwd() + "/artefacts";
    return folder;
}

} // namespace

wxApp* TessaronCreateTestApp()
{
    // Tests run against the program's real application class.
    return new AX_App;
}

bool RecordingPrompt::AskYesNo(const wxString& message, const wxString&)
{
    // Every message is recorded, and the preset answer is returned.
    texts.push_back(message);
    return answer;
}

void RecordingPrompt::Tell(const wxString& message, const wxString&, Icon)
{
    texts.push_back(message);
    // onTell, when set, lets a test react at the moment a message is shown.
    if (onTell)
        onTell();
}

AX_SaveAnswer RecordingPrompt::AskYesNoCancel(const wxString& message, const wxString&)
{
    texts.push_back(message);
    // A preset saveAnswer wins. Otherwise answer maps to Yes or No, so Cancel only comes from
    // saveAnswer.
    if (saveAnswer)
        return *saveAnswer;
    return answer ? AX_SaveAnswer::Yes : AX_SaveAnswer::No;
}

wxString RecordingPrompt::AskSaveFileName(const AX_SaveFileRequest&)
{
    // File questions are counted, not recorded as text, and always get the preset fileName.
    ++fileQuestions;
    return fileName;
}

int RecordingPrompt::AskSingleChoice(const wxString& message, const wxString&, const wxArrayString& choices)
{
    texts.push_back(message);
    // This returns the position of choice among choices, or wxNOT_FOUND when it is not offered.
    return choices.Index(choice);
}

wxString RecordingPrompt::AskOpenFileName(const AX_SaveFileRequest& request)
{
    // The request is kept so a test can check what was asked for.
    lastRequest = request;
    ++fileQuestions;
    return fileName;
}

AppHarness::AppHarness()
{
    ArtefactFolder();
    // Pointing XDG_CONFIG_HOME at the fresh folder keeps the settings file out of the user's
    // configuration. The final argument overwrites any existing value.
    setenv("XDG_CONFIG_HOME", m_folder.Path().c_str(), 1);
}

AppHarness::~AppHarness()
{
    if (m_running)
        Stop();
}

AX_App& AppHarness::App()
{
    return wxGetApp();
}

std::string AppHarness::SettingsFile() const
{
    return m_folder.File("Tessaron 2.0.conf");
}

void AppHarness::Start()
{
    // Settings are reset, and the recording prompt is installed before OnInit, so questions asked
    // at start-up are recorded too.
    AX_TheConfigHandler = AX_ConfigHandler();
    App().SetPrompt(&prompt);
    // If OnInit fails, ASSERT_TRUE returns from Start with m_running still false, so the
    // destructor does not call Stop.
    ASSERT_TRUE(App().OnInit());
    m_running = true;
    Flush();
}

void AppHarness::Stop()
{
    if (!m_running)
        return;
    // The flag is cleared first, so a second Stop returns at once.
    m_running = false;
    if (AX_TheMainFrame)
        AX_TheMainFrame->Close(true);
    Flush();
    // Events queued by the forced close are handled before the application exits.
    App().OnExit();
    // The program made a project folder the working folder; it may go with the test.
    wxSetWorkingDirectory(wxFileName(ArtefactFolder()).GetPath());
}

void AppHarness::Flush()
{
    // Handling one event can queue more, so five rounds are run.
    for (int i = 0; i < 5; ++i)
    {
        wxTheApp->ProcessPendingEvents();
        wxYield();
    }
}

bool SaveWindowPicture(wxWindow& window, const wxString& name)
{
    const wxImage image = ScreenPicture(window.GetScreenRect());
    return image.IsOk() && SavePicture(image, name);
}

bool SavePicture(const wxImage& image, const wxString& name)
{
    // The PNG handler is added only if it is missing.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    return image.SaveFile(ArtefactPath(name + ".png"), wxBITMAP_TYPE_PNG);
}

void AppHarness::Command(int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(AX_TheMainFrame);
    // The menu command goes straight to the main frame as if it were chosen from the menu, so the
    // main frame must exist.
    AX_TheMainFrame->ProcessWindowEvent(event);
    Flush();
}

void AppHarness::NewClassDiagram(const std::string& projectFile)
{
    NewDiagram(projectFile, "Class Diagram");
}

void AppHarness::NewDiagram(const std::string& projectFile, const wxString& kind)
{
    // The preset file name answers the file question that the new-project command asks.
    prompt.fileName = Folder().File(projectFile);
    Command(AX_ID_NEW_PROJECT);
    NewDiagram(kind);
}

wxMDIChildFrame* AppHarness::NewDiagram(const wxString& kind)
{
    AX_ProjectTree& tree = *App().projectTree;
    // The DesignView item under the project folder is selected, so the new diagram goes there. The
    // preset choice then answers the kind question.
    tree.SelectItem(tree.FindItemByName(tree.GetRootItem(), AX_TheConfigHandler.projDir + "/DesignView"));
    prompt.choice = kind;
    wxCommandEvent newDiagram(wxEVT_MENU, AX_ID_NEW_DIAGRAM);
    tree.ProcessWindowEvent(newDiagram);
    Flush();
    // This returns null when there is no main frame.
    return AX_TheMainFrame ? AX_TheMainFrame->GetActiveChild() : nullptr;
}

AX_ProjectTree& StartWithNewProject(AppHarness& harness, const std::string& file)
{
    harness.Start();
    harness.prompt.fileName = harness.Folder().File(file);
    AppHarness::Command(AX_ID_NEW_PROJECT);
    return *harness.App().projectTree;
}

void WhenModal(std::function<void(wxDialog&)> act, int triesLeft)
{
    // CallAfter lets the action run inside the modal dialog's own event loop. If no shown modal
    // dialog exists yet, the search is scheduled again, up to triesLeft more times.
    wxTheApp->CallAfter([act, triesLeft] {
        for (wxWindow* window : wxTopLevelWindows)
        {
            auto* dialog = dynamic_cast<wxDialog*>(window);
            if (dialog && dialog->IsModal() && dialog->IsShown())
                return act(*dialog);
        }
        if (triesLeft > 0)
            WhenModal(act, triesLeft - 1);
    });
}

wxString LabelAfter(const wxWindow& parent, const wxString& label)
{
    const wxWindowList& children = parent.GetChildren();
    for (auto child = children.begin(); child != children.end(); ++child)
        if ((*child)->GetLabel() == label && std::next(child) != children.end())
            return (*std::next(child))->GetLabel();
    return wxString();
}

namespace
{
// The first text field below window that shows text.
AX_TextCtrl* FieldShowing(wxWindow& window, const wxString& text)
{
    auto* field = dynamic_cast<AX_TextCtrl*>(&window);
    if (field && field->GetValue() == text)
        return field;
    for (wxWindow* child : window.GetChildren())
        if (AX_TextCtrl* found = FieldShowing(*child, text))
            return found;
    return nullptr;
}
} // namespace

void RenameInProperties(AX_DiagramView& view, const wxString& name)
{
    // The name to replace is the document's file name without its extension.
    const wxString oldName = wxFileName(view.GetDocument()->GetFilename()).GetName();
    // The action must be armed before the double click, because the properties dialog blocks
    // inside its modal loop.
    WhenModal([name, oldName](wxDialog& dialog) {
        if (AX_TextCtrl* field = FieldShowing(dialog, oldName))
            field->ChangeValue(name);
        else
            ADD_FAILURE() << "the properties show no name " << oldName;
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        ok.SetEventObject(dialog.FindWindow(wxID_OK));
        // OK is pressed by sending its button event directly, so the dialog closes as if clicked.
        dialog.FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(ok);
    });
    SenderTo (*view.GetCanvas())(wxEVT_LEFT_DCLICK, 600, 420, true);
    AppHarness::Flush();
}

AX_MouseSender SenderTo(wxWindow& canvas)
{
    // The canvas is captured by reference, so it must outlive the sender.
    return [&canvas](wxEventType type, int x, int y, bool leftDown) {
        wxMouseEvent event(type);
        event.SetPosition(wxPoint(x, y));
        event.m_leftDown = leftDown;
        event.SetEventObject(&canvas);
        canvas.GetEventHandler()->ProcessEvent(event);
    };
}

void PressTool(AX_EditorToolPalette& palette, int tool)
{
    palette.ToggleTool(tool, true);
    // Toggling only changes the tool's look; OnLeftClick runs what a click does.
    palette.OnLeftClick(tool, true);
}

wxString ArtefactPath(const wxString& name)
{
    // The folder and any missing parents are created on every call.
    wxFileName::Mkdir(ArtefactFolder(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    return ArtefactFolder() + "/" + name;
}

bool RunsUnderWindowManager()
{
    return std::getenv("TESSARON_WINDOW_MANAGER") != nullptr;
}

bool WaitUntil(const std::function<bool()>& done)
{
    // This waits about ten seconds or more (1000 rounds of 10 ms plus flushing) before it gives up
    // and returns false.
    for (int round = 0; round < 1000; ++round)
    {
        AppHarness::Flush();
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

namespace
{

void MovePointer(wxUIActionSimulator& input, const wxPoint& screen)
{
    input.MouseMove(screen);
    // Simulated input arrives asynchronously, so the code waits until the system reports the
    // pointer at the target.
    WaitUntil([&] { return wxGetMouseState().GetPosition() == screen; });
}

} // namespace

void RealPointerMove(const wxPoint& screen)
{
    wxUIActionSimulator input;
    MovePointer(input, screen);
    AppHarness::Flush();
}

void RealLeftDrag(std::initializer_list<wxPoint> screenPath)
{
    wxUIActionSimulator input;
    auto it = screenPath.begin();
    // At least one point is required. A single point gives a plain click.
    MovePointer(input, *it);
    input.MouseDown();
    WaitUntil([] { return wxGetMouseState().LeftIsDown(); });
    for (++it; it != screenPath.end(); ++it)
        MovePointer(input, *it);
    input.MouseUp();
    WaitUntil([] { return !wxGetMouseState().LeftIsDown(); });
    AppHarness::Flush();
}

void RealLeftClick(const wxPoint& screen)
{
    RealLeftDrag({screen});
}

wxPoint SettledScreenPoint(const wxWindow& window, const wxPoint& client)
{
    wxPoint origin = window.ClientToScreen(wxPoint());
    int stillRounds = 0;
    // The window must keep the same screen origin for 20 consecutive rounds while the window
    // manager places it. If it never settles, the last origin seen is used.
    WaitUntil([&] {
        const wxPoint now = window.ClientToScreen(wxPoint());
        stillRounds = now == origin ? stillRounds + 1 : 0;
        origin = now;
        return stillRounds >= 20;
    });
    return origin + client;
}
