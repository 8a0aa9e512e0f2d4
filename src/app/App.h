// The application object: start-up, shutdown, the diagram kind and the windows around the diagrams.
#pragma once

#include "app/MessageBoxPrompt.h"
#include "dialogs/choice/PropertyDialogSet.h"

#include <wx/app.h>
#include <wx/string.h>

#include <cstdint>
#include <memory>

class AX_AppShell;
class AX_DocManager;
class AX_EditorToolPalette;
class AX_Frame;
class AX_IndexBar;
class AX_ProjectTree;
class AX_SymbolTable;
class wxBitmapButton;
class wxConfigBase;
class wxDocManager;
class wxMenu;
class wxHtmlHelpController;
class wxPrintData;
class wxSashLayoutWindow;
class wxShape;
class wxLog;
class wxToolBar;

// The program's root. Windows belong to the main frame's window tree; the
// application owns the print data, the prototypes and the popup menus.
class AX_App : public wxApp
{
public:
    AX_App();
    ~AX_App() override;

    bool OnInit() override;
    int OnExit() override;
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;
    // A failed assertion of the toolkit is written to the standard error
    // output and the program goes on: the user is never asked about it.
    void OnAssertFailure(const wxChar* file, int line, const wxChar* function, const wxChar* condition,
                         const wxChar* message) override;

    bool LoadSettings();
    bool SaveSettings();
    void UpdateStyles();
    void InitToolBar(wxToolBar* toolBar);
    // The shape popup rebuilt for shape; owned by the application.
    wxMenu* CreateShapePopupMenu(wxShape* shape);
    // Makes kind current: rebuilds the prototypes and shows the kind's palette.
    void SetDiagramKind(int32_t kind, bool force);
    void BuildSymbolTable(int32_t kind);
    bool CreateProjectTree();
    bool CreatePalettes();

    // The diagram file named on the command line; empty when none was given.
    const wxString& GetStartupFile() const { return m_startupFile; }
    // Whether the settings file was unreadable at start-up (defaults in use).
    bool SettingsWereDamaged() const { return m_settingsDamaged; }
    // The help controller, made at start-up; null before and after the run.
    wxHtmlHelpController* GetHelpController() const { return m_helpController.get(); }
    // The prompt start-up installs (not owned); the message boxes when null.
    void SetPrompt(AX_Prompt* prompt) { m_promptInUse = prompt; }

    AX_Frame* frame = nullptr;
    AX_EditorToolPalette* currentPalette = nullptr;
    AX_EditorToolPalette* palettes[8] = {};
    std::unique_ptr<wxPrintData> printData; // made at start-up, freed at exit
    AX_SymbolTable* symbolTable = nullptr;
    AX_IndexBar* horizontalIndexBar = nullptr;
    AX_IndexBar* verticalIndexBar = nullptr;
    wxBitmapButton* cornerButton = nullptr;
    AX_DocManager* docManager = nullptr;
    wxSashLayoutWindow* paletteSash = nullptr;
    wxSashLayoutWindow* treeSash = nullptr;
    AX_ProjectTree* projectTree = nullptr;
    wxMenu* diagramPopup = nullptr;
    wxMenu* packagePopup = nullptr;
    wxMenu* shapePopup = nullptr;
    uint8_t diagramKind = 0;

private:
    std::unique_ptr<wxHtmlHelpController> m_helpController;
    std::unique_ptr<wxConfigBase> OpenSettings(bool forWriting);
    void CreateMainFrame();
    void BuildMenuBar();
    void OpenStartupFile(const wxString& startDir);
    void FreeOwned();

    wxString m_startupFile;
    bool m_settingsDamaged = false;
    // Whether the settings read held the main window's place (a run ended before).
    bool m_framePlaced = false;
    AX_MessageBoxPrompt m_prompt;
    AX_Prompt* m_previousPrompt = nullptr;
    AX_Prompt* m_promptInUse = nullptr;
    wxLog* m_previousLog = nullptr;
    std::unique_ptr<AX_DocManager> m_docManager;
    std::unique_ptr<AX_AppShell> m_shell;
    // Behind AX_PropertyEditor while the program runs.
    AX_PropertyDialogSet m_dialogs;
    AX_PropertyDialogs* m_previousDialogs = nullptr;
};

wxDECLARE_APP(AX_App);
