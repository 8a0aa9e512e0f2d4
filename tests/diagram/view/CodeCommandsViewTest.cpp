// The view's code commands: what Import code asks and hands to the code manager, and which file Edit code opens.
#include "DiagramTestSupport.h"

#include "diagram/canvas/DiagramEditSink.h"
#include "diagram/shell/DiagramShell.h"

#include "model/settings/ConfigHandler.h"
#include "shapes/nodes/ClassShape.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
// Records what the view hands over instead of generating or reading code.
class RecordingShell : public AX_DiagramShell
{
public:
    RecordingShell() : m_previous(AX_SetDiagramShell(this)) {}
    ~RecordingShell() override { AX_SetDiagramShell(m_previous); }
    RecordingShell(const RecordingShell&) = delete;
    RecordingShell& operator=(const RecordingShell&) = delete;

    bool ReverseEngineer(AX_Diagram&, const wxString& path, int32_t language) override
    {
        imported = language;
        importedPath = path;
        return true;
    }
    wxString GetFileExtension(int32_t language) override
    {
        return language == 2 ? ".java" : language == 3 ? ".cs" : ".h";
    }

    std::optional<int32_t> imported;
    wxString importedPath;

private:
    AX_DiagramShell* m_previous;
};

class CodeCommandsViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The shapes' selection reaches the view as in the program.
        AX_InstallDiagramEditSinks();
        AX_TheConfigHandler.geneLang = 3;
        AX_TheConfigHandler.suppCImp = false;
    }
    void TearDown() override { AX_TheConfigHandler = saved; }

    AX_DiagramView& View() { return *project.shownFirst->view; }

    const AX_ConfigHandler saved = AX_TheConfigHandler;
    SharedProject project;
    ScriptedPrompt& prompt = project.fixture.prompt;
    RecordingShell shell;
};
} // namespace

// The extension decides the language (exactly, case and all); ".h" asks C or
// C++ only when the setting says so, and Cancel imports nothing.
TEST_F(CodeCommandsViewTest, ImportTakesTheLanguageFromTheExtension)
{
    struct Case
    {
        const char* file;
        bool askCpp;
        std::optional<AX_SaveAnswer> answer;
        std::optional<int32_t> language; // none: nothing imported
    };
    const Case cases[] = {
        {"a.java", true, {}, 2},
        {"a.cs", true, {}, 3},
        {"a.hh", true, {}, 1},
        {"a.c", true, {}, 4},
        {"a.h", false, {}, 1},
        {"a.h", true, AX_SaveAnswer::Yes, 1},
        {"a.h", true, AX_SaveAnswer::No, 4},
        {"a.h", true, AX_SaveAnswer::Cancel, std::nullopt},
        {"a.H", true, {}, 3}, // the default language: "H" is no C++ extension
        {"a.txt", true, {}, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.file) + (c.askCpp ? " asking" : ""));
        AX_TheConfigHandler.suppCImp = c.askCpp;
        shell.imported.reset();
        prompt.shown.clear();
        prompt.fileNames = {wxString("/src/") + c.file};
        if (c.answer)
            prompt.saveAnswers = {*c.answer};
        View().OnImportCode(NoEvent);
        EXPECT_EQ(shell.imported, c.language);
        EXPECT_EQ(prompt.shown.size(), c.answer ? 1u : 0u);
        if (c.answer)
        {
            EXPECT_EQ(prompt.shown[0], "Analyze C++? (Click 'No' for legacy C)");
        }
    }
    ASSERT_FALSE(prompt.requests.empty());
    EXPECT_EQ(prompt.requests.back().title, "Import code");
    EXPECT_TRUE(prompt.requests.back().filter.StartsWith("C# source (*.cs)|*.cs|C/C++ source (*.h)|*.h|"));
}

// Edit code opens the class's file: a header asks header or body; the body
// of C++ has the "cppExt" extension, that of plain C ".c".
TEST_F(CodeCommandsViewTest, EditCodeChoosesTheFile)
{
    AX_ClassShape* order = project.AddClass(*project.first, "Order", 100, 100);
    AX_TheConfigHandler.editor = "/bin/true";
    AX_TheConfigHandler.sourceDir = "/nowhere";
    const wxString folder = AX_TheConfigHandler.GetSourceFolder(order->GetLocation());
    struct Case
    {
        int32_t language;
        const char* sourceFile;
        std::optional<bool> header; // the answer to the header question; none: not asked
        wxString opened;
    };
    const Case cases[] = {
        {1, "", true, folder + "/Order.h"},
        {1, "", false, folder + "/Order.cpp"},
        {4, "", false, folder + "/Order.c"},
        {2, "", {}, folder + "/Order.java"},
        {1, "/work/Order.java", {}, "/work/Order.java"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.opened);
        order->SetCodeLanguage(c.language);
        order->SetSourceFile(c.sourceFile);
        View().SelectAll(false);
        View().SelectShape(order);
        prompt.shown.clear();
        if (c.header)
            prompt.yesNo = {*c.header};
        View().OnEditCode(NoEvent);
        ASSERT_EQ(prompt.shown.size(), c.header ? 2u : 1u);
        if (c.header)
        {
            EXPECT_EQ(prompt.shown[0], "Edit C++ header file? Choose 'No' for implementation file.");
        }
        // No such file: the box names the path.
        EXPECT_EQ(prompt.shown.back(), "File: " + c.opened);
    }
}
