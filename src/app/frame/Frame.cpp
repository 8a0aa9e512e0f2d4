// The main frame: construction, layout of the side panes, the frame's commands and its update rules.
#include "app/frame/Frame.h"

#include "app/App.h"
#include "app/code/CodeCommands.h"
#include "app/frame/IndexBar.h"
#include "app/frame/StatusBar.h"
#include "app/menus/CommandIds.h"
#include "app/menus/EnableRules.h"
#include "app/menus/Menus.h"
#include "app/palette/EditorToolPalette.h"
#include "diagram/view/ViewCommandIds.h"
#include "model/settings/ConfigHandler.h"
#include "model/support/Prompt.h"

#include <wx/laywin.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <wx/menu.h>
#include <wx/toolbar.h>

// The toolkit's own calls that measure the window manager's frame around a
// window (its headers are not needed for anything else).
struct AX_ToolkitRectangle
{
    int x, y, width, height;
};
extern "C"
{
    void* gtk_widget_get_window(GtkWidget* widget);
    void gdk_window_get_frame_extents(void* window, AX_ToolkitRectangle* rect);
    void gdk_window_get_geometry(void* window, int* x, int* y, int* width, int* height);
}

wxIMPLEMENT_DYNAMIC_CLASS(AX_MDIClientWin, wxMDIClientWindow);
wxIMPLEMENT_CLASS(AX_Frame, wxDocMDIParentFrame);

AX_Frame* AX_TheMainFrame = nullptr;

AX_Frame::AX_Frame(wxDocManager* manager, wxFrame* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                   const wxSize& size, long style)
    : wxDocMDIParentFrame(manager, parent, id, title, pos, size, style, "frame")
{
    // Under a window manager wxGTK holds the first Show back until the
    // manager tells the frame's decoration sizes, and meanwhile realises the
    // frame at a 2 x 1 allocation that GTK then lays the bars and panes out
    // in: negative sizes and toolkit warnings on every start. Shown at once,
    // the frame is laid out at its real size.
    m_deferShow = false;
    wxToolBar* toolBar = CreateToolBar(wxBORDER_NONE | wxTB_HORIZONTAL | wxTB_FLAT, wxID_ANY, "toolbar");
    wxGetApp().InitToolBar(toolBar);
    SetAcceleratorTable(AX_MainFrameAccelerators());

    // The document frame binds close and exit itself, at run time: ours are
    // bound here too so that they run first.
    Bind(wxEVT_CLOSE_WINDOW, &AX_Frame::OnCloseWindow, this);
    Bind(wxEVT_MENU, &AX_Frame::OnNewProject, this, AX_ID_NEW_PROJECT);
    Bind(wxEVT_MENU, &AX_Frame::OnSetProject, this, AX_ID_SET_PROJECT);
    Bind(wxEVT_MENU, &AX_Frame::OnSaveAll, this, AX_ID_SAVE_ALL);
    Bind(wxEVT_MENU, &AX_Frame::OnOptions, this, AX_ID_OPTIONS);
    Bind(wxEVT_MENU, &AX_Frame::OnAbout, this, AX_ID_ABOUT);
    Bind(wxEVT_MENU, &AX_Frame::OnHelpContents, this, wxID_HELP_CONTENTS);
    Bind(wxEVT_MENU, &AX_Frame::OnToggleProjectTree, this, AX_ID_SHOW_PROJECT_TREE);
    Bind(wxEVT_MENU, &AX_Frame::OnRefresh, this, AX_ID_REFRESH);
    Bind(wxEVT_MENU, &AX_Frame::OnReload, this, AX_ID_RELOAD);
    Bind(wxEVT_MENU, &AX_Frame::OnNextDiagram, this, AX_ID_NEXT_DIAGRAM);
    Bind(wxEVT_BUTTON, &AX_Frame::OnCornerButton, this, AX_ID_CORNER_BUTTON);
    Bind(wxEVT_SIZE, &AX_Frame::OnSize, this);
    Bind(wxEVT_SASH_DRAGGED, &AX_Frame::OnSashDragged, this, AX_ID_PALETTE_SASH);
    Bind(wxEVT_SASH_DRAGGED, &AX_Frame::OnSashDragged, this, AX_ID_TREE_SASH);
    Bind(wxEVT_IDLE, &AX_Frame::OnIdle, this);
    Bind(wxEVT_CHAR_HOOK, &AX_Frame::OnCharHook, this);
    // The code commands of every diagram frame arrive here.
    AX_GetCodeCommands().BindTo(*this);
    // Every View menu (the frame's and each diagram frame's) shows the tree's state.
    Bind(
        wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) { event.Check(AX_TheConfigHandler.ptreeVisi); },
        AX_ID_SHOW_PROJECT_TREE);
}

AX_Frame::~AX_Frame()
{
    if (AX_TheMainFrame == this)
        AX_TheMainFrame = nullptr;
}

wxMDIClientWindow* AX_Frame::OnCreateClient()
{
    return new AX_MDIClientWin;
}

wxStatusBar* AX_Frame::OnCreateStatusBar(int, long, wxWindowID id, const wxString&)
{
    return new AX_StatusBar(this, id);
}

// The command table's enable rules answer first; counts events for the
// position display.
bool AX_Frame::TryBefore(wxEvent& event)
{
    if (AX_AnswerCommandEvent(event))
        return true;
    if (m_eventCount > 250 && event.GetEventType() == wxEVT_IDLE)
    {
        UpdateMousePosition();
        m_eventCount = 0;
    }
    ++m_eventCount;
    return wxDocMDIParentFrame::TryBefore(event);
}

void AX_Frame::UpdateMousePosition()
{
    const wxPoint mouse = wxGetMousePosition();
    AX_App& app = wxGetApp();
    if (app.horizontalIndexBar && app.verticalIndexBar)
    {
        app.horizontalIndexBar->SetMarker(mouse.x);
        app.verticalIndexBar->SetMarker(mouse.y);
    }
    wxPoint position = mouse;
    if (wxWindow* client = GetClientWindow())
        position = client->ScreenToClient(mouse);
    if (GetStatusBar())
        SetStatusText(wxString::Format("%04d:%04d", std::max(0, position.x), std::max(0, position.y)), 1);
}

// The palette and the ruler strip keep their widths and the diagram tabs
// keep room for their strip (a narrower one upsets the toolkit); the tree
// gets what it asks for within what is left.
void AX_Frame::LayoutWindows()
{
    // Not within this layout: a new least size may resize the frame, and a
    // resize in the middle of laying out drew the diagram tabs at negative
    // sizes.
    CallAfter(&AX_Frame::KeepRoomForPalettes);
    const int rulerStrip = 12, diagramArea = 400;
    AX_App& app = wxGetApp();
    const wxSize client = GetClientSize();
    const int room = client.x - rulerStrip - (app.paletteSash ? app.paletteSash->GetSize().x : 0) - diagramArea;
    // A frame smaller than its panes (a window manager may pass it through
    // tiny sizes) keeps its last layout: the panes would get negative sizes.
    if (room < 1 || client.y <= 2 * rulerStrip)
        return;
    if (app.treeSash && m_treeWidth > 0)
        app.treeSash->SetDefaultSize(wxSize(std::min(m_treeWidth, room), 10000));
    wxLayoutAlgorithm().LayoutMDIFrame(this);
}

// The palettes stand the full height of the client area, which the frame's
// bars and decoration make shorter than the frame: the frame's least height
// is raised to show the longest palette whole (the activity diagram's
// fourteen tools), since a tool bar cut short hides its last tools. Measured
// anew after every layout, as the window manager tells the decoration's size
// only after the first showing; only ever raised, so that a decoration
// measured in passing does not make the frame shrink and grow again.
void AX_Frame::KeepRoomForPalettes()
{
    int tallest = 0;
    for (AX_EditorToolPalette* palette : wxGetApp().palettes)
        if (palette)
            tallest = std::max(tallest, palette->GetBestSize().y);
    if (tallest <= 0)
        return;
    const wxSize least = GetMinSize();
    const int height = std::max(kLeastHeight, GetSize().y - GetClientSize().y + tallest);
    if (height > least.y)
        SetMinSize(wxSize(std::max(least.x, kLeastWidth), height));
}

void AX_Frame::SetTreeWidth(int width)
{
    m_treeWidth = width;
    LayoutWindows();
}

void AX_Frame::WidenTree(int width)
{
    if (width > m_treeWidth)
        SetTreeWidth(width);
}

void AX_Frame::ShowProjectTree(bool show)
{
    wxSashLayoutWindow* sash = wxGetApp().treeSash;
    if (!sash)
        return;
    if (sash->IsShown() != show)
        sash->Show(show);
    LayoutWindows();
    Refresh();
    SendSizeEvent();
}

void AX_Frame::SetTreeVisible(bool show)
{
    if (wxMenuBar* bar = GetMenuBar())
        if (wxMenuItem* item = bar->FindItem(AX_ID_SHOW_PROJECT_TREE))
            item->Check(show);
    ShowProjectTree(show);
    AX_TheConfigHandler.ptreeVisi = show;
}

void AX_Frame::OnToggleProjectTree(wxCommandEvent&)
{
    SetTreeVisible(!AX_TheConfigHandler.ptreeVisi);
}

void AX_Frame::OnCornerButton(wxCommandEvent&)
{
    SetTreeVisible(!AX_TheConfigHandler.ptreeVisi);
}

void AX_Frame::OnSize(wxSizeEvent& event)
{
    LayoutWindows();
    event.Skip();
}

void AX_Frame::OnSashDragged(wxSashEvent& event)
{
    if (event.GetDragStatus() == wxSASH_STATUS_OUT_OF_RANGE)
        return;
    wxSashLayoutWindow* sash = wxGetApp().treeSash;
    if (event.GetId() == AX_ID_TREE_SASH && sash)
    {
        const int width = event.GetDragRect().width;
        if (width > 5 && width <= 2000)
        {
            m_treeWidth = width;
            AX_TheConfigHandler.ptreeWidth = width;
        }
    }
    LayoutWindows();
    if (GetClientWindow())
        GetClientWindow()->Refresh();
}

void AX_Frame::OnIdle(wxIdleEvent& event)
{
    AX_App& app = wxGetApp();
    if (app.diagramKind != 0 && !GetActiveChild())
        app.SetDiagramKind(0, true);
    event.Skip();
}

// Escape releases the pressed palette tool, as a second click on it does,
// wherever the focus is in the main window; a text being edited (a tree
// label) keeps its own Escape, and a gesture under way keeps its tool.
void AX_Frame::OnCharHook(wxKeyEvent& event)
{
    event.Skip();
    AX_EditorToolPalette* palette = wxGetApp().currentPalette;
    if (event.GetKeyCode() != WXK_ESCAPE || event.HasAnyModifiers() || !palette ||
        palette->GetCurrentTool() == AX_TOOL_POINTER || dynamic_cast<wxTextCtrl*>(wxWindow::FindFocus()) ||
        wxGetMouseState().LeftIsDown())
        return;
    palette->SelectPointerTool();
    event.Skip(false);
}

// The geometry is stored on every close request, also one the user then
// cancels; the library's close asks every modified document, and a Cancel
// keeps the frame (also for Exit). It is what the next start hands back: the
// place of the window's top left corner with its frame, and the window's own
// size (stored with the frame's title bar and borders, which the next start
// then put around it again, the window grew by them at every start).
void AX_Frame::OnCloseWindow(wxCloseEvent& event)
{
    const wxPoint position = GetPosition();
    const wxSize size = GetOwnSize();
    AX_TheConfigHandler.frameX = position.x;
    AX_TheConfigHandler.frameY = position.y;
    AX_TheConfigHandler.frameWidth = size.x;
    AX_TheConfigHandler.frameHeight = size.y;
    event.Skip();
}

// The frame is measured on the display as it stands; the size is the
// frame's own, which already holds a resize asked for and not yet made.
wxSize AX_Frame::GetOwnSize() const
{
    void* window = GetHandle() ? gtk_widget_get_window(GetHandle()) : nullptr;
    if (!window)
        return GetSize();
    AX_ToolkitRectangle framed{0, 0, 0, 0};
    int x = 0, y = 0, width = 0, height = 0;
    gdk_window_get_frame_extents(window, &framed);
    gdk_window_get_geometry(window, &x, &y, &width, &height);
    if (width <= 0 || height <= 0 || framed.width < width || framed.height < height)
        return GetSize();
    return GetSize() - wxSize(framed.width - width, framed.height - height);
}
