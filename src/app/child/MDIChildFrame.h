// AX_MDIChildFrame and the seven kind frames: one tab of the main frame per open diagram.
#pragma once

#include <wx/docmdi.h>

#include <cstdint>

class wxMenu;
class wxShapeCanvas;

// Installs the diagram accelerators when built; activation makes the frame's
// diagram kind the application's (palette and prototypes follow the tab).
class AX_MDIChildFrame : public wxDocMDIChildFrame
{
public:
    AX_MDIChildFrame(int32_t diagramKind, wxDocument* doc, wxView* view, wxMDIParentFrame* parent, wxWindowID id,
                     const wxString& title, const wxPoint& pos, const wxSize& size, long style);
    ~AX_MDIChildFrame() override;

    // true: the 26 diagram accelerators; false: none (while a modal dialog runs).
    virtual void SetAccelerators(bool on);
    int32_t GetDiagramKind() const { return m_diagramKind; }
    // A tab is a plain window of the tab area: hidden as one, never as a
    // top-level window (which GTK would be asked to move). Shown, it has its
    // size in the main window at once, before anything draws the window.
    bool Show(bool show = true) override;
    // The tab shows the title, shortened at its start when the tab area is
    // too narrow for it.
    void SetTitle(const wxString& title) override;
    // The File menu the file history shows its entries in; null before the menus are built.
    void SetFileMenu(wxMenu* menu, wxDocManager* manager)
    {
        m_fileMenu = menu;
        m_manager = manager;
    }

protected:
    virtual void OnActivate(wxActivateEvent& event);
    bool TryBefore(wxEvent& event) override;

private:
    int32_t m_diagramKind;
    wxMenu* m_fileMenu = nullptr;
    wxDocManager* m_manager = nullptr;

    wxDECLARE_CLASS(AX_MDIChildFrame);
};

#define AX_DECLARE_KIND_FRAME(Name, Kind)                                                                              \
    class Name : public AX_MDIChildFrame                                                                               \
    {                                                                                                                  \
    public:                                                                                                            \
        Name(wxDocument* doc, wxView* view, wxMDIParentFrame* parent, wxWindowID id, const wxString& title,            \
             const wxPoint& pos, const wxSize& size, long style)                                                       \
            : AX_MDIChildFrame(Kind, doc, view, parent, id, title, pos, size, style)                                   \
        {}                                                                                                             \
    }

AX_DECLARE_KIND_FRAME(AX_MDIUseCaseDiagFrame, 1);
AX_DECLARE_KIND_FRAME(AX_MDIClassDiagFrame, 2);
AX_DECLARE_KIND_FRAME(AX_MDISequenceDiagFrame, 3);
AX_DECLARE_KIND_FRAME(AX_MDIPackageDiagFrame, 4);
AX_DECLARE_KIND_FRAME(AX_MDIStateDiagFrame, 5);
AX_DECLARE_KIND_FRAME(AX_MDIActivityDiagFrame, 6);
AX_DECLARE_KIND_FRAME(AX_MDIComponentDiagFrame, 7);

#undef AX_DECLARE_KIND_FRAME

// The child frame of a diagram of kind (1 to 7) for the view, with its icon
// and menus; editMenu receives its Edit menu. Null for another kind or
// without a main frame.
AX_MDIChildFrame* AX_CreateDiagramFrame(int32_t kind, wxDocument* doc, wxView* view, wxMenu*& editMenu);
AX_MDIChildFrame* AX_CreateUseCaseDiagFrame(wxDocument* doc, wxView* view, wxMenu*& editMenu);
AX_MDIChildFrame* AX_CreateClassDiagFrame(wxDocument* doc, wxView* view, wxMenu*& editMenu);
AX_MDIChildFrame* AX_CreateSequenceDiagFrame(wxDocument* doc, wxView* view, wxMenu*& editMenu);
AX_MDIChildFrame* AX_CreatePackageDiagFrame(wxDocument* doc, wxView* view, wxMenu*& editMenu);
AX_MDIChildFrame* AX_CreateStateDiagFrame(wxDocument* doc, wxView* view, wxMenu*& editMenu);
AX_MDIChildFrame* AX_CreateActivityDiagFrame(wxDocument* doc, wxView* view, wxMenu*& editMenu);
AX_MDIChildFrame* AX_CreateComponentDiagFrame(wxDocument* doc, wxView* view, wxMenu*& editMenu);

// The view's editing canvas (an AX_Canvas, id 1000) that fills the frame's
// client area, in the settings' background colour. Owned by the frame.
wxShapeCanvas* AX_CreateDiagramCanvas(wxView* view, wxFrame* frame);
