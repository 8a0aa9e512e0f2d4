// AX_EditorToolPalette and the seven kind palettes: the vertical tool bars of exclusive drawing tools.
#pragma once

#include <wx/toolbar.h>

#include <cstdint>

// A palette: the four common tools (pointer, constraint, note, anchor) and
// the tools of its diagram kind, of which exactly one is pressed (clicking
// the pressed tool returns to the pointer). It is also the default palette,
// shown when no diagram is active (its anchor tool then draws no line kind).
class AX_EditorToolPalette : public wxToolBar
{
public:
    // orientation 1 makes a vertical bar (one column), any other a horizontal one.
    AX_EditorToolPalette(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                         int orientation);

    bool OnLeftClick(int toolId, bool toggleDown) override;
    void OnMouseEnter(int toolId) override;

    virtual void AddCommonTools();
    virtual void AddKindTools() {}
    // The relation kind (AX_RelationKind) the current tool draws; 0 when none.
    virtual uint8_t GetLineKind() { return 0; }
    // Whether the current tool draws a line (in the default palette the
    // anchor tool does, without a line kind).
    virtual bool IsLineTool();
    // Margins, bitmap size, the common and kind tools, then the pointer.
    virtual void InitTools();

    // Releases the current tool (when another) and presses toolId.
    void SelectTool(int32_t toolId);
    void SelectPointerTool();
    // -1 only before the tools are made.
    int32_t GetCurrentTool() const { return m_currentTool; }
    // The diagram kind of the palette; 0 for the default palette.
    virtual int32_t GetDiagramKind() const { return 0; }

protected:
    void AddPaletteTool(int id, const char* bitmap, const char* tip);

    int32_t m_currentTool = -1;
};

// The palette of one diagram kind: its tools, pictures and line kinds come
// from the kind's tool table (AX_GetKindTools).
class AX_KindToolPalette : public AX_EditorToolPalette
{
public:
    AX_KindToolPalette(int32_t diagramKind, wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                       long style, int orientation);

    void AddKindTools() override;
    uint8_t GetLineKind() override;
    bool IsLineTool() override { return GetLineKind() != 0; }
    int32_t GetDiagramKind() const override { return m_diagramKind; }

private:
    int32_t m_diagramKind;
};

#define AX_DECLARE_KIND_PALETTE(Name, Kind)                                                                            \
    class Name : public AX_KindToolPalette                                                                             \
    {                                                                                                                  \
    public:                                                                                                            \
        Name(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style, int orientation)     \
            : AX_KindToolPalette(Kind, parent, id, pos, size, style, orientation)                                      \
        {}                                                                                                             \
    }

AX_DECLARE_KIND_PALETTE(AX_UseCaseDiagPalette, 1);
AX_DECLARE_KIND_PALETTE(AX_ClassDiagPalette, 2);
AX_DECLARE_KIND_PALETTE(AX_SequenceDiagPalette, 3);
AX_DECLARE_KIND_PALETTE(AX_PackageDiagPalette, 4);
AX_DECLARE_KIND_PALETTE(AX_StateDiagPalette, 5);
AX_DECLARE_KIND_PALETTE(AX_ActivityDiagPalette, 6);
AX_DECLARE_KIND_PALETTE(AX_ComponentDiagPalette, 7);

#undef AX_DECLARE_KIND_PALETTE

// A new palette of the diagram kind (1 to 7), or the default palette for any other kind.
AX_EditorToolPalette* AX_CreatePalette(int32_t diagramKind, wxWindow* parent);
