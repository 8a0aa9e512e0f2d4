// The tool palettes: common and kind tools, exclusive selection, line kinds and the tool name on mouse-over.
#include "app/palette/EditorToolPalette.h"

#include "app/menus/CommandIds.h"
#include "app/pictures/Pictures.h"
#include "shapes/KindTools.h"
#include "shapes/StatusLine.h"

#include <glib-object.h>

// The toolkit's own calls that give the tools their compact look (its
// headers are not needed for anything else).
typedef struct _GtkContainer GtkContainer;
typedef struct _GtkBin GtkBin;
typedef struct _GtkCssProvider GtkCssProvider;
typedef struct _GtkStyleContext GtkStyleContext;
typedef struct _GtkStyleProvider GtkStyleProvider;
extern "C"
{
    GtkCssProvider* gtk_css_provider_new();
    gboolean gtk_css_provider_load_from_data(GtkCssProvider* provider, const gchar* data, gssize length,
                                             GError** error);
    GtkStyleContext* gtk_widget_get_style_context(GtkWidget* widget);
    void gtk_style_context_add_provider(GtkStyleContext* context, GtkStyleProvider* provider, guint priority);
    void gtk_container_foreach(GtkContainer* container, void (*callback)(GtkWidget*, gpointer), gpointer data);
    GType gtk_bin_get_type();
    GtkWidget* gtk_bin_get_child(GtkBin* bin);
}

namespace
{
// Above the theme's rules (GTK_STYLE_PROVIDER_PRIORITY_APPLICATION).
constexpr guint kStylePriority = 600;

// The theme's padding around each tool's picture takes a third of the room a
// tool needs: without it the longest palette fits the window of a first start
// (770 x 560) instead of hiding its last tools behind an overflow arrow.
constexpr const char* kCompactToolStyle = "toolbar { padding: 0; }"
                                          "button { padding: 1px; min-width: 0; min-height: 0; }";

void AddStyle(GtkWidget* widget, gpointer provider)
{
    gtk_style_context_add_provider(gtk_widget_get_style_context(widget), static_cast<GtkStyleProvider*>(provider),
                                   kStylePriority);
}

// The one widget a container of one holds (the tool bar in the window's
// event box, the button in a tool item); null for any other widget.
GtkWidget* OnlyChild(GtkWidget* widget)
{
    if (!widget || !G_TYPE_CHECK_INSTANCE_TYPE(widget, gtk_bin_get_type()))
        return nullptr;
    return gtk_bin_get_child(reinterpret_cast<GtkBin*>(widget));
}

void AddStyleToButton(GtkWidget* item, gpointer provider)
{
    if (GtkWidget* button = OnlyChild(item))
        AddStyle(button, provider);
}

void MakeToolsCompact(wxToolBar& bar)
{
    GtkWidget* toolBar = OnlyChild(bar.GetHandle());
    if (!toolBar)
        return;
    GtkCssProvider* provider = gtk_css_provider_new();
    if (gtk_css_provider_load_from_data(provider, kCompactToolStyle, -1, nullptr))
    {
        AddStyle(toolBar, provider);
        gtk_container_foreach(reinterpret_cast<GtkContainer*>(toolBar), AddStyleToButton, provider);
    }
    g_object_unref(provider);
}
} // namespace

AX_EditorToolPalette::AX_EditorToolPalette(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                           long style, int orientation)
    : wxToolBar(parent, id, pos, size,
                (style & ~(wxTB_HORIZONTAL | wxTB_VERTICAL)) | (orientation == 1 ? wxTB_VERTICAL : wxTB_HORIZONTAL),
                "toolbar")
{}

void AX_EditorToolPalette::AddPaletteTool(int id, const char* bitmap, const char* tip)
{
    // The name is also the label of the tool's item in the overflow menu, where
    // a tool goes when the window is too short for the palette.
    AddCheckTool(id, tip, AX_LoadBitmap(bitmap), wxNullBitmap, tip);
}

void AX_EditorToolPalette::AddCommonTools()
{
    AddPaletteTool(AX_TOOL_POINTER, "toolarrow", "Pointer");
    AddPaletteTool(AX_TOOL_TEXT_BOX, "symtextbox", "Constraint");
    AddPaletteTool(AX_TOOL_NOTE, "symnote", "Note");
    AddPaletteTool(AX_TOOL_ANCHOR, "symanchor", "Anchor");
}

bool AX_EditorToolPalette::IsLineTool()
{
    return m_currentTool == AX_TOOL_ANCHOR;
}

void AX_EditorToolPalette::InitTools()
{
    SetMargins(2, 2);
    SetToolBitmapSize(wxSize(22, 22));
    AddCommonTools();
    AddKindTools();
    MakeToolsCompact(*this);
    SelectPointerTool();
}

void AX_EditorToolPalette::SelectTool(int32_t toolId)
{
    if (toolId != m_currentTool && m_currentTool != -1)
        ToggleTool(m_currentTool, false);
    m_currentTool = toolId;
    ToggleTool(toolId, true);
    // GTK draws a tool toggled by code only when the bar is drawn again.
    Refresh();
}

void AX_EditorToolPalette::SelectPointerTool()
{
    SelectTool(AX_TOOL_POINTER);
}

bool AX_EditorToolPalette::OnLeftClick(int toolId, bool toggleDown)
{
    if (toggleDown && m_currentTool != -1 && m_currentTool != toolId)
        ToggleTool(m_currentTool, false);
    if (toggleDown)
        m_currentTool = toolId;
    else if (toolId == m_currentTool)
        SelectPointerTool(); // one tool is always pressed; the pointer presses itself again
    return true;
}

// The kind tools show their own name (which is the element-kind name of their
// symbol); the constraint, note and anchor tools show nothing.
void AX_EditorToolPalette::OnMouseEnter(int toolId)
{
    wxString text;
    if (toolId == AX_TOOL_POINTER)
        text = "Pointer";
    else if (toolId >= AX_TOOL_FIRST_KIND)
        if (const wxToolBarToolBase* tool = FindById(toolId))
            text = tool->GetShortHelp();
    AX_SetStatusText(text, 0);
}

AX_KindToolPalette::AX_KindToolPalette(int32_t diagramKind, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                       const wxSize& size, long style, int orientation)
    : AX_EditorToolPalette(parent, id, pos, size, style, orientation), m_diagramKind(diagramKind)
{}

void AX_KindToolPalette::AddKindTools()
{
    for (const AX_ShownKindTool& shown : AX_GetShownKindTools(m_diagramKind))
        AddPaletteTool(shown.toolId, shown.tool->picture, shown.tool->name);
}

uint8_t AX_KindToolPalette::GetLineKind()
{
    if (m_currentTool == AX_TOOL_ANCHOR)
        return AX_RelationAnchor;
    const AX_KindTool* tool = AX_FindKindTool(m_diagramKind, m_currentTool);
    return tool ? tool->lineKind : AX_RelationNone;
}

AX_EditorToolPalette* AX_CreatePalette(int32_t diagramKind, wxWindow* parent)
{
    const long style = wxBORDER_NONE | wxTB_FLAT;
    const wxPoint pos(0, 0);
    const wxSize size = wxDefaultSize;
    const int id = AX_ID_PALETTES;
    switch (diagramKind)
    {
    case 1: return new AX_UseCaseDiagPalette(parent, id, pos, size, style, 1);
    case 2: return new AX_ClassDiagPalette(parent, id, pos, size, style, 1);
    case 3: return new AX_SequenceDiagPalette(parent, id, pos, size, style, 1);
    case 4: return new AX_PackageDiagPalette(parent, id, pos, size, style, 1);
    case 5: return new AX_StateDiagPalette(parent, id, pos, size, style, 1);
    case 6: return new AX_ActivityDiagPalette(parent, id, pos, size, style, 1);
    case 7: return new AX_ComponentDiagPalette(parent, id, pos, size, style, 1);
    default: return new AX_EditorToolPalette(parent, id, pos, size, style, 1);
    }
}
