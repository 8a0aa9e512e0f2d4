// The diagram file: header keys, default paths, read passes, atomic saves and the lock.
#include "DiagramTestSupport.h"

#include "diagram/document/DiagramPaths.h"
#include "diagram/document/SequenceDiagram.h"

#include "model/clause/ExprDatabase.h"
#include "model/settings/ConfigHandler.h"

#include "support/LockingProcess.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// The header clause of a diagram file.
struct HeaderOf
{
    explicit HeaderOf(const std::string& path)
    {
        database.Read(wxString::FromUTF8(path));
        header = database.Item(0);
    }
    wxExprDatabase database;
    wxExpr* header = nullptr;
};

std::vector<wxString> AttributeNames(const wxExpr& clause)
{
    std::vector<wxString> names;
    for (size_t i = 1; i < clause.Number(); i++)
        names.push_back(clause.Nth(i)->Nth(1)->Text());
    return names;
}

// Restores a settings field when the test ends.
struct SettingGuard
{
    explicit SettingGuard(wxString& guarded) : field(guarded), saved(guarded) {}
    ~SettingGuard() { field = saved; }
    wxString& field;
    wxString saved;
};

class DiagramFileTest : public ::testing::Test
{
protected:
    DocumentFixture fixture;
};

// A forked process, ended (killed and reaped) by End or when the test leaves
// its scope, however it leaves.
class ForkedProcess
{
public:
    explicit ForkedProcess(pid_t pid) : m_pid(pid) {}
    ~ForkedProcess() { End(); }
    ForkedProcess(const ForkedProcess&) = delete;
    ForkedProcess& operator=(const ForkedProcess&) = delete;
    void End()
    {
        if (m_pid > 0)
        {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        m_pid = -1;
    }

private:
    pid_t m_pid;
};

// What each of two processes made of saving its document to one path, both
// let go at one moment as two programs would: 's' saved, 't' refused and
// told, 'r' refused untold. file gets what the path holds while both still
// hold what they took; then both processes end.
std::string SaveAtOnce(AX_DiagramDocument* const (&documents)[2], ScriptedPrompt& prompt, const std::string& path,
                       std::string& file)
{
    int go[2], done[2];
    if (::pipe(go) != 0 || ::pipe(done) != 0)
        return "pipe";
    std::unique_ptr<ForkedProcess> children[2];
    const auto closePipes = [&] {
        for (const int end : {go[0], go[1], done[0], done[1]})
            ::close(end);
    };
    for (int i = 0; i < 2; ++i)
    {
        const pid_t child = ::fork();
        if (child < 0)
        {
            closePipes();
            return "fork";
        }
        if (child != 0)
        {
            children[i] = std::make_unique<ForkedProcess>(child);
            continue;
        }
        char c = 0;
        (void)!::read(go[0], &c, 1);
        prompt.shown.clear();
        const bool saved = documents[i]->GetAXDiagram()->SaveFile(wxString::FromUTF8(path));
        const char outcome[2] = {static_cast<char>('0' + i), saved ? 's' : prompt.shown.empty() ? 'r' : 't'};
        (void)!::write(done[1], outcome, sizeof outcome);
        ::pause();
        ::_exit(0);
    }
    (void)!::write(go[1], "gg", 2);
    std::string outcomes(2, '?');
    char outcome[2];
    for (int got = 0; got < 2 && ::read(done[0], outcome, sizeof outcome) == 2; ++got)
        outcomes[outcome[0] - '0'] = outcome[1];
    file = ReadFileBytes(path);
    for (auto& child : children)
        child->End();
    closePipes();
    return outcomes;
}
} // namespace

TEST_F(DiagramFileTest, NewDiagramWritesEveryHeaderKeyWithItsDefault)
{
    const std::string path = fixture.dir.File("Diagram.tsc");
    AX_DiagramDocument* document = fixture.NewDocument(path);
    ASSERT_TRUE(document);
    EXPECT_TRUE(document->IsModified());
    ASSERT_TRUE(document->Save());
    EXPECT_FALSE(document->IsModified());
    HeaderOf file(path);
    ASSERT_TRUE(file.header);
    EXPECT_EQ(file.header->Functor(), "diagram");
    const std::vector<wxString> expected{"application", "version", "type",  "repository", "exportFile", "importFile",
                                         "inZoom",      "outZoom", "width", "height",     "textdocum"};
    EXPECT_EQ(AttributeNames(*file.header), expected);
    wxString text;
    long number = 0;
    EXPECT_TRUE(file.header->GetAttributeValue("application", text) && text == "Tessaron");
    EXPECT_TRUE(file.header->GetAttributeValue("version", text) && text == "2.0");
    EXPECT_TRUE(file.header->GetAttributeValue("type", text) && text == "Class Diagram");
    for (const char* key : {"repository", "exportFile", "importFile"})
        EXPECT_TRUE(file.header->GetAttributeValue(key, text) && text == "?") << key;
    EXPECT_TRUE(file.header->GetAttributeValue("inZoom", number) && number == 100);
    EXPECT_TRUE(file.header->GetAttributeValue("outZoom", number) && number == 40);
    EXPECT_TRUE(file.header->GetAttributeValue("width", number) && number == 800);
    EXPECT_TRUE(file.header->GetAttributeValue("height", number) && number == 1100);
    EXPECT_TRUE(file.header->GetAttributeValue("textdocum", text) && text.empty());
    // Saved and locked: no one else may open it now.
    EXPECT_TRUE(document->GetAXDiagram()->IsLockHeld());
    EXPECT_FALSE(AX_Diagram::CanLock(path));
}

TEST_F(DiagramFileTest, HeaderRecordSurvivesSaveAndOpen)
{
    const std::string path = fixture.dir.File("Shop.tsc");
    AX_DiagramDocument* document = fixture.NewDocument(path);
    AX_DiagramRec rec;
    document->GetAXDiagram()->GetDiagramRec(rec);
    EXPECT_EQ(rec.name, "Shop");
    rec.useDefaultRepository = rec.useDefaultExport = rec.useDefaultImport = false;
    rec.repositoryPath = "/r/shop";
    rec.exportPath = "/x/pic";
    rec.importPath = "/x/in.h";
    rec.hideDetails = true;
    rec.inZoom = 120;
    rec.outZoom = 30;
    rec.width = 1600;
    rec.height = 900;
    rec.documentation = "Orders \"and\" items";
    document->GetAXDiagram()->SetDiagramRec(rec);
    ASSERT_TRUE(document->Save());
    ASSERT_TRUE(fixture.Close(document));

    AX_DiagramDocument* reopened = fixture.OpenDocument(path);
    ASSERT_TRUE(reopened);
    AX_DiagramRec back;
    reopened->GetAXDiagram()->GetDiagramRec(back);
    EXPECT_EQ(back.repositoryPath, "/r/shop");
    EXPECT_EQ(back.exportPath, "/x/pic.emf"); // the export extension is added
    EXPECT_EQ(back.importPath, "/x/in.h");
    EXPECT_FALSE(back.useDefaultExport);
    EXPECT_TRUE(back.hideDetails);
    EXPECT_EQ(back.inZoom, 120);
    EXPECT_EQ(back.outZoom, 30);
    EXPECT_EQ(back.width, 1600);
    EXPECT_EQ(back.height, 900);
    EXPECT_EQ(back.documentation, "Orders \"and\" items");
    EXPECT_FALSE(reopened->IsModified());
}

TEST_F(DiagramFileTest, OlderVersionsForeignHeadersAndBadExtents)
{
    SettingGuard repository(AX_TheConfigHandler.repository);
    AX_TheConfigHandler.repository = "/settings/repo";
    struct Case
    {
        const char* header;
        const char* repository;
        int width;
        bool warned;
    };
    const Case cases[] = {
        // Repository paths of version 1.1 are not used.
        {"application = \"Tessaron\", version = \"1.1\", repository = \"/old/repo\", width = 900", "/settings/repo",
         900, false},
        {"application = \"Tessaron\", version = \"2.0\", repository = \"/own/repo\", width = 0", "/own/repo", 800,
         false},
        {"application = \"Other\", version = \"2.0\", width = 20000", "/settings/repo", 800, true},
    };
    for (const Case& c : cases)
    {
        const std::string path = fixture.dir.File("Old.tsc");
        ASSERT_TRUE(WriteFileBytes(path, std::string("diagram(") + c.header + ").\r\n"));
        fixture.prompt.shown.clear();
        AX_DiagramDocument* document = fixture.OpenDocument(path);
        ASSERT_TRUE(document) << c.header;
        AX_DiagramRec rec;
        document->GetAXDiagram()->GetDiagramRec(rec);
        EXPECT_EQ(rec.repositoryPath, c.repository) << c.header;
        EXPECT_EQ(rec.width, c.width) << c.header;
        // A header without "importFile" takes the default rule.
        EXPECT_TRUE(rec.useDefaultImport);
        const bool warned = !fixture.prompt.shown.empty() &&
                            fixture.prompt.shown[0] == "Diagram file corrupted or created by another program.";
        EXPECT_EQ(warned, c.warned) << c.header;
        ASSERT_TRUE(fixture.Close(document));
    }
}

TEST_F(DiagramFileTest, DefaultExportAndImportPaths)
{
    SettingGuard folder(AX_TheConfigHandler.exportDir);
    SettingGuard extension(AX_TheConfigHandler.exportExt);
    AX_TheConfigHandler.exportDir = "/out/";
    AX_TheConfigHandler.exportExt = "png";
    AX_DiagramDocument* document = fixture.NewDocument(fixture.dir.File("A.tsc"));
    AX_DiagramRec rec;
    document->GetAXDiagram()->GetDiagramRec(rec);
    EXPECT_EQ(rec.exportPath, "/out/A.png");
    EXPECT_EQ(rec.importPath, "/out/A.png");
    rec.useDefaultExport = rec.useDefaultImport = false;
    rec.exportPath = "/d/x/pic";
    rec.importPath = "/d/x/src";
    document->GetAXDiagram()->SetDiagramRec(rec);
    document->GetAXDiagram()->GetDiagramRec(rec);
    EXPECT_EQ(rec.exportPath, "/d/x/pic.png");
    EXPECT_EQ(rec.importPath, "/d/x/src");
    // Without a document the name is "Unknown".
    AX_Diagram alone(nullptr, "Class Diagram");
    alone.GetDiagramRec(rec);
    EXPECT_EQ(rec.exportPath, "/out/Unknown");
}

TEST_F(DiagramFileTest, SequenceDiagramKeepsItsFocusFlag)
{
    const std::string path = fixture.dir.File("Calls.tss");
    AX_DiagramDocument* document = fixture.NewDocument(path, true);
    auto* diagram = dynamic_cast<AX_SequenceDiagram*>(document->GetAXDiagram());
    ASSERT_TRUE(diagram);
    for (bool use : {true, false})
    {
        diagram->SetUseFocs(use);
        ASSERT_TRUE(diagram->SaveFile(path));
        HeaderOf file(path);
        long focs = 0;
        EXPECT_EQ(file.header->GetAttributeValue("usefocs", focs), use);
        diagram->SetUseFocs(!use);
        ASSERT_TRUE(diagram->LoadFile(path));
        EXPECT_EQ(diagram->GetUseFocs(), use);
    }
}

// Swimlanes ("readlast" 2) are read first, notes and anchors ("readlast" 1)
// last, so that an anchor finds a line as its end; an unknown "readlast"
// counts as absent and the clause is kept. The list keeps the file's order.
TEST_F(DiagramFileTest, ClausesAreReadInTheirPasses)
{
    const std::string path = fixture.dir.File("Order.tsc");
    const std::string text = "diagram(application = \"Tessaron\", version = \"2.0\").\r\n"
                             "line(type = \"wxLineShape\", id = 20, readlast = 1, from = 5, to = 10).\r\n"
                             "shape(type = \"wxRectangleShape\", id = 5, readlast = 1, x = 300.0, y = 40.0).\r\n"
                             "line(type = \"wxLineShape\", id = 10, from = 1, to = 2).\r\n"
                             "shape(type = \"wxRectangleShape\", id = 1, x = 50.0, y = 50.0).\r\n"
                             "shape(type = \"wxRectangleShape\", id = 2, readlast = 7, x = 200.0, y = 50.0).\r\n"
                             "shape(type = \"wxRectangleShape\", id = 3, readlast = 2, x = 100.0, y = 100.0).\r\n";
    ASSERT_TRUE(WriteFileBytes(path, text));
    AX_DiagramDocument* document = fixture.OpenDocument(path);
    ASSERT_TRUE(document);
    std::vector<long> ids;
    for (wxShape* shape : document->GetAXDiagram()->GetShapeList())
        ids.push_back(shape->GetId());
    // Read in their passes (the anchor, read last, finds the line it ends
    // on), and listed in the file's order, so that a save keeps that order.
    EXPECT_EQ(ids, (std::vector<long>{20, 5, 10, 1, 2, 3}));
    auto* anchor = dynamic_cast<wxLineShape*>(document->GetAXDiagram()->FindShape(20));
    ASSERT_TRUE(anchor);
    EXPECT_EQ(anchor->GetFrom(), document->GetAXDiagram()->FindShape(5));
    EXPECT_EQ(anchor->GetTo(), document->GetAXDiagram()->FindShape(10));
}

TEST_F(DiagramFileTest, FailedSaveLeavesTheOldBytes)
{
    const std::string folder = fixture.dir.File("ro");
    std::filesystem::create_directory(folder);
    const std::string path = folder + "/Keep.tsc";
    AX_DiagramDocument* document = fixture.NewDocument(path);
    AddBox(*document, 50, 50);
    ASSERT_TRUE(document->Save());
    const std::string before = ReadFileBytes(path);
    AddBox(*document, 150, 50);
    ASSERT_TRUE(document->IsModified());

    // A read-only folder: no temporary file can be made (root ignores modes).
    if (::geteuid() != 0)
    {
        ::chmod(folder.c_str(), 0555);
        fixture.prompt.shown.clear();
        EXPECT_FALSE(document->Save());
        ::chmod(folder.c_str(), 0755);
        EXPECT_EQ(ReadFileBytes(path), before);
        EXPECT_TRUE(document->IsModified());
        ASSERT_FALSE(fixture.prompt.shown.empty());
        EXPECT_EQ(fixture.prompt.shown.back(), "Cannot save file.\n" + wxString::FromUTF8(path) + "\n" +
                                                   wxString::FromUTF8(std::strerror(EACCES)) + ".");
    }
    // A file-size limit below the new file: the write fails part way.
    struct rlimit old
    {};
    ::getrlimit(RLIMIT_FSIZE, &old);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = before.size();
    ::setrlimit(RLIMIT_FSIZE, &small);
    const bool saved = document->Save();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadFileBytes(path), before);
    EXPECT_EQ(document->GetFilename(), wxString::FromUTF8(path));
    // The diagram keeps its lock on the old file.
    EXPECT_FALSE(AX_Diagram::CanLock(path));
}

// A process killed at any moment of a save leaves the old file or the new
// one, whole.
TEST_F(DiagramFileTest, KilledSaveLeavesOneWholeFile)
{
    const std::string path = fixture.dir.File("Big.tsc");
    AX_DiagramDocument* document = fixture.NewDocument(path);
    for (int i = 0; i < 400; ++i)
        AddBox(*document, 50 + (i % 20) * 80, 50 + (i / 20) * 60);
    ASSERT_TRUE(document->Save());
    const std::string oldBytes = ReadFileBytes(path);
    AddBox(*document, 10, 10);
    const std::string newBytes = SavedBytes(*document, fixture.dir.File("new.tsc"));
    ASSERT_TRUE(document->GetAXDiagram()->SaveFile(wxString::FromUTF8(path)));
    ASSERT_EQ(ReadFileBytes(path), newBytes);
    document->GetAXDiagram()->ReleaseLock();
    for (int attempt = 0; attempt < 6; ++attempt)
    {
        const pid_t child = ::fork();
        if (child == 0)
        {
            // Alternates between the two versions until killed.
            AX_Diagram& diagram = *document->GetAXDiagram();
            for (;;)
            {
                WriteFileBytes(path + ".old", oldBytes);
                std::filesystem::rename(path + ".old", path);
                diagram.SaveFile(wxString::FromUTF8(path));
            }
        }
        ::usleep(2000 + attempt * 3000);
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        const std::string bytes = ReadFileBytes(path);
        EXPECT_TRUE(bytes == oldBytes || bytes == newBytes) << "attempt " << attempt << ": " << bytes.size();
    }
}

TEST_F(DiagramFileTest, TwoProcessesCannotHoldOneDiagram)
{
    const std::string path = fixture.dir.File("Shared.tsc");
    AX_DiagramDocument* first = fixture.NewDocument(path);
    ASSERT_TRUE(first->Save());
    ASSERT_TRUE(fixture.Close(first));
    {
        // Another Tessaron holds the file's lock (on the lock file beside it).
        const std::string lockFile = std::string(AX_ReplacedFileLock::LockFileOf(wxString::FromUTF8(path)).utf8_str());
        ASSERT_TRUE(WriteFileBytes(lockFile, ""));
        LockingProcess other(lockFile, LOCK_EX | LOCK_NB);
        fixture.prompt.shown.clear();
        EXPECT_FALSE(fixture.OpenDocument(path));
        // The user was asked to try again, and then told.
        ASSERT_FALSE(fixture.prompt.shown.empty());
        EXPECT_EQ(fixture.prompt.shown.back(),
                  "Cannot open file.\n" + wxString::FromUTF8(path) + "\nThe file is locked by another program.");
    }
    AX_DiagramDocument* opened = fixture.OpenDocument(path);
    ASSERT_TRUE(opened);
    // Now this process holds it: another opener is refused.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(AX_Diagram::CanLock(path) ? 1 : 0);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Saves replace the file, and the lock stays with what a save does not
// replace: another Tessaron that holds a diagram it has saved twice keeps
// every other save to the path out, before anything is written.
TEST_F(DiagramFileTest, SaveToADiagramHeldElsewhereWritesNothing)
{
    const std::string path = fixture.dir.File("Shared.tsc");
    AX_DiagramDocument* document = fixture.NewDocument(path);
    AddBox(*document, 50, 50);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    if (pid == 0)
    {
        AX_Diagram& diagram = *document->GetAXDiagram();
        const bool held = diagram.SaveFile(wxString::FromUTF8(path)) && diagram.SaveFile(wxString::FromUTF8(path));
        const char c = held ? 'y' : 'n';
        (void)!::write(ready[1], &c, 1);
        ::pause();
        ::_exit(0);
    }
    ForkedProcess child(pid);
    char c = 'n';
    EXPECT_EQ(::read(ready[0], &c, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    ASSERT_EQ(c, 'y');
    const std::string theirs = ReadFileBytes(path);
    AddBox(*document, 150, 50);
    fixture.prompt.shown.clear();
    EXPECT_FALSE(document->GetAXDiagram()->SaveFile(wxString::FromUTF8(path)));
    EXPECT_FALSE(document->GetAXDiagram()->IsLockHeld());
    EXPECT_EQ(ReadFileBytes(path), theirs);
    ASSERT_FALSE(fixture.prompt.shown.empty());
    EXPECT_TRUE(fixture.prompt.shown.front().StartsWith("Diagram locked or unaccessible."))
        << fixture.prompt.shown.front();
    child.End();
    // Once the other has gone, the save goes through.
    EXPECT_TRUE(document->GetAXDiagram()->SaveFile(wxString::FromUTF8(path)));
    EXPECT_NE(ReadFileBytes(path), theirs);
}

// Two programs saving new diagrams to one path at the same moment: one save
// goes through and the file is its diagram; the other is refused before it
// writes, and told. Never do both report success.
TEST_F(DiagramFileTest, OfTwoProgramsSavingOnePathAtOnceOneWins)
{
    AX_DiagramDocument* const documents[2] = {fixture.NewDocument(fixture.dir.File("A.tsc")),
                                              fixture.NewDocument(fixture.dir.File("B.tsc"))};
    AddBox(*documents[0], 50, 50);
    AddBox(*documents[1], 150, 90);
    std::string expected[2];
    for (int i = 0; i < 2; ++i)
    {
        expected[i] = SavedBytes(*documents[i], fixture.dir.File("own" + std::to_string(i) + ".tsc"));
        ASSERT_TRUE(documents[i]->GetAXDiagram()->ReleaseLock());
    }
    ASSERT_NE(expected[0], expected[1]);
    for (int round = 0; round < 20; ++round)
    {
        const std::string path = fixture.dir.File("Shared" + std::to_string(round) + ".tsc");
        std::string file;
        const std::string outcomes = SaveAtOnce(documents, fixture.prompt, path, file);
        ASSERT_TRUE(outcomes == "st" || outcomes == "ts") << "round " << round << ": " << outcomes;
        EXPECT_EQ(file, expected[outcomes == "st" ? 0 : 1]) << "round " << round;
    }
}

TEST(DiagramArrangeTest, FiveBoxesMakeTwoRows)
{
    AX_Diagram diagram(nullptr, "Class Diagram");
    std::vector<std::unique_ptr<wxShape>> boxes;
    oglShapeList list;
    for (int i = 0; i < 5; ++i)
    {
        boxes.emplace_back(NewBox(0, 0, 100, 50));
        list.push_back(boxes.back().get());
    }
    diagram.ArrangeShapes(list);
    const std::vector<std::pair<double, double>> expected{{80, 55}, {210, 55}, {340, 55}, {470, 55}, {80, 165}};
    for (size_t i = 0; i < list.size(); ++i)
    {
        EXPECT_DOUBLE_EQ(list[i]->GetX(), expected[i].first) << i;
        EXPECT_DOUBLE_EQ(list[i]->GetY(), expected[i].second) << i;
    }
}

TEST_F(DiagramFileTest, UnreadableFileLeavesTheDiagramAndItsLock)
{
    const std::string path = fixture.dir.File("Good.tsc");
    AX_DiagramDocument* document = fixture.NewDocument(path);
    AddBox(*document, 50, 50);
    ASSERT_TRUE(document->Save());
    const std::string broken = fixture.dir.File("Broken.tsc");
    ASSERT_TRUE(WriteFileBytes(broken, "diagram(application = \"Tessaron\"\r\nshape(type = ).\r\n"));
    EXPECT_FALSE(document->GetAXDiagram()->LoadFile(wxString::FromUTF8(broken)));
    EXPECT_EQ(document->GetAXDiagram()->GetCount(), 1);
    EXPECT_FALSE(AX_Diagram::CanLock(path));
    EXPECT_TRUE(AX_Diagram::CanLock(broken));
}

// A damaged file is not opened, and the box names the file and where reading
// stopped, so that the user can mend it by hand; the file stays as it was.
TEST_F(DiagramFileTest, DamagedFileTellsWhereReadingStopped)
{
    std::string good = "diagram(application = \"Tessaron\", version = \"2.0\").\r\n";
    for (int id = 1; id <= 15; ++id)
        good += "shape(type = \"wxRectangleShape\", id = " + std::to_string(id) + ", x = 50.0, y = 50.0).\r\n";
    std::string badValue = good;
    const size_t third = badValue.find("id = 2, x = 50.0");
    badValue.replace(third, 16, "id = 2, x = ((,");
    std::string random;
    uint32_t seed = 12345;
    for (int i = 0; i < 3000; ++i)
    {
        seed = seed * 1103515245u + 12345u;
        random += static_cast<char>(seed >> 16);
    }
    const struct
    {
        const char* name;
        std::string bytes;
        const char* reason; // empty: any place
    } cases[] = {
        {"bad value in the 3rd of 16 clauses", badValue, "Reading stopped at line 3 (clause 3)."},
        {"cut in the middle of the last clause", good.substr(0, good.size() - 20),
         "Reading stopped at line 16 (clause 16)."},
        {"3000 random bytes", random, ""},
    };
    for (const auto& damaged : cases)
    {
        SCOPED_TRACE(damaged.name);
        const std::string path = fixture.dir.File("Damaged.tsc");
        ASSERT_TRUE(WriteFileBytes(path, damaged.bytes));
        fixture.prompt.shown.clear();
        EXPECT_FALSE(fixture.OpenDocument(path));
        ASSERT_FALSE(fixture.prompt.shown.empty());
        const wxString head = "Cannot open file.\n" + wxString::FromUTF8(path) + "\nReading stopped at line ";
        EXPECT_TRUE(fixture.prompt.shown.back().StartsWith(head)) << fixture.prompt.shown.back();
        if (*damaged.reason)
        {
            EXPECT_EQ(fixture.prompt.shown.back(), head.BeforeLast('\n') + "\n" + damaged.reason);
        }
        EXPECT_EQ(ReadFileBytes(path), damaged.bytes);
    }
}

// Only a lock that another program holds is worth waiting for: a missing
// folder or a path through a file fails at once, with the path and the
// system's reason, and never as a lock question.
TEST_F(DiagramFileTest, PermanentErrorsFailAtOnceWithTheReason)
{
    ASSERT_TRUE(WriteFileBytes(fixture.dir.File("plain"), "x"));
    const struct
    {
        const char* name;
        std::string path;
        int error;
    } cases[] = {
        {"missing folder", fixture.dir.File("gone/Order.tsc"), ENOENT},
        {"folder is a file", fixture.dir.File("plain/Order.tsc"), ENOTDIR},
    };
    for (const auto& failing : cases)
    {
        SCOPED_TRACE(failing.name);
        const wxString expectedReason = wxString::FromUTF8(std::strerror(failing.error)) + ".";
        fixture.prompt.shown.clear();
        AX_DiagramDocument* document = fixture.NewDocument(failing.path);
        ASSERT_TRUE(document);
        EXPECT_FALSE(document->Save());
        ASSERT_EQ(fixture.prompt.shown.size(), 1u);
        EXPECT_EQ(fixture.prompt.shown[0].ToStdString(),
                  ("Cannot save file.\n" + wxString::FromUTF8(failing.path) + "\n" + expectedReason).ToStdString());
        document->Modify(false);
        ASSERT_TRUE(fixture.Close(document));
        fixture.prompt.shown.clear();
        EXPECT_FALSE(fixture.OpenDocument(failing.path));
        ASSERT_EQ(fixture.prompt.shown.size(), 1u);
        EXPECT_EQ(fixture.prompt.shown[0],
                  "Cannot open file.\n" + wxString::FromUTF8(failing.path) + "\n" + expectedReason);
    }
}
