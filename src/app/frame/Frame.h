// AX_Frame: the main window with its toolbar, status bar, side panes, rulers and tabbed diagram area.
#pragma once

#include <wx/docmdi.h>
#include <wx/mdi.h>

#include <memory>

class AX_DocManager;
class wxDiagram;
class wxPrintout;
class wxSashEvent;

// The main frame's client window; the diagram child frames live in it.
class AX_MDIClientWin : public wxMDIClientWindow
{
public:
    AX_MDIClientWin() = default;

private:
    wxDECLARE_DYNAMIC_CLASS(AX_MDIClientWin);
};

// One instance, reached through AX_TheMainFrame. The document manager (and
// through it the active view) sees every command first; the frame's update
// rules are the fallback for the ids nobody else answers.
class AX_Frame : public wxDocMDIParentFrame
{
public:
    AX_Frame(wxDocManager* manager, wxFrame* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
             const wxSize& size, long style);
    ~AX_Frame() override;

    wxMDIClientWindow* OnCreateClient() override;
    wxStatusBar* OnCreateStatusBar(int number, long style, wxWindowID id, const wxString& name) override;

    void ApplySettings();
    void UpdateDiagramStyles(wxDiagram* diagram);
    void UpdateMousePosition();
    // Lays out the side panes; once this layout is over, the frame's least
    // height is raised so that the longest palette shows whole.
    void LayoutWindows();
    // The width the project tree's sash asks for (a drag or the settings);
    // the layout narrows it while the frame is too small for it.
    void SetTreeWidth(int width);
    // Widens the tree's sash to at least width, so that its labels show whole.
    void WidenTree(int width);
    void ShowProjectTree(bool show);
    bool PrintDiagram(wxPrintout* printout);
    // Opens a preview window on the two printouts; false, with a message,
    // when the printer cannot preview.
    bool PreviewDiagram(std::unique_ptr<wxPrintout> printout, std::unique_ptr<wxPrintout> forPrinting);
    // The page setup dialog on the application's print data.
    void PageSetup();

    // Events counted since the last position update.
    int GetEventCount() const { return m_eventCount; }
    // The window's own size, without the title bar and borders a window
    // manager puts around it: a frame is made with its own size, so a start
    // given this one shows the window as large as it was.
    wxSize GetOwnSize() const;

    // The least size of the frame, whatever its panes need: the bars and
    // panes would be given less than they need below it.
    static constexpr int kLeastWidth = 700;
    static constexpr int kLeastHeight = 400;

protected:
    bool TryBefore(wxEvent& event) override;

private:
    void OnNewProject(wxCommandEvent& event);
    void OnSetProject(wxCommandEvent& event);
    void OnSaveAll(wxCommandEvent& event);
    // The options dialog on a copy of the settings; OK writes, applies and
    // saves them. The tree and the diagrams are refreshed after either end.
    void OnOptions(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnHelpContents(wxCommandEvent& event);
    void OnToggleProjectTree(wxCommandEvent& event);
    void OnRefresh(wxCommandEvent& event);
    void OnReload(wxCommandEvent& event);
    void OnNextDiagram(wxCommandEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnSashDragged(wxSashEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnCornerButton(wxCommandEvent& event);
    void OnCloseWindow(wxCloseEvent& event);
    void SetTreeVisible(bool show);
    void KeepRoomForPalettes();
    void RestyleOpenDiagrams();
    // The document manager when it is the program's own; null otherwise.
    AX_DocManager* Manager() const;

    int m_eventCount = 0;
    wxString m_helpBook; // the book the help controller has read; empty before the first request
    int m_treeWidth = 0;

    wxDECLARE_CLASS(AX_Frame);
};

// The main frame; null until start-up creates it and after it is gone.
extern AX_Frame* AX_TheMainFrame;
