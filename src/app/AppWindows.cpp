// The application's windows around the diagrams: tree and palette panes, rulers, the kind switch and popups.
#include "app/App.h"

#include "app/frame/Frame.h"
#include "app/frame/IndexBar.h"
#include "app/menus/CommandIds.h"
#include "app/menus/Menus.h"
#include "app/palette/EditorToolPalette.h"
#include "app/pictures/Pictures.h"
#include "app/tree/ProjectTree.h"
#include "diagram/manager/DocManager.h"
#include "model/settings/ConfigHandler.h"
#include "shapes/PaletteSymbols.h"
#include "shapes/SymbolTable.h"

#include <wx/bmpbuttn.h>
#include <wx/laywin.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>

namespace
{

// Where a sash window puts its one child: its client area less the borders
// of its visible sashes, as the library's own sizing does.
wxRect ChildArea(const wxSashLayoutWindow& sash)
{
    const int border = sash.GetDefaultBorderSize();
    wxRect area(wxPoint(0, 0), sash.GetClientSize());
    if (sash.GetSashVisible(wxSASH_TOP))
        area.SetTop(area.GetTop() + border);
    if (sash.GetSashVisible(wxSASH_LEFT))
        area.SetLeft(area.GetLeft() + border);
    if (sash.GetSashVisible(wxSASH_RIGHT))
        area.width -= border;
    if (sash.GetSashVisible(wxSASH_BOTTOM))
        area.height -= border;
    return area.Deflate(sash.GetExtraBorderSize());
}

// The library's sizing of a sash window also draws its borders, outside any
// paint; before the toolkit has made the window, that drawing went onto the
// desktop and stayed there. Until then the child is sized here, and the
// borders wait for the first paint.
void SizeWithoutDrawing(wxSashLayoutWindow* sash)
{
    sash->Bind(wxEVT_SIZE, [sash](wxSizeEvent& event) {
        if (sash->GTKGetDrawingWindow())
            event.Skip();
        else if (sash->GetChildren().size() == 1)
            sash->GetChildren().front()->SetSize(ChildArea(*sash));
    });
}

wxSashLayoutWindow* NewSash(wxWindow* parent, int id, const wxSize& size, long style, const wxSize& defaultSize,
                            wxLayoutOrientation orientation, wxLayoutAlignment alignment)
{
    auto* sash = new wxSashLayoutWindow(parent, id, wxDefaultPosition, size, style, "layoutWindow");
    SizeWithoutDrawing(sash);
    sash->SetDefaultSize(defaultSize);
    sash->SetOrientation(orientation);
    sash->SetAlignment(alignment);
    return sash;
}

// A strip beside the diagram area holding a ruler (and the corner button).
wxPanel* RulerStrip(wxWindow* parent, const wxSize& defaultSize, wxLayoutOrientation orientation,
                    wxLayoutAlignment alignment)
{
    wxSashLayoutWindow* strip =
        NewSash(parent, wxID_ANY, wxSize(12, 12), wxSW_3D | wxCLIP_CHILDREN, defaultSize, orientation, alignment);
    return new wxPanel(strip, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxTAB_TRAVERSAL, "panel");
}

} // namespace

bool AX_App::CreateProjectTree()
{
    treeSash = NewSash(frame, AX_ID_TREE_SASH, wxSize(62, 400), wxSW_3D | wxCLIP_CHILDREN | wxBORDER_SUNKEN,
                       wxSize(std::max(AX_TheConfigHandler.ptreeWidth, 6), 10000), wxLAYOUT_VERTICAL, wxLAYOUT_LEFT);
    treeSash->SetSashVisible(wxSASH_RIGHT, true);
    treeSash->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_3DFACE));
    projectTree = new AX_ProjectTree(treeSash, AX_ID_PROJECT_TREE, wxDefaultPosition, wxDefaultSize,
                                     wxTR_HAS_BUTTONS | wxTR_EDIT_LABELS | wxBORDER_SUNKEN);
    frame->SetTreeWidth(std::max(AX_TheConfigHandler.ptreeWidth, 6));
    projectTree->SetDocManager(docManager);
    docManager->SetProjectTree(projectTree);
    projectTree->LoadProject();
    return true;
}

bool AX_App::CreatePalettes()
{
    paletteSash = NewSash(frame, AX_ID_PALETTE_SASH, wxSize(34, 400), wxBORDER_NONE | wxCLIP_CHILDREN, wxSize(34, 1000),
                          wxLAYOUT_VERTICAL, wxLAYOUT_LEFT);
    paletteSash->SetSashVisible(wxSASH_RIGHT, true);
    paletteSash->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_3DFACE));
    wxPanel* left = RulerStrip(frame, wxSize(12, 10000), wxLAYOUT_VERTICAL, wxLAYOUT_LEFT);
    wxPanel* top = RulerStrip(frame, wxSize(10000, 12), wxLAYOUT_HORIZONTAL, wxLAYOUT_TOP);
    cornerButton = new wxBitmapButton(left, AX_ID_CORNER_BUTTON, AX_LoadBitmap("corner", 12), wxDefaultPosition,
                                      wxSize(12, 12), wxBORDER_NONE, wxDefaultValidator, "button");
    horizontalIndexBar =
        new AX_IndexBar(top, AX_ID_HORIZONTAL_RULER, 2, wxPoint(0, 0), wxSize(10000, 12), wxBORDER_NONE);
    verticalIndexBar = new AX_IndexBar(left, AX_ID_VERTICAL_RULER, 1, wxPoint(0, 0), wxSize(12, 10000), wxBORDER_NONE);
    horizontalIndexBar->SetBackgroundColour(*wxWHITE);
    verticalIndexBar->SetBackgroundColour(*wxWHITE);
    auto* topSizer = new wxBoxSizer(wxHORIZONTAL);
    topSizer->Add(horizontalIndexBar, 1, wxEXPAND);
    top->SetSizer(topSizer);
    auto* leftSizer = new wxBoxSizer(wxVERTICAL);
    leftSizer->Add(cornerButton, 0);
    leftSizer->Add(verticalIndexBar, 1, wxEXPAND);
    left->SetSizer(leftSizer);
    for (int kind = 1; kind <= 8; ++kind)
    {
        AX_EditorToolPalette* palette = AX_CreatePalette(kind, paletteSash);
        palette->InitTools();
        palette->Show(kind == 8);
        palette->Realize();
        palettes[kind - 1] = palette;
    }
    currentPalette = palettes[7];
    // The sash sizes a lone child only: the palette shown is sized here, so
    // that it is never taller than the room it has.
    paletteSash->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        if (currentPalette)
            currentPalette->SetSize(paletteSash->GetClientSize());
        event.Skip();
    });
    frame->LayoutWindows();
    return true;
}

void AX_App::SetDiagramKind(int32_t kind, bool force)
{
    if (kind == diagramKind && !force)
        return;
    diagramKind = static_cast<uint8_t>(kind);
    BuildSymbolTable(kind);
    AX_EditorToolPalette* palette = (kind >= 1 && kind <= 7) ? palettes[kind - 1] : palettes[7];
    if (!palette)
        return;
    if (currentPalette)
        currentPalette->Hide();
    palette->Show();
    palette->Realize();
    palette->SetSize(paletteSash->GetClientSize());
    currentPalette = palette;
    frame->Refresh();
}

void AX_App::BuildSymbolTable(int32_t kind)
{
    delete symbolTable;
    symbolTable = new AX_SymbolTable(AX_TOOL_FIRST_KIND);
    AX_AddPaletteSymbols(*symbolTable, kind);
}

void AX_App::InitToolBar(wxToolBar* toolBar)
{
    if (toolBar)
        AX_FillMainToolBar(*toolBar);
}

wxMenu* AX_App::CreateShapePopupMenu(wxShape* shape)
{
    delete shapePopup;
    shapePopup = shape ? AX_CreateShapePopupMenuFor(*shape).release() : nullptr;
    return shapePopup;
}
