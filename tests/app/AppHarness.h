// Starts and stops the program's own application object inside a test, with settings in a fresh folder.
#pragma once

#include "diagram/document/DocumentPrompt.h"
#include "model/support/Prompt.h"
#include "support/MouseGesture.h"
#include "support/TempDir.h"

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

class AX_App;
class AX_DiagramView;
class AX_EditorToolPalette;
class AX_ProjectTree;
class wxMDIChildFrame;
class wxDialog;
class wxImage;
class wxWindow;

// Answers every question with a preset answer and keeps every text.
class RecordingPrompt : public AX_Prompt, public AX_DocumentPrompt
{
public:
    bool AskYesNo(const wxString& message, const wxString& caption) override;
    void Tell(const wxString& message, const wxString& caption, Icon icon) override;
    AX_SaveAnswer AskYesNoCancel(const wxString& message, const wxString& caption) override;
    wxString AskSaveFileName(const AX_SaveFileRequest& request) override;
    int AskSingleChoice(const wxString& message, const wxString& caption, const wxArrayString& choices) override;
    wxString AskOpenFileName(const AX_SaveFileRequest& request) override;

    bool answer = true;
    // The answer of a yes, no or cancel question when set; else answer's.
    std::optional<AX_SaveAnswer> saveAnswer;
    wxString fileName;              // the answer of the file dialogs
    AX_SaveFileRequest lastRequest; // what the last file dialog asked
    int fileQuestions = 0;          // how often a file was asked for
    wxString choice;                // the answer of a choice, by text
    std::vector<wxString> texts;
    // Called after each message is kept, while its box would be up.
    std::function<void()> onTell;
};

// Each Start is a program start: the settings are reset to their defaults
// first, as a new process would have them.
class AppHarness
{
public:
    AppHarness();
    ~AppHarness();

    AX_App& App();
    // Runs the start-up; the recording prompt answers from the first
    // deferred message on.
    void Start();
    // Closes the main frame and runs the shutdown.
    void Stop();
    // Handles the events waiting in the queue.
    static void Flush();
    // Sends a menu command to the main frame and handles what it queued.
    static void Command(int id);
    // After Start: a new project in the file projectFile of the folder, and
    // a new class diagram in its "DesignView" package, opened.
    void NewClassDiagram(const std::string& projectFile);
    // The same with a new diagram of the kind named as in the kind choice.
    void NewDiagram(const std::string& projectFile, const wxString& kind);
    // With a project open: a new diagram of the kind titled kind ("Class
    // Diagram", ...) in its "DesignView" package, opened; its frame (null
    // when none was made).
    wxMDIChildFrame* NewDiagram(const wxString& kind);

    std::string SettingsFile() const;
    const TempDir& Folder() const { return m_folder; }
    RecordingPrompt prompt;

private:
    TempDir m_folder;
    bool m_running = false;
};

// The path of a test artefact (pictures, printed files) named name, its folder made.
wxString ArtefactPath(const wxString& name);
// Saves image as a PNG named name under artefacts/, without the program having started.
bool SavePicture(const wxImage& image, const wxString& name);
// Saves a picture of a window's area of the screen as a PNG under artefacts/.
bool SaveWindowPicture(wxWindow& window, const wxString& name);

// Starts the program and makes a new project through File > New Project
// (file inside the harness's folder); the tree it fills.
AX_ProjectTree& StartWithNewProject(AppHarness& harness, const std::string& file);
// Runs act on the modal dialog once it shows, from inside its modal loop;
// act ends the dialog. Call before the call that opens it.
void WhenModal(std::function<void(wxDialog&)> act, int triesLeft = 1000);
// The label of the window that follows the one labelled label among its
// siblings (a box's value after its caption); empty when there is none.
wxString LabelAfter(const wxWindow& parent, const wxString& label);
// Renames the view's diagram in its properties: a double click on the
// background at (600, 420), the new name in place of the old, OK.
void RenameInProperties(AX_DiagramView& view, const wxString& name);
// Made mouse events for a canvas at (x, y) in window pixels, as the toolkit would send them.
AX_MouseSender SenderTo(wxWindow& canvas);
// A click on a palette tool: the tool bar presses it, then tells the palette.
void PressTool(AX_EditorToolPalette& palette, int tool);

// True when the tests run on a display of their own under a window manager
// (startup/UnderWindowManager.sh); the tests that use the real pointer and
// keyboard run only there, where no other test's windows lie over theirs.
bool RunsUnderWindowManager();
// Handles events until done() holds; false when it still fails after a
// generous wait (the X server answers real input asynchronously).
bool WaitUntil(const std::function<bool()>& done);
// Real input through the X server: the pointer moves to each screen point in
// turn, the left button going down at the first and up at the last.
void RealLeftDrag(std::initializer_list<wxPoint> screenPath);
void RealLeftClick(const wxPoint& screen);
// The screen point of a point in the window's client area, once the window
// has held still for a fifth of a second: the toolkit moves windows after a
// change of menu bar (the last diagram closing gives the frame's own back)
// only some time later.
wxPoint SettledScreenPoint(const wxWindow& window, const wxPoint& client);
void RealPointerMove(const wxPoint& screen);
