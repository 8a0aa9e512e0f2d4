// The application object: start-up, the main window and shutdown.
#pragma once

#include "app/MessageBoxPrompt.h"

#include <wx/app.h>
#include <wx/fileconf.h>
#include <wx/string.h>

#include <memory>

class wxFrame;

// The program's root object. For now it loads the settings, opens a plain
// main window and saves the settings at exit; the diagram path given on the
// command line is remembered for opening.
class AX_App : public wxApp
{
public:
    bool OnInit() override;
    int OnExit() override;
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;

    // The diagram file named on the command line; empty when none was given.
    const wxString& GetStartupFile() const { return m_startupFile; }

private:
    wxString m_startupFile;
    AX_MessageBoxPrompt m_prompt;
    std::unique_ptr<wxFileConfig> m_settings;
};

wxDECLARE_APP(AX_App);

// Builds the main window titled "Tessaron" with File > Exit; the startup file,
// when not empty, is shown in its status bar. The window is not shown yet.
wxFrame* AX_CreateMainFrame(const wxString& startupFile);
