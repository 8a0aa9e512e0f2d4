// The application object: start-up in its fixed order, the settings and shutdown.
#include "app/App.h"

#include "app/help/HelpController.h"

#include "app/PromptLog.h"
#include "app/ToolkitSettings.h"
#include "app/Version.h"
#include "app/frame/Frame.h"
#include "app/menus/CommandIds.h"
#include "app/menus/Menus.h"
#include "app/pictures/Pictures.h"
#include "app/shell/AppShell.h"
#include "app/startbox/StartBox.h"
#include "app/tree/ProjectTree.h"
#include "diagram/document/Diagram.h"
#include "diagram/kinds/DiagramKinds.h"
#include "diagram/manager/DocManager.h"
#include "diagram/project/ProjectHandler.h"
#include "model/settings/ConfigHandler.h"
#include "shapelib/OglStartup.h"
#include "shapelib/clipboard/ClipboardPicture.h"
#include "shapes/ClassStyles.h"
#include "shapes/StatusLine.h"
#include "shapes/SymbolTable.h"

#include <wx/cmdline.h>
#include <wx/cmndata.h>
#include <wx/display.h>
#include <wx/docview.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_zip.h>
#include <wx/html/helpctrl.h>
#include <wx/imagpng.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/mstream.h>
#include <wx/utils.h>

#include <cstdio>

namespace
{

// Collects the errors the settings store logs while it reads a damaged file,
// so that the user gets one message of ours instead of the store's.
class SettingsLogCatcher : public wxLog
{
public:
    SettingsLogCatcher() : m_previous(wxLog::SetActiveTarget(this)) {}
    ~SettingsLogCatcher() override { wxLog::SetActiveTarget(m_previous); }
    bool Caught() const { return m_caught; }

protected:
    void DoLogRecord(wxLogLevel level, const wxString&, const wxLogRecordInfo&) override
    {
        if (level <= wxLOG_Warning)
            m_caught = true;
    }

private:
    wxLog* m_previous;
    bool m_caught = false;
};

// An empty store: the defaults, for a start with a damaged settings file.
std::unique_ptr<wxConfigBase> EmptySettings()
{
    wxMemoryInputStream empty("", 0);
    return std::make_unique<wxFileConfig>(empty);
}

// A failed assertion of the toolkit is a fault of ours, never a question for
// the user: it is written to the standard error output and the program goes on.
void LogFailedAssertion(const wxString& file, int line, const wxString& function, const wxString& condition,
                        const wxString& message)
{
    std::fprintf(stderr, "Tessaron: assertion \"%s\" failed in %s (%s:%d)%s%s\n",
                 static_cast<const char*>(condition.utf8_str()), static_cast<const char*>(function.utf8_str()),
                 static_cast<const char*>(file.utf8_str()), line, message.empty() ? "" : ": ",
                 static_cast<const char*>(message.utf8_str()));
}

} // namespace

wxIMPLEMENT_APP_NO_MAIN(AX_App);

AX_App::AX_App() = default;

AX_App::~AX_App() = default;

// The toolkit's own handler hands every failed assertion here from the moment
// this object exists, the toolkit's start-up included.
void AX_App::OnAssertFailure(const wxChar* file, int line, const wxChar* function, const wxChar* condition,
                             const wxChar* message)
{
    LogFailedAssertion(file, line, function, condition, message);
}

void AX_App::OnInitCmdLine(wxCmdLineParser& parser)
{
    wxApp::OnInitCmdLine(parser);
    parser.AddParam("diagram file", wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL | wxCMD_LINE_PARAM_MULTIPLE);
}

// Only the first argument counts; further ones are ignored.
bool AX_App::OnCmdLineParsed(wxCmdLineParser& parser)
{
    if (parser.GetParamCount() > 0)
        m_startupFile = parser.GetParam(0);
    return wxApp::OnCmdLineParsed(parser);
}

bool AX_App::OnInit()
{
    if (!wxApp::OnInit())
        return false;
    AX_ChooseToolkitSettingsStore();
    m_previousPrompt = AX_SetPrompt(m_promptInUse ? m_promptInUse : &m_prompt);
    // What the toolkit or a library logs is told through the prompt, never in
    // the toolkit's own log box, which it would make on demand and which
    // waits for a click at exit. The toolkit owns the target it is given.
    wxLog::DontCreateOnDemand();
    m_previousLog = wxLog::SetActiveTarget(new AX_PromptLog);
    m_docManager = std::make_unique<AX_DocManager>();
    m_helpController = std::make_unique<AX_HelpController>();
    m_docManager->SetExporter(AX_ExportDiagram);
    docManager = m_docManager.get();
    const wxString startDir = wxGetCwd();
    printData = std::make_unique<wxPrintData>();
    LoadSettings();
    wxOGLInitialize();
    UpdateStyles();
    // The help book is a zip file read through the file system (one handler
    // for the process, however often start-up runs).
    static const bool zipHandler = (wxFileSystem::AddHandler(new wxZipFSHandler), true);
    (void)zipHandler;
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    SetAppName(TESSARON_PRODUCT_TEXT);
    SetVendorName(TESSARON_PRODUCT_TEXT);
    AX_RegisterDiagramTemplates(*docManager);
    m_shell = std::make_unique<AX_AppShell>();
    m_previousDialogs = AX_SetPropertyDialogs(&m_dialogs);
    CreateMainFrame();
    // Shown while the main window is built; hidden after the start wait and
    // deleted when start-up ends, whichever way it ends. Deleted at once, not
    // at the next idle time: a program that ends before then would take it
    // down after the document manager is gone.
    const std::unique_ptr<AX_StartBox> startBox(
        new AX_StartBox(frame, "startbox", 400, 300, wxBORDER_NONE | wxFRAME_NO_TASKBAR));
    startBox->ShowBox(false);
    frame->ApplySettings();
    frame->SetIcon(AX_LoadIcon("appicon"));
    BuildMenuBar();
    frame->CreateStatusBar(1, wxSTB_SIZEGRIP, 0, "status_line");
    AX_SetStatusSink([](const wxString& text, int field) {
        if (AX_TheMainFrame && AX_TheMainFrame->GetStatusBar() &&
            field < AX_TheMainFrame->GetStatusBar()->GetFieldsCount())
            AX_TheMainFrame->SetStatusText(text, field);
    });
    CreateProjectTree();
    CreatePalettes();
    frame->ShowProjectTree(AX_TheConfigHandler.ptreeVisi);
    frame->GetMenuBar()->Check(AX_ID_SHOW_PROJECT_TREE, AX_TheConfigHandler.ptreeVisi);
    SetDiagramKind(0, true);
    diagramPopup = AX_CreateDiagramPopupMenu().release();
    packagePopup = AX_CreatePackagePopupMenu().release();
    projectTree->SetPackagePopup(packagePopup);
    frame->ApplySettings();
    wxMilliSleep(550);
    startBox->HideBox();
    frame->Show();
    SetTopWindow(frame);
    // A generation that a crash cut short in its renames is finished and
    // told (the source folder is the settings' project's); a save there
    // during start-up (the project file's) may have finished it already,
    // and its outcome is told here all the same.
    AX_ProjectHandler::FinishInterruptedGeneration();
    OpenStartupFile(startDir);
    // The keys go to the diagram opened, else to the tree: with no window of
    // the main window holding them, its keys (Escape for a pressed palette
    // tool) reached nobody until a first click.
    if (!frame->GetActiveChild() && projectTree)
        projectTree->SetFocus();
    if (!AX_TheConfigHandler.projDir.empty())
    {
        wxLogNull quiet; // a missing project folder was told when the tree was loaded
        wxSetWorkingDirectory(AX_TheConfigHandler.projDir);
    }
    return true;
}

void AX_App::CreateMainFrame()
{
    const wxSize size(AX_TheConfigHandler.frameWidth, AX_TheConfigHandler.frameHeight);
    frame = new AX_Frame(docManager, nullptr, wxID_ANY, TESSARON_PRODUCT_TEXT,
                         wxPoint(AX_TheConfigHandler.frameX, AX_TheConfigHandler.frameY), size,
                         wxDEFAULT_FRAME_STYLE | wxHSCROLL | wxVSCROLL);
    // Smaller, the bars and panes would be given less than they need; the
    // layout raises the height further to show the longest palette whole.
    frame->SetMinSize(wxSize(AX_Frame::kLeastWidth, AX_Frame::kLeastHeight));
    // The window comes back where it was left, as long as its title bar
    // lies on a display; at a first start, or with that display gone, it is
    // centred on the screen.
    const wxPoint titleBar(AX_TheConfigHandler.frameX + size.x / 2, AX_TheConfigHandler.frameY);
    if (!m_framePlaced || wxDisplay::GetFromPoint(titleBar) == wxNOT_FOUND)
        frame->Centre(wxBOTH);
    AX_TheMainFrame = frame;
}

// The main frame shows no Insert menu; the diagram frames have one.
void AX_App::BuildMenuBar()
{
    wxMenu *file, *edit, *view, *insert, *tools, *help;
    AX_CreateMenuBarMenus(file, edit, view, insert, tools, help);
    delete insert;
    docManager->FileHistoryUseMenu(file);
    docManager->FileHistoryAddFilesToMenu(file);
    auto* bar = new wxMenuBar;
    bar->Append(file, AX_MenuTitles[0]);
    bar->Append(edit, AX_MenuTitles[1]);
    bar->Append(view, AX_MenuTitles[2]);
    bar->Append(tools, AX_MenuTitles[4]);
    bar->Append(help, AX_MenuTitles[5]);
    frame->SetMenuBar(bar);
}

void AX_App::OpenStartupFile(const wxString& startDir)
{
    if (m_startupFile.empty())
        return;
    wxString path = m_startupFile;
    if (!wxFileName(path).IsAbsolute())
        path = startDir + "/" + path;
    docManager->OpenDiagram(path);
}

// A settings file the store cannot read leaves the defaults in force; it is
// left as it is until the settings are written at exit.
std::unique_ptr<wxConfigBase> AX_App::OpenSettings(bool forWriting)
{
    SettingsLogCatcher catcher;
    std::unique_ptr<wxFileConfig> config = AX_OpenSettingsStore();
    if (forWriting && m_settingsDamaged)
    {
        config->DeleteAll();
        return AX_OpenSettingsStore();
    }
    if (!forWriting && catcher.Caught())
    {
        m_settingsDamaged = true;
        config->DisableAutoSave();
        return EmptySettings();
    }
    return config;
}

bool AX_App::LoadSettings()
{
    std::unique_ptr<wxConfigBase> config = OpenSettings(false);
    const bool loaded = AX_TheConfigHandler.Load(*config);
    m_framePlaced = config->HasEntry("frameX") && config->HasEntry("frameY");
    docManager->FileHistoryLoad(*config);
    // Told once the main window is up, so that the box has a parent.
    if (m_settingsDamaged)
        CallAfter([] {
            AX_GetPrompt().Tell("The settings file is damaged and cannot be read.\nTessaron starts with its default "
                                "settings and writes a new settings file when it ends.",
                                "Problem", AX_Prompt::Icon::Warning);
        });
    return loaded;
}

bool AX_App::SaveSettings()
{
    std::unique_ptr<wxConfigBase> config = OpenSettings(true);
    docManager->FileHistorySave(*config);
    const bool saved = AX_TheConfigHandler.Save(*config);
    m_settingsDamaged = false;
    return saved;
}

void AX_App::UpdateStyles()
{
    AX_UpdateClassStyles(AX_TheConfigHandler);
}

int AX_App::OnExit()
{
    AX_ClipboardPicture::KeepAfterExit();
    SaveSettings();
    FreeOwned();
    AX_SetStatusSink({});
    m_shell.reset();
    AX_SetPropertyDialogs(m_previousDialogs);
    m_docManager.reset();
    docManager = nullptr;
    m_helpController.reset();
    wxOGLCleanUp();
    // What was logged last is told while the program's prompt is in use;
    // what is logged after it goes to the standard error output.
    wxLog::FlushActive();
    delete wxLog::SetActiveTarget(m_previousLog ? m_previousLog : new wxLogStderr);
    m_previousLog = nullptr;
    AX_SetPrompt(m_previousPrompt);
    m_previousPrompt = nullptr;
    return wxApp::OnExit();
}

// The windows went with the main frame; the application forgets them.
void AX_App::FreeOwned()
{
    frame = nullptr;
    currentPalette = nullptr;
    std::fill(std::begin(palettes), std::end(palettes), nullptr);
    horizontalIndexBar = verticalIndexBar = nullptr;
    cornerButton = nullptr;
    paletteSash = treeSash = nullptr;
    projectTree = nullptr;
    diagramKind = 0;
    printData.reset();
    delete symbolTable;
    symbolTable = nullptr;
    for (wxMenu** menu : {&diagramPopup, &packagePopup, &shapePopup})
    {
        delete *menu;
        *menu = nullptr;
    }
}
