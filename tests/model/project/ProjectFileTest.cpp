// The project file: its exact bytes, reading it back, and the files it refuses.
#include "model/project/Project.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <wx/filefn.h>

#include <sys/stat.h>
#include <unistd.h>

namespace
{

// The file as the clause writer lays it out, built by hand.
std::string HandBuiltFile(const std::string& name, const std::string& dir, const std::string& repository)
{
    // The writer's layout is fixed byte for byte here: each line ends in CRLF, the one clause
    // closes with ")." and an empty CRLF line follows it. The dir argument fills both projectDir
    // and sourceDir, so a case where the two differ needs its own text.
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
           repository +
           "\").\r\n"
           "\r\n";
}

// The repository lies in a folder named after the project inside dir. For example, "/m/Shop" gives
// "/m/Shop/Shop", the same third argument the first test passes to HandBuiltFile.
AX_Project Shop(const std::string& dir)
{
    AX_Project project;
    project.name = "Shop";
    project.projectDir = dir;
    project.sourceDir = dir;
    project.repository = dir + "/Shop";
    return project;
}

TEST(ProjectFile, WritesTheOneClauseByteForByteAndReadsItBack)
{
    TempDir dir;
    const std::string path = dir.File("Shop.tpf");
    ASSERT_TRUE(Shop("/m/Shop").Write(path));
    // Comparing whole files catches any change of quoting, spacing or line ends, which a
    // write-then-read round trip alone would let pass.
    EXPECT_EQ(ReadFileBytes(path), HandBuiltFile("Shop", "/m/Shop", "/m/Shop/Shop"));

    AX_Project read;
    ASSERT_TRUE(read.Read(path));
    EXPECT_EQ(read.name, "Shop");
    EXPECT_EQ(read.projectDir, "/m/Shop");
    EXPECT_EQ(read.sourceDir, "/m/Shop");
    EXPECT_EQ(read.repository, "/m/Shop/Shop");
}

TEST(ProjectFile, AnEmptyRepositoryIsWrittenAsQuestionMarkAndReadAsItStands)
{
    TempDir dir;
    AX_Project project = Shop("/m/Shop");
    // An empty repository is written as "?", and Read hands that "?" back as it stands rather than
    // turning it into an empty string again.
    project.repository.clear();
    ASSERT_TRUE(project.Write(dir.File("p.tpf")));
    EXPECT_EQ(ReadFileBytes(dir.File("p.tpf")), HandBuiltFile("Shop", "/m/Shop", "?"));
    AX_Project read;
    ASSERT_TRUE(read.Read(dir.File("p.tpf")));
    EXPECT_EQ(read.repository, "?");
}

TEST(ProjectFile, ReadsTheOlderTitleAndWindowsSeparators)
{
    TempDir dir;
    // Each separator is four backslashes in the C++ source and two in the file, so the file holds
    // an escaped backslash. Read must turn every separator into "/".
    std::string text = HandBuiltFile("Shop", "C:\\\\M\\\\Shop", "C:\\\\M\\\\Shop\\\\Shop");
    // 21 is the length of "Tessaron Project File", so the whole title is swapped for the older
    // one.
    text.replace(text.find("Tessaron Project File"), 21, "Tessaron 1.0 Project File");
    ASSERT_TRUE(WriteFileBytes(dir.File("old.tpf"), text));
    AX_Project read;
    ASSERT_TRUE(read.Read(dir.File("old.tpf")));
    EXPECT_EQ(read.projectDir, "C:/M/Shop");
    EXPECT_EQ(read.repository, "C:/M/Shop/Shop");
}

TEST(ProjectFile, RefusesFilesThatAreNoProjectAndLeavesThemAlone)
{
    const std::string good = HandBuiltFile("Shop", "/m/Shop", "/m/Shop/Shop");
    std::string foreignTitle = good;
    foreignTitle.replace(foreignTitle.find("Tessaron Project File"), 21, "Other Project File");
    std::string emptyName = good;
    // The first "\"Shop\"" in the text is the name value, because the folder values carry a
    // leading "/m/". Replacing its six characters with two leaves an empty name.
    emptyName.replace(emptyName.find("\"Shop\""), 6, "\"\"");
    const struct
    {
        const char* what;
        std::string bytes;
        bool recordChanged; // the four texts are taken although one is empty
    } cases[] = {
        {"empty file", "", false},
        {"truncated inside the clause", good.substr(0, good.size() / 2), false},
        {"foreign title", foreignTitle, false},
        {"no project clause", "diagram(title = \"Tessaron Project File\").\r\n\r\n", false},
        {"not a clause file", std::string("\x89PNG\r\n\x1a\n\0\0", 10), false},
        {"empty name", emptyName, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string path = dir.File("x.tpf");
        ASSERT_TRUE(WriteFileBytes(path, c.bytes));
        // Starting from "/before" tells a field that Read left alone from one that it overwrote
        // before refusing the file.
        AX_Project read = Shop("/before");
        EXPECT_FALSE(read.Read(path));
        // Only the empty-name case overwrites fields before failing. Every other refusal happens
        // before projectDir is touched.
        EXPECT_EQ(read.projectDir, c.recordChanged ? "/m/Shop" : "/before");
        // A refused file is neither rewritten nor removed.
        EXPECT_EQ(ReadFileBytes(path), c.bytes);
    }
    AX_Project missing;
    EXPECT_FALSE(missing.Read("/nonexistent/x.tpf"));
}

TEST(ProjectFile, AFailedWriteKeepsTheOldFile)
{
    TempDir dir;
    const std::string path = dir.File("Shop.tpf");
    ASSERT_TRUE(Shop("/a").Write(path));
    const std::string before = ReadFileBytes(path);
    // 0500 leaves the folder readable but not writable for its owner, while the file from the
    // first write keeps its own mode.
    ASSERT_EQ(chmod(dir.Path().c_str(), 0500), 0);
    const bool written = Shop("/b").Write(path);
    // Write permission comes back before the checks, so TempDir can delete its folder whatever
    // they find.
    chmod(dir.Path().c_str(), 0700);
    // Root passes permission checks, so the write may succeed there. The old bytes are compared
    // only when the write did fail.
    if (geteuid() != 0)
    {
        EXPECT_FALSE(written);
    }
    if (!written)
    {
        EXPECT_EQ(ReadFileBytes(path), before);
    }
    // An empty path is refused.
    EXPECT_FALSE(AX_Project().Write(""));
}

TEST(ProjectLayout, PlacesEveryPartInTheProjectFolderAndRefusesAnExistingOne)
{
    TempDir dir;
    // From "dir/Shop.tpf" the layout takes the file's stem as a new folder beside it. It places
    // the repository and the project file inside that folder, each named by the stem again.
    const AX_ProjectLayout layout(dir.File("Shop.tpf"));
    EXPECT_EQ(layout.projectDir, dir.File("Shop"));
    EXPECT_EQ(layout.repository, dir.File("Shop/Shop"));
    EXPECT_EQ(layout.projectFile, dir.File("Shop/Shop.tpf"));
    // CreateFolders makes projectDir with the three view folders in it.
    ASSERT_TRUE(layout.CreateFolders());
    for (const char* folder : {"UseCaseView", "DesignView", "ImplView"})
    {
        struct stat info
        {};
        EXPECT_EQ(stat((layout.projectDir + "/" + folder).utf8_str(), &info), 0) << folder;
        EXPECT_TRUE(S_ISDIR(info.st_mode)) << folder;
    }
    // A second call fails because projectDir now exists.
    EXPECT_FALSE(layout.CreateFolders());

    // A bare name lies in the working folder.
    EXPECT_EQ(AX_ProjectLayout("Shop.tpf").projectDir, wxGetCwd() + "/Shop");
}

} // namespace
