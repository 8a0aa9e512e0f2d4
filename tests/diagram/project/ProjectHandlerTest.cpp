// New Project, Open Project and the recent projects: folders and files on disk, messages, and files left alone.
#include "manager/ManagerFixture.h"

#include "diagram/project/ProjectHandler.h"

#include "model/repository/ElementRepository.h"
#include "model/settings/ConfigHandler.h"

#include "support/LockingProcess.h"

#include <gtest/gtest.h>

#include <wx/filefn.h>
#include <wx/filehistory.h>

#include <sys/file.h>

#include <filesystem>
#include <map>

namespace fs = std::filesystem;

namespace
{

// The project file of a project folder dir called name, laid out by hand
// as the clause writer writes it.
std::string ExpectedProjectFile(const std::string& dir, const std::string& name)
{
    // The text is compared byte for byte, so the CRLF line ends and the blank line after the
    // closing "." matter. The name appears both as the project's name and as the last part of the
    // repository path: dir "/t/Shop" with name "Shop" gives repository "/t/Shop/Shop".
    return "project(title = \"Tessaron Project File\",\r\n"
           "  application = \"Tessaron 2.0\",\r\n"
           "  name = \"" +
           name +
           "\",\r\n"
           "  projectDir = \"" +
           dir +
           "\",\r\n"
           "  sourceDir = \"" +
           dir +
           "\",\r\n"
           "  repository = \"" +
           dir + "/" + name +
           "\").\r\n"
           "\r\n";
}

// Every file below a folder with its bytes.
// The files and folders under folder with their bytes; the lock files of
// open diagrams, which go when the diagrams close, are left out.
std::map<std::string, std::string> Snapshot(const std::string& folder)
{
    // Keys are full paths and folders map to "<dir>". Two snapshots are therefore equal only when
    // the same files and folders exist with the same bytes. The sorted map makes the comparison
    // independent of the directory iteration order.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
    {
        const std::string name = entry.path().filename().string();
        // An entry is skipped only when its name starts with a dot and its extension is ".lock".
        // Other hidden files are still compared.
        if (name.front() == '.' && entry.path().extension() == ".lock")
            continue;
        files[entry.path().string()] = entry.is_regular_file() ? ReadFileBytes(entry.path().string()) : "<dir>";
    }
    return files;
}

// Opens CreateRepository to the tests, and can pretend it fails.
class TestProjectHandler : public AX_ProjectHandler
{
public:
    // When set, CreateRepository reports failure without writing anything, because the base call
    // is short-circuited away.
    bool failRepository = false;

    bool CreateRepository(const wxString& basePath) override
    {
        return !failRepository && AX_ProjectHandler::CreateRepository(basePath);
    }
};

class ProjectHandlerTest : public ::testing::Test, public ManagerFixture
{
protected:
    // The folder setting ends in "/". The first test checks that the file dialog is offered this
    // folder without the trailing separator.
    ProjectHandlerTest() { AX_TheConfigHandler.projFolder = wxString::FromUTF8(dir.Path() + "/"); }

    // Runs New Project with the file dialog answered by name.tpf in the temporary folder.
    void NewProject(const std::string& name)
    {
        // The file name must be queued before NewProject runs, since it answers the next file
        // dialog that the handler opens.
        prompt.fileNames.push_back(wxString::FromUTF8(Path(name + ".tpf")));
        handler.NewProject();
    }
    // An open diagram, so that closing it can be seen.
    void OpenSomeDiagram()
    {
        // Choice 0 answers the diagram type question that NewDiagram asks; the cancel test sees it
        // as "Select a diagram type".
        prompt.choices.push_back(0);
        ASSERT_NE(manager->NewDiagram(), nullptr);
    }

    TestProjectHandler handler;
};

TEST_F(ProjectHandlerTest, NewProjectLaysOutFoldersRepositoryAndProjectFileAndOpensIt)
{
    // A diagram is open before New Project so that DocumentCount() == 0 afterwards shows New
    // Project closed it. Clearing the messages leaves only those of New Project.
    OpenSomeDiagram();
    prompt.shown.clear();
    NewProject("Shop");

    ASSERT_FALSE(prompt.requests.empty());
    EXPECT_EQ(prompt.requests.back().title, "Create New Project");
    EXPECT_EQ(prompt.requests.back().folder, wxString::FromUTF8(dir.Path())) << "without the trailing separator";
    EXPECT_EQ(prompt.shown, std::vector<wxString>{"Element repository created."});
    EXPECT_EQ(DocumentCount(), 0u);

    const std::string project = Path("Shop");
    // Each of the three view folders must exist inside the project folder, next to the
    // repository's .inx and .rep files.
    for (const char* folder : {"UseCaseView", "DesignView", "ImplView"})
        EXPECT_TRUE(fs::is_directory(project + "/" + folder)) << folder;
    EXPECT_TRUE(fs::is_regular_file(project + "/Shop.inx"));
    EXPECT_TRUE(fs::is_regular_file(project + "/Shop.rep"));
    EXPECT_EQ(ReadFileBytes(project + "/Shop.tpf"), ExpectedProjectFile(project, "Shop"));

    EXPECT_EQ(AX_TheConfigHandler.projFile, wxString::FromUTF8(project + "/Shop.tpf"));
    EXPECT_EQ(AX_TheConfigHandler.projDir, wxString::FromUTF8(project));
    EXPECT_EQ(AX_TheConfigHandler.sourceDir, wxString::FromUTF8(project));
    EXPECT_EQ(AX_TheConfigHandler.repository, wxString::FromUTF8(project + "/Shop"));
    // The new project enters the file history exactly once, and the tree is loaded once.
    ASSERT_EQ(manager->GetFileHistory()->GetCount(), 1u);
    EXPECT_EQ(manager->GetFileHistory()->GetHistoryFile(0), AX_TheConfigHandler.projFile);
    EXPECT_EQ(tree.loads, 1);
    // New Project also makes the project folder the working directory. fs::equivalent compares the
    // two after resolving links, not as spellings.
    EXPECT_TRUE(fs::equivalent(wxGetCwd().utf8_string(), project));

    // Opening it back, here through the recent-projects entry.
    AX_TheConfigHandler.projDir = AX_TheConfigHandler.projFile = "/elsewhere";
    // wxID_FILE1 is the menu id of the first history entry. The count staying at 1 shows that
    // reopening adds no duplicate entry.
    wxCommandEvent recent(wxEVT_MENU, wxID_FILE1);
    manager->ProcessEvent(recent);
    EXPECT_EQ(AX_TheConfigHandler.projFile, wxString::FromUTF8(project + "/Shop.tpf"));
    EXPECT_EQ(AX_TheConfigHandler.projDir, wxString::FromUTF8(project));
    EXPECT_EQ(manager->GetFileHistory()->GetCount(), 1u);
}

TEST_F(ProjectHandlerTest, ARepositoryNotCreatedIsAdvisedAndTheProjectStillOpens)
{
    // The repository fails, but the project file is still written and becomes the current project;
    // only the advice message is shown.
    handler.failRepository = true;
    NewProject("Shop");
    EXPECT_EQ(prompt.shown, std::vector<wxString>{"You should manually create the repository.\n"
                                                  "Choose Options from Tools-menu and tab Repository."});
    EXPECT_EQ(ReadFileBytes(Path("Shop/Shop.tpf")), ExpectedProjectFile(Path("Shop"), "Shop"));
    EXPECT_EQ(AX_TheConfigHandler.projFile, wxString::FromUTF8(Path("Shop/Shop.tpf")));
}

TEST_F(ProjectHandlerTest, AProjectFolderThatAnotherProgramHoldsIsReportedNotOverwritten)
{
    NewProject("Shop");
    ASSERT_TRUE(AX_ElementRepository(wxString::FromUTF8(Path("Shop/Shop"))).Exists());
    // Data that a fresh repository would not have.
    ASSERT_TRUE(WriteFileBytes(Path("Shop/Shop.rep"), ReadFileBytes(Path("Shop/Shop.rep")) + "data"));
    const auto before = Snapshot(Path("Shop"));
    const wxString projFile = AX_TheConfigHandler.projFile;
    // Another process holds an exclusive flock on the index file for the rest of the test.
    LockingProcess holder(Path("Shop/Shop.inx"), LOCK_EX);
    prompt.shown.clear();
    // Both yes/no questions are answered Yes, so any overwrite is agreed to and only the held lock
    // can stop it.
    prompt.yesNo = {true, true};

    NewProject("Shop");
    EXPECT_EQ(prompt.shown, std::vector<wxString>{"Creating project folders failed!"});
    EXPECT_EQ(Snapshot(Path("Shop")), before);
    EXPECT_EQ(AX_TheConfigHandler.projFile, projFile);

    // Even asked to overwrite the repository itself, a held one stays as it is.
    prompt.shown.clear();
    // Called directly, CreateRepository shows two messages: the exists question, answered Yes, and
    // then the failure. The folder stays unchanged.
    EXPECT_FALSE(handler.CreateRepository(wxString::FromUTF8(Path("Shop/Shop"))));
    ASSERT_EQ(prompt.shown.size(), 2u);
    EXPECT_TRUE(prompt.shown[0].StartsWith("Element repository exists!."));
    EXPECT_EQ(prompt.shown[1], "Creating repository failed.");
    EXPECT_EQ(Snapshot(Path("Shop")), before);
}

TEST_F(ProjectHandlerTest, ADamagedEmptyOrForeignProjectFileIsRefusedAndLeftAsItIs)
{
    NewProject("Shop");
    const std::string good = ReadFileBytes(Path("Shop/Shop.tpf"));
    std::string foreign = good;
    // 21 is the length of "Tessaron Project File", so exactly the title is swapped.
    foreign.replace(foreign.find("Tessaron Project File"), 21, "Acme Project File");
    const struct
    {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"damaged", good.substr(0, good.size() - 20)},
        {"empty", ""},
        {"foreign", foreign},
        {"binary", std::string("\0\1\2\3project(", 13)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string path = Path(std::string(c.what) + ".tpf");
        ASSERT_TRUE(WriteFileBytes(path, c.bytes));
        // A diagram opened before each attempt shows that OpenProject closes documents even when
        // it then refuses the file.
        OpenSomeDiagram();
        // The snapshot covers the whole temporary folder, including the bad file, so a refused
        // file must be left byte for byte.
        const auto before = Snapshot(dir.Path());
        prompt.shown.clear();
        EXPECT_FALSE(handler.OpenProject(wxString::FromUTF8(path)));
        EXPECT_EQ(prompt.shown, std::vector<wxString>{"Cannot open project file!"});
        EXPECT_EQ(DocumentCount(), 0u) << "closed also when the open fails";
        EXPECT_EQ(Snapshot(dir.Path()), before);
        // A refused file changes neither the current project nor the history, which still holds
        // only Shop.
        EXPECT_EQ(AX_TheConfigHandler.projFile, wxString::FromUTF8(Path("Shop/Shop.tpf")));
        EXPECT_EQ(manager->GetFileHistory()->GetCount(), 1u);
    }
    prompt.shown.clear();
    // A path with no file behind it gets the same message as a bad file.
    EXPECT_FALSE(handler.OpenProject(wxString::FromUTF8(Path("missing.tpf"))));
    EXPECT_EQ(prompt.shown, std::vector<wxString>{"Cannot open project file!"});
}

// A recent project that cannot be opened, because its file is gone or is no
// project file, is told and then leaves the list; the other entries stay.
TEST_F(ProjectHandlerTest, ARecentProjectThatFailsToOpenLeavesTheHistory)
{
    NewProject("Shop");
    const wxString shop = AX_TheConfigHandler.projFile;
    wxFileHistory& history = *manager->GetFileHistory();
    const struct
    {
        const char* what;
        const char* bytes; // null: no file
    } cases[] = {
        {"gone", nullptr},
        {"damaged", "project(title = \"Tessaron Project File\","},
        {"empty", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string path = Path(std::string(c.what) + ".tpf");
        if (c.bytes)
        {
            ASSERT_TRUE(WriteFileBytes(path, c.bytes));
        }
        // Each new entry goes to the top of the history. Adding shop last leaves the failing path
        // at index 1, which is wxID_FILE2.
        manager->AddToHistory(wxString::FromUTF8(path));
        manager->AddToHistory(shop); // the failing entry is the second
        ASSERT_EQ(history.GetCount(), 2u);
        prompt.shown.clear();
        wxCommandEvent recent(wxEVT_MENU, wxID_FILE2);
        manager->ProcessEvent(recent);
        EXPECT_EQ(prompt.shown, std::vector<wxString>{"Cannot open project file!"});
        // The failing entry has to leave the history. Otherwise the next case would start with
        // three entries and fail the count check above.
        ASSERT_EQ(history.GetCount(), 1u);
        EXPECT_EQ(history.GetHistoryFile(0), shop);
        EXPECT_EQ(AX_TheConfigHandler.projFile, shop);
    }
}

// No file name is queued here, so the dialogs of both NewProject and OpenProject end cancelled.
// The only messages shown are the two diagram type questions from OpenSomeDiagram.
TEST_F(ProjectHandlerTest, CancelledDialogsChangeNothingButTheOpenDiagrams)
{
    const wxString projFile = AX_TheConfigHandler.projFile;
    OpenSomeDiagram();
    handler.NewProject();
    EXPECT_EQ(DocumentCount(), 0u);
    OpenSomeDiagram();
    // An empty path makes OpenProject ask for the file with the "Select project" dialog.
    EXPECT_FALSE(handler.OpenProject(wxString()));
    EXPECT_EQ(prompt.requests.back().title, "Select project");
    EXPECT_EQ(DocumentCount(), 0u);
    EXPECT_EQ(prompt.shown, std::vector<wxString>({"Select a diagram type", "Select a diagram type"}));
    EXPECT_EQ(AX_TheConfigHandler.projFile, projFile);
    // With no project file named, SaveProject has nothing to write to and returns false.
    AX_TheConfigHandler.projFile.clear();
    EXPECT_FALSE(handler.SaveProject()) << "no project file named";
}

} // namespace
