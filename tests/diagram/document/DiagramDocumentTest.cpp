// Diagram documents: new, save, save as, open, close with the save prompt, and renames.
#include "DiagramTestSupport.h"

#include "diagram/document/DiagramPaths.h"
#include "model/settings/ConfigHandler.h"

#include <gtest/gtest.h>

#include <wx/cmdproc.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
class DiagramDocumentTest : public ::testing::Test
{
protected:
    DocumentFixture fixture;
};

// Test paths come as UTF-8 std::string, while the documents report wxString names; converting here
// lets EXPECT_EQ compare them directly.
wxString Path(const std::string& path)
{
    return wxString::FromUTF8(path);
}
} // namespace

TEST_F(DiagramDocumentTest, NewDocumentIsModifiedAndKeepsAHundredCommands)
{
    // A new document counts as modified before any edit; kind code 2 goes with the ".tsc" name,
    // and the command processor keeps at most 100 undo steps.
    AX_DiagramDocument* document = fixture.NewDocument(fixture.dir.File("Diagram.tsc"));
    ASSERT_TRUE(document);
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(document->GetKindCode(), 2);
    EXPECT_EQ(document->GetCommandProcessor()->GetMaxCommands(), 100);
    EXPECT_EQ(document->GetDiagram(), document->GetAXDiagram());
    // Saving an unchanged document still writes it.
    ASSERT_TRUE(document->Save());
    // The file is deleted after the first save and OnSaveDocument is called on the now unmodified
    // document; the file can only reappear through that call, so the write does not hinge on
    // IsModified.
    std::filesystem::remove(fixture.dir.File("Diagram.tsc"));
    EXPECT_TRUE(document->OnSaveDocument(document->GetFilename()));
    EXPECT_TRUE(std::filesystem::exists(fixture.dir.File("Diagram.tsc")));
}

TEST_F(DiagramDocumentTest, SaveAsAppendsTheExtensionAndAsksBeforeReplacing)
{
    AX_DiagramDocument* document = fixture.NewDocument(fixture.dir.File("Diagram.tsc"));
    ASSERT_TRUE(document->Save());
    // SaveAs takes the next queued name; "Orders" comes back without an extension and the document
    // ends up as "Orders.tsc", with "tsc" recorded as the extension the one dialog request asked
    // for.
    fixture.prompt.fileNames.push_back(Path(fixture.dir.File("Orders")));
    ASSERT_TRUE(document->SaveAs());
    EXPECT_EQ(document->GetFilename(), Path(fixture.dir.File("Orders.tsc")));
    EXPECT_EQ(document->GetTitle(), "Orders.tsc");
    EXPECT_TRUE(std::filesystem::exists(fixture.dir.File("Orders.tsc")));
    ASSERT_EQ(fixture.prompt.requests.size(), 1u);
    EXPECT_EQ(fixture.prompt.requests[0].extension, "tsc");
    // The lock moved with the document: the old file is free again.
    EXPECT_TRUE(AX_Diagram::CanLock(fixture.dir.File("Diagram.tsc")));

    // "Diagram" + ".tsc" exists: the dialog never saw that name, so ask; No keeps everything.
    ASSERT_TRUE(WriteFileBytes(fixture.dir.File("Other.tsc"), "keep"));
    // The dialog returns "Other" and the extension is added after it, so the existing Other.tsc
    // needs a yes/no answer; false makes SaveAs fail, leaving that file's bytes and the document's
    // name as they were.
    fixture.prompt.fileNames.push_back(Path(fixture.dir.File("Other")));
    fixture.prompt.yesNo.push_back(false);
    EXPECT_FALSE(document->SaveAs());
    EXPECT_EQ(ReadFileBytes(fixture.dir.File("Other.tsc")), "keep");
    EXPECT_EQ(document->GetFilename(), Path(fixture.dir.File("Orders.tsc")));
    // Cancelled dialog.
    EXPECT_FALSE(document->SaveAs());
}

TEST_F(DiagramDocumentTest, SaveAsRefusesAFileOpenElsewhere)
{
    // A second document saves and holds Other.tsc first; its bytes are kept to prove that each
    // refused SaveAs below writes nothing there.
    AX_DiagramDocument* other = fixture.NewDocument(fixture.dir.File("Other.tsc"));
    ASSERT_TRUE(other->Save());
    const std::string otherBytes = ReadFileBytes(fixture.dir.File("Other.tsc"));
    AX_DiagramDocument* document = fixture.NewDocument(fixture.dir.File("Mine.tsc"));
    ASSERT_TRUE(document->Save());
    const wxString title = document->GetTitle();
    // The same file through a second spelling.
    std::filesystem::create_directory_symlink(fixture.dir.Path(), fixture.dir.File("link"));
    // The plain path and the symlinked one with a ".." step both reach Other.tsc; each must be
    // refused with the file name, the title and the other file's bytes unchanged.
    for (const std::string& target : {fixture.dir.File("Other.tsc"), fixture.dir.File("link/../link/Other.tsc")})
    {
        fixture.prompt.fileNames.push_back(Path(target));
        EXPECT_FALSE(document->SaveAs()) << target;
        EXPECT_EQ(document->GetFilename(), Path(fixture.dir.File("Mine.tsc")));
        EXPECT_EQ(document->GetTitle(), title);
        EXPECT_EQ(ReadFileBytes(fixture.dir.File("Other.tsc")), otherBytes);
    }
}

TEST_F(DiagramDocumentTest, FailedSaveAsKeepsTheOldNameAndTitle)
{
    AX_DiagramDocument* document = fixture.NewDocument(fixture.dir.File("Mine.tsc"));
    ASSERT_TRUE(document->Save());
    // The title is set apart from the file's own name, so the check after the failure shows the
    // title was left alone, not rebuilt.
    document->SetTitle("Mine");
    // A folder that does not exist: no temporary file can be made there.
    fixture.prompt.fileNames.push_back(Path(fixture.dir.File("missing/New.tsc")));
    // Clearing the record makes back() the message from this SaveAs alone; only its start, the
    // fixed text and the target path, is compared.
    fixture.prompt.shown.clear();
    EXPECT_FALSE(document->SaveAs());
    EXPECT_EQ(document->GetFilename(), Path(fixture.dir.File("Mine.tsc")));
    EXPECT_EQ(document->GetTitle(), "Mine");
    ASSERT_FALSE(fixture.prompt.shown.empty());
    EXPECT_TRUE(
        fixture.prompt.shown.back().StartsWith("Cannot save file.\n" + Path(fixture.dir.File("missing/New.tsc"))))
        << fixture.prompt.shown.back();
    // Still locked: the old file stays the document's.
    EXPECT_FALSE(AX_Diagram::CanLock(fixture.dir.File("Mine.tsc")));
}

TEST_F(DiagramDocumentTest, ClosePromptYesNoAndCancel)
{
    const std::string path = fixture.dir.File("Close.tsc");
    AX_DiagramDocument* document = fixture.NewDocument(path);
    ASSERT_TRUE(document->Save());
    const std::string saved = ReadFileBytes(path);
    // The box after the save makes the document modified, so closing it asks the save question.
    AddBox(*document, 40, 40);

    // Cancel makes Close return false and keeps the document open and modified; the question names
    // the file by its title.
    fixture.prompt.saveAnswers.push_back(AX_SaveAnswer::Cancel);
    EXPECT_FALSE(fixture.Close(document));
    EXPECT_TRUE(document->IsModified());
    ASSERT_FALSE(fixture.prompt.shown.empty());
    EXPECT_EQ(fixture.prompt.shown.back(), "Do you want to save changes to diagram Close.tsc?");

    // No closes without writing: the bytes match the earlier save and the lock is given up, so
    // CanLock succeeds.
    fixture.prompt.saveAnswers.push_back(AX_SaveAnswer::No);
    EXPECT_TRUE(fixture.Close(document));
    EXPECT_EQ(ReadFileBytes(path), saved);
    EXPECT_TRUE(AX_Diagram::CanLock(path));

    // Reopened, the file has no shapes, so the No discarded the box; this time Yes saves before
    // closing, and the next open finds one shape.
    document = fixture.OpenDocument(path);
    ASSERT_TRUE(document);
    EXPECT_EQ(document->GetAXDiagram()->GetCount(), 0);
    AddBox(*document, 40, 40);
    fixture.prompt.saveAnswers.push_back(AX_SaveAnswer::Yes);
    EXPECT_TRUE(fixture.Close(document));
    document = fixture.OpenDocument(path);
    ASSERT_TRUE(document);
    EXPECT_EQ(document->GetAXDiagram()->GetCount(), 1);
}

// At exit two packages each hold a changed "Diagram.tsc": each question
// names its package; a file outside the project keeps its plain name.
TEST_F(DiagramDocumentTest, ExitQuestionsNameThePackage)
{
    const wxString previousProject = AX_TheConfigHandler.projDir;
    // With the project folder set to the temp folder, each question names the document by its
    // package folder and file.
    AX_TheConfigHandler.projDir = Path(fixture.dir.Path());
    for (const char* package : {"DesignView", "UseCaseView"})
    {
        std::filesystem::create_directory(fixture.dir.File(package));
        AX_DiagramDocument* document = fixture.NewDocument(fixture.dir.File(std::string(package) + "/Diagram.tsc"));
        ASSERT_TRUE(document && document->Save());
        AddBox(*document, 40, 40);
    }
    // One No per changed document; the questions are sorted before comparing, since the test fixes
    // no closing order.
    fixture.prompt.saveAnswers = {AX_SaveAnswer::No, AX_SaveAnswer::No};
    fixture.prompt.shown.clear();
    EXPECT_TRUE(fixture.manager->CloseDocuments(false));
    AX_TheConfigHandler.projDir = previousProject;
    std::vector<std::string> asked;
    for (const wxString& question : fixture.prompt.shown)
        asked.push_back(question.utf8_string());
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (std::vector<std::string>{"Do you want to save changes to diagram DesignView/Diagram.tsc?",
                                               "Do you want to save changes to diagram UseCaseView/Diagram.tsc?"}));
}

TEST_F(DiagramDocumentTest, OneFileIsNeverOpenTwice)
{
    const std::string path = fixture.dir.File("Once.tsc");
    AX_DiagramDocument* document = fixture.NewDocument(path);
    ASSERT_TRUE(document->Save());
    std::filesystem::create_directory_symlink(fixture.dir.Path(), fixture.dir.File("alias"));
    fixture.prompt.shown.clear();
    wxDocument* second = fixture.OpenDocument(fixture.dir.File("alias/Once.tsc"));
    // Opening through the alias may yield nothing or the same document, but never a second one;
    // the manager keeps one document.
    EXPECT_TRUE(second == nullptr || second == document);
    EXPECT_EQ(fixture.manager->GetDocumentsVector().size(), 1u);
    // A path with an alias and a "./" step still finds the document opened under its plain path.
    EXPECT_EQ(AX_FindDocumentByPath(*fixture.manager, Path(fixture.dir.File("alias/./Once.tsc"))), document);
}

TEST_F(DiagramDocumentTest, RenamesNeverReplaceAFile)
{
    const std::string path = fixture.dir.File("Order.Processing.tsc");
    AX_DiagramDocument* document = fixture.NewDocument(path);
    AddBox(*document, 40, 40);
    ASSERT_TRUE(document->Save());
    // The name keeps its inner dot, and OK without a change renames nothing.
    AX_DiagramRec rec;
    document->GetAXDiagram()->GetDiagramRec(rec);
    // Only the final ".tsc" is removed from the file name, so the inner dot stays in the diagram's
    // name.
    EXPECT_EQ(rec.name, "Order.Processing");
    document->GetAXDiagram()->SetDiagramRec(rec);
    // Setting back an unchanged record leaves the file name as it was.
    EXPECT_EQ(document->GetFilename(), Path(path));

    ASSERT_TRUE(WriteFileBytes(fixture.dir.File("Taken.tsc"), "other"));
    // Renaming onto the existing Taken.tsc returns false, leaves its bytes, and keeps the lock on
    // the old path.
    EXPECT_FALSE(document->RenameFile(Path(fixture.dir.File("Taken.tsc"))));
    EXPECT_EQ(ReadFileBytes(fixture.dir.File("Taken.tsc")), "other");
    EXPECT_FALSE(AX_Diagram::CanLock(path));
    // Through the properties: refused with a box, the name stays.
    rec.name = "Taken";
    fixture.prompt.shown.clear();
    // Through the record the same clash keeps the old name and shows "Renaming diagram failed.".
    document->GetAXDiagram()->SetDiagramRec(rec);
    EXPECT_EQ(document->GetAXDiagram()->GetName(), "Order.Processing");
    ASSERT_FALSE(fixture.prompt.shown.empty());
    EXPECT_EQ(fixture.prompt.shown.back(), "Renaming diagram failed.");

    rec.name = "Orders";
    // A free name renames the file on disk: the document takes the new path, the old file is gone,
    // and the new file is locked.
    document->GetAXDiagram()->SetDiagramRec(rec);
    EXPECT_EQ(document->GetFilename(), Path(fixture.dir.File("Orders.tsc")));
    EXPECT_FALSE(std::filesystem::exists(path));
    // The lock went with the file.
    EXPECT_FALSE(AX_Diagram::CanLock(fixture.dir.File("Orders.tsc")));
}

TEST_F(DiagramDocumentTest, OpeningForgetsTheUndoHistory)
{
    const std::string path = fixture.dir.File("History.tsc");
    AX_DiagramDocument* document = fixture.NewDocument(path);
    AddBox(*document, 40, 40);
    ASSERT_TRUE(document->Save());
    AddBox(*document, 140, 40);
    // A No is queued for the save question about the unsaved second box; the reload then holds
    // only the saved box and no undo history.
    fixture.prompt.saveAnswers.push_back(AX_SaveAnswer::No);
    ASSERT_TRUE(document->OnOpenDocument(Path(path)));
    EXPECT_FALSE(document->GetCommandProcessor()->CanUndo());
    EXPECT_EQ(document->GetAXDiagram()->GetCount(), 1);
}
