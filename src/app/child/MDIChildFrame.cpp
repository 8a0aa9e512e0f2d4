// The diagram child frames: creation with icon and menus, accelerators, activation and the canvas.
#include "app/child/MDIChildFrame.h"

#include "app/child/TabLabel.h"

#include "app/App.h"
#include "app/frame/Frame.h"
#include "app/frame/LayOutNow.h"
#include "app/menus/CommandIds.h"
#include "app/menus/EnableRules.h"
#include "app/menus/Menus.h"
#include "app/pictures/Pictures.h"
#include "diagram/canvas/Canvas.h"
#include "diagram/manager/DocManager.h"
#include "diagram/view/DiagramView.h"
#include "model/settings/ConfigHandler.h"
#include "shapelib/canvas/ShapeCanvas.h"

#include <wx/cmdproc.h>
#include <wx/docview.h>
#include <wx/menu.h>

wxIMPLEMENT_CLASS(AX_MDIChildFrame, wxDocMDIChildFrame);

AX_MDIChildFrame::AX_MDIChildFrame(int32_t diagramKind, wxDocument* doc, wxView* view, wxMDIParentFrame* parent,
                                   wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                                   long style)
    : wxDocMDIChildFrame(doc, view, parent, id, title, pos, size, style, "frame"), m_diagramKind(diagramKind)
{
    SetAccelerators(true);
    AX_LetTabLabelShrink(*this);
    // The document frame takes activation itself without passing it on, so
    // the palette switch is bound here, where it runs first.
    Bind(wxEVT_ACTIVATE, &AX_MDIChildFrame::OnActivate, this);
}

// The file history must not keep writing into the menu of a closed frame.
// The library brings the last tab forward at the first idle time after one
// was added, taking it for the new one: when the new tab goes before then (a
// diagram that failed to open), that would be another diagram's instead of
// the one that was active.
AX_MDIChildFrame::~AX_MDIChildFrame()
{
    if (m_fileMenu && m_manager)
        m_manager->FileHistoryRemoveMenu(m_fileMenu);
    wxMDIParentFrame* parent = GetMDIParent();
    wxWindow* tabs = parent ? parent->GetClientWindow() : nullptr;
    if (tabs && !tabs->GetChildren().empty() && tabs->GetChildren().back() == this)
        parent->m_justInserted = false;
}

// The view hides its frame when it closes. The library hides a child frame
// as a top-level window and then asks GTK to move it, but a tab is a page of
// the tab area and has no GTK window: hide the page itself. Showing keeps the
// library's way, which also sizes the frame's contents first. The new tab
// gets its size at once (the view shows the frame last, once its canvas is
// made, outside the toolkit's layout and drawing): the status line draws
// the window as soon as its text changes, and a shape made before the
// toolkit's next frame made GTK draw the tab without a size and complain.
bool AX_MDIChildFrame::Show(bool show)
{
    if (!show)
        return wxWindow::Show(false);
    const bool changed = wxDocMDIChildFrame::Show(true);
    AX_LayOutNow(GetMDIParent());
    return changed;
}

void AX_MDIChildFrame::SetTitle(const wxString& title)
{
    wxDocMDIChildFrame::SetTitle(title);
    AX_LetTabLabelShrink(*this);
}

// The command table's enable rules answer before the view and the document
// manager; a command that is not built stays disabled and its keys do nothing.
bool AX_MDIChildFrame::TryBefore(wxEvent& event)
{
    return AX_AnswerCommandEvent(event) || wxDocMDIChildFrame::TryBefore(event);
}

void AX_MDIChildFrame::SetAccelerators(bool on)
{
    SetAcceleratorTable(on ? AX_DiagramAccelerators() : wxAcceleratorTable());
}

// The diagram made active takes the keys: before a first click into the
// main window no window of it had them, and Escape (which releases a pressed
// palette tool) reached nobody.
void AX_MDIChildFrame::OnActivate(wxActivateEvent& event)
{
    if (GetView())
        GetView()->Activate(event.GetActive());
    if (event.GetActive())
        if (auto* view = dynamic_cast<AX_DiagramView*>(GetView()); view && view->GetCanvas())
            view->GetCanvas()->SetFocus();
    if (AX_DocManager* manager = wxGetApp().docManager)
        manager->ShowRepositoryName();
    wxGetApp().SetDiagramKind(m_diagramKind, false);
    event.Skip();
}

namespace
{

AX_MDIChildFrame* NewKindFrame(int32_t kind, wxDocument* doc, wxView* view, wxMDIParentFrame* parent)
{
    const wxPoint pos(10, 10);
    const wxSize size(550, 400);
    const long style = wxDEFAULT_FRAME_STYLE;
    switch (kind)
    {
    case 1: return new AX_MDIUseCaseDiagFrame(doc, view, parent, wxID_ANY, wxString(), pos, size, style);
    case 2: return new AX_MDIClassDiagFrame(doc, view, parent, wxID_ANY, wxString(), pos, size, style);
    case 3: return new AX_MDISequenceDiagFrame(doc, view, parent, wxID_ANY, wxString(), pos, size, style);
    case 4: return new AX_MDIPackageDiagFrame(doc, view, parent, wxID_ANY, wxString(), pos, size, style);
    case 5: return new AX_MDIStateDiagFrame(doc, view, parent, wxID_ANY, wxString(), pos, size, style);
    case 6: return new AX_MDIActivityDiagFrame(doc, view, parent, wxID_ANY, wxString(), pos, size, style);
    case 7: return new AX_MDIComponentDiagFrame(doc, view, parent, wxID_ANY, wxString(), pos, size, style);
    default: return nullptr;
    }
}

const char* const kFrameIcons[] = {"udiagicon", "cdiagicon", "sdiagicon", "pdiagicon",
                                   "tdiagicon", "adiagicon", "kdiagicon"};

} // namespace

// The tabbed client area places and sizes its children itself.
AX_MDIChildFrame* AX_CreateDiagramFrame(int32_t kind, wxDocument* doc, wxView* view, wxMenu*& editMenu)
{
    editMenu = nullptr;
    AX_MDIChildFrame* frame = AX_TheMainFrame ? NewKindFrame(kind, doc, view, AX_TheMainFrame) : nullptr;
    if (!frame)
        return nullptr;
    frame->SetIcon(AX_LoadIcon(kFrameIcons[kind - 1]));
    wxMenu *file, *edit, *viewMenu, *insert, *tools, *help;
    AX_CreateMenuBarMenus(file, edit, viewMenu, insert, tools, help);
    AX_AppendInsertItems(*insert, kind);
    viewMenu->Check(AX_ID_SHOW_PROJECT_TREE, AX_TheConfigHandler.ptreeVisi);
    editMenu = edit;
    if (wxDocManager* manager = doc ? doc->GetDocumentManager() : nullptr)
    {
        manager->FileHistoryUseMenu(file);
        manager->FileHistoryAddFilesToMenu(file);
        frame->SetFileMenu(file, manager);
    }
    if (doc && doc->GetCommandProcessor())
        doc->GetCommandProcessor()->SetEditMenu(edit);
    auto* bar = new wxMenuBar;
    wxMenu* menus[] = {file, edit, viewMenu, insert, tools, help};
    for (size_t i = 0; i < WXSIZEOF(menus); ++i)
        bar->Append(menus[i], AX_MenuTitles[i]);
    frame->SetMenuBar(bar);
    wxGetApp().SetDiagramKind(kind, false);
    return frame;
}

#define AX_DEFINE_FRAME_CREATOR(Name, Kind)                                                                            \
    AX_MDIChildFrame* Name(wxDocument* doc, wxView* view, wxMenu*& editMenu)                                           \
    {                                                                                                                  \
        return AX_CreateDiagramFrame(Kind, doc, view, editMenu);                                                       \
    }

AX_DEFINE_FRAME_CREATOR(AX_CreateUseCaseDiagFrame, 1)
AX_DEFINE_FRAME_CREATOR(AX_CreateClassDiagFrame, 2)
AX_DEFINE_FRAME_CREATOR(AX_CreateSequenceDiagFrame, 3)
AX_DEFINE_FRAME_CREATOR(AX_CreatePackageDiagFrame, 4)
AX_DEFINE_FRAME_CREATOR(AX_CreateStateDiagFrame, 5)
AX_DEFINE_FRAME_CREATOR(AX_CreateActivityDiagFrame, 6)
AX_DEFINE_FRAME_CREATOR(AX_CreateComponentDiagFrame, 7)

#undef AX_DEFINE_FRAME_CREATOR

// The editing canvas: its view gets the background clicks (placing the
// palette's shape), and making it installs the diagram layer's edit sinks,
// through which the shapes' drags and new lines become commands.
wxShapeCanvas* AX_CreateDiagramCanvas(wxView* view, wxFrame* frame)
{
    auto* canvas = new AX_Canvas(dynamic_cast<AX_DiagramView*>(view), frame, AX_ID_DIAGRAM_CANVAS, wxPoint(0, 0),
                                 frame->GetClientSize(), 0);
    canvas->SetBackgroundColour(AX_TheConfigHandler.GetBackgroundColour());
    canvas->SetCursor(wxCursor(wxCURSOR_HAND));
    canvas->SetScale(1.0, 1.0);
    canvas->SetScrollbars(20, 20, 100, 100, 0, 0, false);
    // The canvas takes every click itself, so the toolkit never moves the
    // focus to it: the keys would go on reaching the project tree (F2
    // renaming there instead of saving). A click gives it the focus first.
    const auto takeFocus = [canvas](wxMouseEvent& event) {
        if (wxWindow::FindFocus() != canvas)
            canvas->SetFocus();
        event.Skip();
    };
    canvas->Bind(wxEVT_LEFT_DOWN, takeFocus);
    canvas->Bind(wxEVT_RIGHT_DOWN, takeFocus);
    canvas->Bind(wxEVT_MIDDLE_DOWN, takeFocus);
    // A new or opened diagram comes to the front and takes the keys at once.
    canvas->SetFocus();
    return canvas;
}
