// The application object: start-up, the main window and shutdown.
#include "app/App.h"

#include "model/settings/ConfigHandler.h"

#include <wx/cmdline.h>
#include <wx/frame.h>
#include <wx/menu.h>

bool AX_App::OnInit()
{
    if (!wxApp::OnInit())
        return false;
    SetAppName("Tessaron 2.0");
    SetVendorName("Tessaron");
    AX_SetPrompt(&m_prompt);
    m_settings = AX_OpenSettingsStore();
    AX_TheConfigHandler.Load(*m_settings);
    wxFrame* frame = AX_CreateMainFrame(m_startupFile);
    SetTopWindow(frame);
    frame->Show();
    return true;
}

int AX_App::OnExit()
{
    if (m_settings)
        AX_TheConfigHandler.Save(*m_settings);
    m_settings.reset();
    AX_SetPrompt(nullptr);
    return wxApp::OnExit();
}

void AX_App::OnInitCmdLine(wxCmdLineParser& parser)
{
    wxApp::OnInitCmdLine(parser);
    parser.AddParam("diagram file", wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL);
}

bool AX_App::OnCmdLineParsed(wxCmdLineParser& parser)
{
    if (parser.GetParamCount() > 0)
        m_startupFile = parser.GetParam(0);
    return wxApp::OnCmdLineParsed(parser);
}

wxFrame* AX_CreateMainFrame(const wxString& startupFile)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Tessaron", wxDefaultPosition, wxSize(800, 600));
    auto* fileMenu = new wxMenu;
    fileMenu->Append(wxID_EXIT, "E&xit");
    auto* menuBar = new wxMenuBar;
    menuBar->Append(fileMenu, "&File");
    frame->SetMenuBar(menuBar);
    frame->Bind(wxEVT_MENU, [frame](wxCommandEvent&) { frame->Close(); }, wxID_EXIT);
    frame->CreateStatusBar();
    if (!startupFile.empty())
        frame->SetStatusText(startupFile);
    return frame;
}
