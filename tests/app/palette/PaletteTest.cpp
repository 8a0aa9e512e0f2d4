// The tool palettes: exclusive tools, line kinds per kind, the tool name on mouse-over, and the kind switch.
#include "AppHarness.h"

#include "app/App.h"
#include "app/frame/Frame.h"
#include "app/menus/CommandIds.h"
#include "app/palette/EditorToolPalette.h"
#include "shapelib/shape/Shape.h"
#include "shapes/StatusLine.h"
#include "shapes/SymbolTable.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/mdi.h>
#include <wx/menu.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{

struct PaletteFixture : ::testing::Test
{
    void SetUp() override { frame = new wxFrame(nullptr, wxID_ANY, "palettes"); }
    void TearDown() override { frame->Destroy(); }
    AX_EditorToolPalette* Make(int kind)
    {
        AX_EditorToolPalette* palette = AX_CreatePalette(kind, frame);
        palette->InitTools();
        palette->Realize();
        return palette;
    }
    wxFrame* frame = nullptr;
};

} // namespace

TEST_F(PaletteFixture, ExactlyOneToolIsAlwaysPressed)
{
    AX_EditorToolPalette* palette = Make(2);
    EXPECT_EQ(palette->GetCurrentTool(), AX_TOOL_POINTER);
    EXPECT_TRUE(palette->GetToolState(AX_TOOL_POINTER));
    palette->SelectTool(206);
    EXPECT_FALSE(palette->GetToolState(AX_TOOL_POINTER));
    EXPECT_TRUE(palette->GetToolState(206));
    EXPECT_TRUE(palette->IsLineTool());
    EXPECT_EQ(palette->GetLineKind(), 2);
    // A click that presses another tool releases the pressed one.
    palette->ToggleTool(205, true);
    palette->OnLeftClick(205, true);
    EXPECT_FALSE(palette->GetToolState(206));
    EXPECT_EQ(palette->GetCurrentTool(), 205);
    EXPECT_FALSE(palette->IsLineTool());
    // Clicking the pressed tool again returns to the pointer: a line tool
    // released so draws nothing, and the next drag on a shape selects.
    for (int tool : {206, static_cast<int>(AX_TOOL_ANCHOR), 205})
    {
        palette->SelectTool(tool);
        palette->ToggleTool(tool, false);
        palette->OnLeftClick(tool, false);
        EXPECT_EQ(palette->GetCurrentTool(), AX_TOOL_POINTER) << tool;
        EXPECT_TRUE(palette->GetToolState(AX_TOOL_POINTER)) << tool;
        EXPECT_FALSE(palette->GetToolState(tool)) << tool;
        EXPECT_FALSE(palette->IsLineTool()) << tool;
    }
    // The pressed pointer stays pressed.
    palette->ToggleTool(AX_TOOL_POINTER, false);
    palette->OnLeftClick(AX_TOOL_POINTER, false);
    EXPECT_EQ(palette->GetCurrentTool(), AX_TOOL_POINTER);
    EXPECT_TRUE(palette->GetToolState(AX_TOOL_POINTER));
}

TEST_F(PaletteFixture, LineKindsOfEveryPalette)
{
    // (kind, tool id, line kind); the anchor draws kind 1 except in the default palette.
    const std::vector<std::vector<std::pair<int, int>>> lines = {
        {{203, 1}, {206, 0}, {207, 2}, {208, 3}, {209, 6}, {210, 7}},
        {{203, 1}, {205, 0}, {206, 2}, {207, 3}, {208, 4}, {209, 5}, {210, 6}, {211, 7}},
        {{203, 1}, {204, 0}, {205, 8}, {206, 10}, {207, 9}},
        {{203, 1}, {205, 0}, {206, 2}, {207, 7}},
        {{203, 1}, {207, 0}, {208, 11}},
        {{203, 1}, {207, 11}, {211, 0}, {212, 2}, {213, 0}},
        {{203, 1}, {205, 0}, {206, 2}, {207, 7}},
    };
    for (int kind = 1; kind <= 7; ++kind)
    {
        AX_EditorToolPalette* palette = Make(kind);
        for (auto [tool, lineKind] : lines[kind - 1])
        {
            palette->SelectTool(tool);
            EXPECT_EQ(palette->GetLineKind(), lineKind) << "kind " << kind << " tool " << tool;
            EXPECT_EQ(palette->IsLineTool(), lineKind != 0) << "kind " << kind << " tool " << tool;
        }
    }
    AX_EditorToolPalette* none = Make(0);
    none->SelectTool(AX_TOOL_ANCHOR);
    EXPECT_TRUE(none->IsLineTool());
    EXPECT_EQ(none->GetLineKind(), 0);
    EXPECT_EQ(none->GetToolsCount(), 4u);
}

// The statechart palette shows initial, final, history, state, transition.
TEST_F(PaletteFixture, StatechartToolsKeepTheirShownOrder)
{
    AX_EditorToolPalette* palette = Make(5);
    std::vector<int> ids;
    for (size_t i = 0; i < palette->GetToolsCount(); ++i)
        ids.push_back(palette->GetToolByPos(static_cast<int>(i))->GetId());
    EXPECT_EQ(ids, (std::vector<int>{200, 201, 202, 203, 204, 206, 207, 205, 208}));
}

TEST_F(PaletteFixture, MouseOverShowsTheToolName)
{
    std::vector<wxString> shown;
    AX_StatusSink previous = AX_SetStatusSink([&](const wxString& text, int field) {
        if (field == 0)
            shown.push_back(text);
    });
    AX_EditorToolPalette* palette = Make(1);
    for (int id : {200, 202, 209, 210, -1})
        palette->OnMouseEnter(id);
    AX_SetStatusSink(previous);
    EXPECT_EQ(shown, (std::vector<wxString>{"Pointer", "", "Generalization", "Realization", ""}));
}

TEST(DiagramKindTest, SwitchRebuildsPrototypesOnlyOnARealChange)
{
    AppHarness harness;
    harness.Start();
    AX_App& app = harness.App();
    app.SetDiagramKind(2, false);
    EXPECT_EQ(app.currentPalette, app.palettes[1]);
    EXPECT_TRUE(app.palettes[1]->IsShown());
    EXPECT_FALSE(app.palettes[7]->IsShown());
    ASSERT_NE(app.symbolTable->FindById(204), nullptr);
    EXPECT_EQ(app.symbolTable->FindById(204)->GetName(), "Class");
    EXPECT_EQ(app.symbolTable->FindByName("Class")->GetToolId(), 204);
    EXPECT_EQ(app.symbolTable->FindById(AX_TOOL_ANCHOR), nullptr);
    const AX_SymbolTable* table = app.symbolTable;
    wxShape* prototype = table->FindById(204)->GetPrototype();
    app.SetDiagramKind(2, false);
    EXPECT_EQ(app.symbolTable->FindById(204)->GetPrototype(), prototype);
    app.SetDiagramKind(0, true);
    app.SetDiagramKind(0, true);
    EXPECT_EQ(app.symbolTable->GetCount(), 0u);
    EXPECT_EQ(app.currentPalette, app.palettes[7]);
    EXPECT_TRUE(app.palettes[7]->IsShown());
    EXPECT_FALSE(app.palettes[1]->IsShown());
    harness.Stop();
}

// GTK shows a tool released by code only once the bar is drawn again.
TEST_F(PaletteFixture, PictureOfAReleasedTool)
{
    AX_EditorToolPalette* palette = Make(2);
    frame->SetSize(200, 400);
    frame->Show();
    palette->SelectTool(204);
    AppHarness::Flush();
    palette->SelectPointerTool();
    for (int i = 0; i < 10; ++i)
        AppHarness::Flush();
    EXPECT_TRUE(palette->GetToolState(AX_TOOL_POINTER));
    EXPECT_FALSE(palette->GetToolState(204));
    EXPECT_TRUE(SaveWindowPicture(*frame, "palette-released"));
}

namespace
{
// A label as compared with a tool's name: no mnemonic, no blanks, lower case;
// the menu keeps its old spelling of "horizontal".
std::string Comparable(wxString label)
{
    label.Replace("&", "");
    label.Replace(" ", "");
    label.MakeLower();
    label.Replace("horizonal", "horizontal");
    return label.utf8_string();
}

// The items of a diagram frame's Insert menu after the common ones.
std::vector<wxMenuItem*> KindInsertItems(wxFrame& frame)
{
    wxMenuBar& bar = *frame.GetMenuBar();
    std::vector<wxMenuItem*> items;
    for (wxMenuItem* item : bar.GetMenu(bar.FindMenu("Insert"))->GetMenuItems())
        if (!item->IsSeparator() && item->GetId() >= 120)
            items.push_back(item);
    return items;
}
} // namespace

// In every kind, the n-th Insert item presses the n-th kind tool of the
// palette, which names it, and the symbol of that tool has the tool's name and
// a prototype exactly when the tool draws no line.
TEST(KindToolsTest, InsertItemPaletteToolAndSymbolAgreeInEveryKind)
{
    AppHarness harness;
    StartWithNewProject(harness, "Tools.tpf");
    AX_App& app = harness.App();
    for (const char* kind : {"Use Case Diagram", "Class Diagram", "Sequence Diagram", "Package Diagram",
                             "Statechart Diagram", "Activity Diagram", "Component Diagram"})
    {
        wxMDIChildFrame* child = harness.NewDiagram(kind);
        ASSERT_NE(child, nullptr) << kind;
        AX_EditorToolPalette& palette = *app.currentPalette;
        const std::vector<wxMenuItem*> items = KindInsertItems(*child);
        ASSERT_EQ(items.size() + 4, palette.GetToolsCount()) << kind;
        for (size_t i = 0; i < items.size(); ++i)
        {
            const wxToolBarToolBase& tool = *palette.GetToolByPos(static_cast<int>(i + 4));
            SCOPED_TRACE(std::string(kind) + ": " + items[i]->GetItemLabelText().utf8_string());
            palette.SelectPointerTool();
            wxCommandEvent insert(wxEVT_MENU, items[i]->GetId());
            child->ProcessWindowEvent(insert);
            EXPECT_EQ(palette.GetCurrentTool(), tool.GetId());
            EXPECT_EQ(Comparable(items[i]->GetItemLabelText()), Comparable(tool.GetShortHelp()));
            const AX_Symbol* symbol = app.symbolTable->FindById(tool.GetId());
            ASSERT_NE(symbol, nullptr);
            EXPECT_EQ(symbol->GetName(), tool.GetShortHelp());
            EXPECT_EQ(symbol->GetPrototype() == nullptr, palette.IsLineTool());
        }
    }
    harness.Stop();
}

// The use case palette's 209 draws a generalization, and its symbol says so.
TEST(KindToolsTest, UseCaseGeneralizationIsOneToolEverywhere)
{
    AppHarness harness;
    harness.Start();
    AX_App& app = harness.App();
    app.SetDiagramKind(1, false);
    app.currentPalette->SelectTool(209);
    EXPECT_EQ(app.currentPalette->GetLineKind(), 6);
    EXPECT_EQ(app.symbolTable->FindById(209)->GetName(), "Generalization");
    EXPECT_EQ(app.symbolTable->FindById(210)->GetName(), "Realization");
    EXPECT_EQ(app.symbolTable->GetCount(), 7u);
    harness.Stop();
}
