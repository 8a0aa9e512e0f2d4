// The document manager: new diagram names, opening, renaming, closing, saving, export all, refresh and the history.
#include "manager/ManagerFixture.h"

#include "diagram/project/PTreeData.h"

#include "shapes/StatusLine.h"

#include "model/repository/ElementRepository.h"
#include "model/settings/ConfigHandler.h"

#include <gtest/gtest.h>

#include <wx/filehistory.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <tuple>
#include <utility>

namespace fs = std::filesystem;

namespace
{

// True when any message the prompt has shown contains the text anywhere, so a test can match a
// fragment of a longer message that also carries a path or a reason.
bool Shown(const ScriptedPrompt& prompt, const wxString& text)
{
    for (const wxString& message : prompt.shown)
    {
        if (message.Contains(text))
            return true;
    }
    return false;
}

// Each test gets a fresh temporary folder, tree, prompt and manager from ManagerFixture, and the
// settings it changes are restored when the fixture is destroyed.
class DocManagerTest : public ::testing::Test, public ManagerFixture
{
protected:
    // A package folder under the root, with an item in the tree.
    wxTreeItemId Package(const std::string& name)
    {
        // The folder must exist on disk, or saving a new diagram into this package fails as in the
        // "Gone" test; the item's image is 1 and its path is the folder.
        fs::create_directories(Path(name));
        return tree.Add(root, wxString::FromUTF8(name), 1, wxString::FromUTF8(Path(name)));
    }
    // A new class diagram in the package selected now.
    AX_DiagramDocument* NewClassDiagram()
    {
        // Index 0 of the kind list is "Class Diagram", the fixture's first template; an empty
        // queue would answer -1 and cancel.
        prompt.choices.push_back(0);
        return manager->NewDiagram();
    }
    // Two class diagrams of the same name, "Diagram", in packages "a" and "b".
    std::pair<AX_DiagramDocument*, AX_DiagramDocument*> DiagramsOfOneNameInTwoPackages()
    {
        // Each package is empty, so both diagrams get the base name "Diagram" and differ only in
        // their folder.
        tree.selected = Package("a");
        AX_DiagramDocument* first = NewClassDiagram();
        tree.selected = Package("b");
        return {first, NewClassDiagram()};
    }
    // An export that writes the diagram's own path as the picture.
    static bool WriteDiagramPath(AX_Diagram& diagram, const wxString& path)
    {
        // The exported "picture" holds the exporting diagram's own file path, so reading it back
        // tells which diagram wrote it.
        return WriteFileBytes(path.utf8_string(), diagram.GetDocument()->GetFilename().utf8_string());
    }
};

TEST_F(DocManagerTest, NewDiagramTakesTheFirstNameFreeInTreeAndFolder)
{
    const wxTreeItemId package = Package("Shop");
    ASSERT_TRUE(WriteFileBytes(Path("Shop/Diagram.tsc"), "x"));
    const wxTreeItemId existing = tree.Add(package, "Diagram", 4, wxString::FromUTF8(Path("Shop/Diagram.tsc")));
    // On disk but not in the tree: the save must not replace it.
    ASSERT_TRUE(WriteFileBytes(Path("Shop/Diagram1.tsc"), "hand-made"));
    tree.selected = existing; // a diagram: its package takes the new one

    AX_DiagramDocument* document = NewClassDiagram();
    ASSERT_NE(document, nullptr);
    // The tree only holds "Diagram", so the fake tree offers "Diagram1"; that file already exists
    // on disk, so the manager must go on to "Diagram2".
    const std::string path = Path("Shop/Diagram2.tsc");
    EXPECT_EQ(PathOf(document), path);
    EXPECT_EQ(document->GetTitle(), wxString::FromUTF8(path));
    EXPECT_TRUE(fs::is_regular_file(path)) << "saved at once";
    EXPECT_EQ(ReadFileBytes(Path("Shop/Diagram1.tsc")), "hand-made");
    // The kind is asked exactly once, listing the two templates' descriptions in the order the
    // fixture registered them.
    ASSERT_EQ(prompt.choiceLists.size(), 1u);
    EXPECT_EQ(prompt.choiceLists[0],
              wxArrayString(2, std::vector<wxString>{"Class Diagram", "Sequence Diagram"}.data()));
    EXPECT_EQ(prompt.shown.back(), "Select a diagram type");

    // After the save the new item becomes the selection, so tree.selected now points at it.
    const FakeProjectTree::Node& added = tree.At(tree.selected);
    EXPECT_EQ(added.parent, package);
    EXPECT_EQ(added.text, "Diagram2");
    // Image 4 is what the fake tree's GetKindImage gives for kind 2, the kind whose extension is
    // ".tsc".
    EXPECT_EQ(added.image, 4);
    EXPECT_EQ(added.path, wxString::FromUTF8(path));
}

TEST_F(DocManagerTest, NewDiagramWithoutSelectionLandsInTheRootAndKindDecidesTheExtension)
{
    // Choice 1 is "Sequence Diagram"; with nothing selected the diagram goes into the root folder
    // and takes ".tss", whose kind image is 5.
    prompt.choices.push_back(1);
    AX_DiagramDocument* document = manager->NewDiagram();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(PathOf(document), Path("Diagram.tss"));
    EXPECT_EQ(tree.At(tree.selected).image, 5);

    // Cancelled kind question: no document, no file.
    EXPECT_EQ(manager->NewDiagram(), nullptr);
    EXPECT_EQ(DocumentCount(), 1u);
    EXPECT_FALSE(fs::exists(Path("Diagram.tsc")));
}

// A package whose folder is gone: the save fails at once, naming the path
// and the reason, and no document stays open for a file never written.
TEST_F(DocManagerTest, NewDiagramThatCannotBeWrittenLeavesNoDocument)
{
    tree.selected = tree.Add(root, "Gone", 1, wxString::FromUTF8(Path("Gone")));
    EXPECT_EQ(NewClassDiagram(), nullptr);
    EXPECT_EQ(DocumentCount(), 0u);
    // The message is "Cannot save file.", the full path, and the system's text for a missing
    // folder, each on its own line and ending in a period.
    EXPECT_EQ(prompt.shown.back(), "Cannot save file.\n" + wxString::FromUTF8(Path("Gone/Diagram.tsc")) + "\n" +
                                       wxString::FromUTF8(std::strerror(ENOENT)) + ".");
    EXPECT_FALSE(Shown(prompt, "locked or unaccessible"));
    EXPECT_EQ(tree.At(tree.selected).text, "Gone") << "no tree item for it";
}

TEST_F(DocManagerTest, NewDiagramIsRefusedForAnItemWithoutFolderOrWithoutFreeName)
{
    // An item with an empty path counts as a package without a folder.
    tree.selected = tree.Add(root, "odd", 1, wxString());
    EXPECT_EQ(manager->NewDiagram(), nullptr);
    EXPECT_TRUE(Shown(prompt, "the package has no folder"));
    EXPECT_TRUE(prompt.choiceLists.empty()) << "refused before the kind is asked";

    tree.selected = Package("Full");
    // The package has no diagram items, so the tree offers "Diagram"; with Diagram through
    // Diagram999 all on disk, all 1000 candidates are taken.
    ASSERT_TRUE(WriteFileBytes(Path("Full/Diagram.tsc"), "0"));
    for (int number = 1; number <= 999; ++number)
        ASSERT_TRUE(WriteFileBytes(Path("Full/Diagram" + std::to_string(number) + ".tsc"), "0"));
    EXPECT_EQ(NewClassDiagram(), nullptr);
    EXPECT_TRUE(Shown(prompt, "every diagram name is taken"));
    EXPECT_EQ(DocumentCount(), 0u);
    // The refusal must not overwrite the last candidate.
    EXPECT_EQ(ReadFileBytes(Path("Full/Diagram999.tsc")), "0");
}

TEST_F(DocManagerTest, OpeningAnOpenDiagramUnderAnotherSpellingOnlyActivatesIt)
{
    tree.selected = Package("Shop");
    AX_DiagramDocument* document = NewClassDiagram();
    ASSERT_NE(document, nullptr);
    // "Shop/../Shop" names the same file, so the manager must compare normalized paths and only
    // activate the open document.
    manager->OpenDiagram(wxString::FromUTF8(Path("Shop/../Shop/Diagram.tsc")));
    EXPECT_EQ(DocumentCount(), 1u);

    ASSERT_TRUE(manager->CloseDiagram(document->GetFilename()));
    EXPECT_EQ(DocumentCount(), 0u);
    manager->OpenDiagram(wxString::FromUTF8(Path("Shop/Diagram.tsc")));
    ASSERT_EQ(DocumentCount(), 1u);
    wxDocument* opened = manager->GetDocumentsVector().front();
    EXPECT_EQ(opened->GetTitle(), wxString::FromUTF8(Path("Shop/Diagram.tsc")));
    EXPECT_EQ(manager->GetCurrentDocument(), opened);

    // File Open asks for the file through the prompt.
    ASSERT_TRUE(manager->CloseDiagram(opened->GetFilename()));
    prompt.openNames.push_back(wxString::FromUTF8(Path("Shop/Diagram.tsc")));
    // wxID_OPEN goes through the manager, which asks the prompt's AskOpenFileName and gets the
    // queued name.
    wxCommandEvent open(wxEVT_MENU, wxID_OPEN);
    manager->ProcessEvent(open);
    ASSERT_EQ(DocumentCount(), 1u);
    EXPECT_EQ(manager->GetCurrentDocument()->GetTitle(), wxString::FromUTF8(Path("Shop/Diagram.tsc")));
    EXPECT_TRUE(prompt.requests.back().filter.Contains("Class Diagram (*.tsc)|*.tsc"));
}

TEST_F(DocManagerTest, RenameOntoAnExistingNameIsRefusedOpenOrClosed)
{
    tree.selected = Package("Shop");
    // The first diagram adds a "Diagram" item, so the second becomes "Diagram1" in the same
    // package.
    AX_DiagramDocument* first = NewClassDiagram();
    AX_DiagramDocument* second = NewClassDiagram();
    ASSERT_TRUE(first && second);
    const wxString a = first->GetFilename(), b = second->GetFilename();
    const std::string bytesA = ReadFileBytes(a.utf8_string()), bytesB = ReadFileBytes(b.utf8_string());

    // Renaming onto the other diagram's name is refused while the source is open, and its filename
    // stays.
    EXPECT_FALSE(manager->RenameDiagram(a, b)) << "open";
    EXPECT_EQ(first->GetFilename(), a);
    ASSERT_TRUE(manager->CloseDiagram(a));
    // Cleared so that only the message of the closed-file rename is checked.
    prompt.shown.clear();
    EXPECT_FALSE(manager->RenameDiagram(a, b)) << "closed";
    EXPECT_EQ(prompt.shown, std::vector<wxString>{"Renaming document failed!"});
    // Neither file's bytes change, so the refused rename neither moved nor overwrote anything.
    EXPECT_EQ(ReadFileBytes(a.utf8_string()), bytesA);
    EXPECT_EQ(ReadFileBytes(b.utf8_string()), bytesB);
    EXPECT_EQ(tree.At(tree.SelectItemByName(a)).text, "Diagram");

    // A free name: the file moves and the tree item follows; the open one too.
    const wxString c = wxString::FromUTF8(Path("Shop/Orders.tsc"));
    ASSERT_TRUE(manager->RenameDiagram(a, c));
    EXPECT_TRUE(fs::exists(c.utf8_string()));
    EXPECT_EQ(tree.At(tree.SelectItemByName(c)).text, "Orders");
    // Only the last extension is stripped: "Order.Lines.tsc" gives the item text "Order.Lines".
    const wxString d = wxString::FromUTF8(Path("Shop/Order.Lines.tsc"));
    ASSERT_TRUE(manager->RenameDiagram(b, d));
    EXPECT_EQ(second->GetFilename(), d);
    EXPECT_EQ(second->GetTitle(), d);
    EXPECT_EQ(tree.At(tree.SelectItemByName(d)).text, "Order.Lines");
}

TEST_F(DocManagerTest, ExportAllReportsTwoDiagramsOfTheSameNameAndKeepsTheFirstExport)
{
    AX_TheConfigHandler.exportDir = wxString::FromUTF8(Path("export"));
    AX_TheConfigHandler.exportExt = ".png";
    fs::create_directories(Path("export"));
    std::vector<wxString> exported;
    // The exporter records every path it is asked to write, so the test can count exports.
    manager->SetExporter([&](AX_Diagram& diagram, const wxString& path) {
        exported.push_back(path);
        return WriteDiagramPath(diagram, path);
    });
    AX_DiagramDocument *first = nullptr, *second = nullptr;
    std::tie(first, second) = DiagramsOfOneNameInTwoPackages();
    ASSERT_TRUE(first && second);
    // With an empty export file each diagram falls back to its default export path, built from the
    // folder and its name, so both become "export/Diagram.png".
    first->GetAXDiagram()->SetExportFile(wxString());
    second->GetAXDiagram()->SetExportFile(wxString());
    ASSERT_EQ(first->GetAXDiagram()->GetExportPath(), second->GetAXDiagram()->GetExportPath());

    // The second export is refused, ExportAll reports failure, and the file still holds the first
    // diagram's path.
    EXPECT_FALSE(manager->ExportAll());
    EXPECT_EQ(exported.size(), 1u);
    EXPECT_TRUE(Shown(prompt, "was exported from another diagram"));
    EXPECT_EQ(ReadFileBytes(Path("export/Diagram.png")), PathOf(first));

    // An export path that is an open diagram's file is never written.
    second->GetAXDiagram()->SetDiagramRec([&] {
        AX_DiagramRec rec;
        second->GetAXDiagram()->GetDiagramRec(rec);
        rec.useDefaultExport = false;
        rec.exportPath = first->GetFilename();
        return rec;
    }());
    const std::string diagramBytes = ReadFileBytes(PathOf(first));
    exported.clear();
    // The one export is the first diagram's own; the second's target is an open diagram, so the
    // first's file keeps its bytes.
    EXPECT_FALSE(manager->ExportAll());
    EXPECT_EQ(exported.size(), 1u);
    EXPECT_TRUE(Shown(prompt, "is an open diagram"));
    EXPECT_EQ(ReadFileBytes(PathOf(first)), diagramBytes);
}

// Without an export folder each diagram's picture lies beside its own file,
// so two diagrams named "Diagram" in two packages both export; the run ends
// in one box, which names every diagram that failed.
TEST_F(DocManagerTest, ExportAllWithoutExportFolderWritesBesideEachDiagramAndReportsOnce)
{
    // With this export folder setting the export paths lie beside each diagram's file, as the
    // checks below expect.
    AX_TheConfigHandler.exportDir = "\\";
    AX_TheConfigHandler.exportExt = ".png";
    manager->SetExporter([&](AX_Diagram& diagram, const wxString& path) {
        // The exporter fails for the diagram in package "c" and tells its own warning first.
        if (diagram.GetDocument()->GetFilename().Contains("/c/"))
        {
            AX_GetPrompt().Tell("Cannot allocate export bitmap (1x1)", "Problem", AX_Prompt::Icon::Warning);
            return false;
        }
        return WriteDiagramPath(diagram, path);
    });
    AX_DiagramDocument *first = nullptr, *second = nullptr;
    std::tie(first, second) = DiagramsOfOneNameInTwoPackages();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->GetAXDiagram()->GetExportPath(), wxString::FromUTF8(Path("a/Diagram.png")));
    EXPECT_EQ(second->GetAXDiagram()->GetExportPath(), wxString::FromUTF8(Path("b/Diagram.png")));

    prompt.shown.clear();
    EXPECT_TRUE(manager->ExportAll());
    EXPECT_EQ(ReadFileBytes(Path("a/Diagram.png")), PathOf(first));
    EXPECT_EQ(ReadFileBytes(Path("b/Diagram.png")), PathOf(second));
    // Even a run in which every export succeeds ends in exactly one message.
    ASSERT_EQ(prompt.shown.size(), 1u);

    tree.selected = Package("c");
    AX_DiagramDocument* third = NewClassDiagram();
    ASSERT_TRUE(third);
    prompt.shown.clear();
    EXPECT_FALSE(manager->ExportAll());
    // The exporter's own Tell does not reach the prompt separately: its text is gathered into the
    // one summary, after the failing file's path and ":\n".
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_TRUE(prompt.shown[0].Contains(third->GetFilename() + ":\nCannot allocate export bitmap (1x1)"))
        << prompt.shown[0];
    EXPECT_FALSE(prompt.shown[0].Contains(first->GetFilename())) << prompt.shown[0];
}

TEST_F(DocManagerTest, CloseAllClosesThoseThatAgreeAndSaveAlwaysWrites)
{
    tree.selected = Package("Shop");
    AX_DiagramDocument* kept = NewClassDiagram();
    ASSERT_NE(NewClassDiagram(), nullptr);
    ASSERT_NE(kept, nullptr);
    kept->Modify(true);
    // The modified diagram's save question is answered Cancel, so CloseAll returns false; the
    // unmodified one closes and only the kept one stays.
    prompt.saveAnswers = {AX_SaveAnswer::Cancel};
    EXPECT_FALSE(manager->CloseAll());
    ASSERT_EQ(DocumentCount(), 1u);
    EXPECT_EQ(manager->GetDocumentsVector().front(), kept);

    // Save writes an unchanged diagram anyway.
    kept->Modify(false);
    // The file is removed so that the Save below must write it again, although the document is
    // unchanged.
    ASSERT_TRUE(fs::remove(PathOf(kept)));
    // Activating it makes it current, so the wxID_SAVE event acts on it.
    kept->Activate();
    wxCommandEvent save(wxEVT_MENU, wxID_SAVE);
    manager->ProcessEvent(save);
    EXPECT_TRUE(fs::exists(PathOf(kept)));
    EXPECT_TRUE(manager->SaveAll());
}

TEST_F(DocManagerTest, RefreshReloadsTheTreeAndShowsTheRepositoryName)
{
    tree.selected = Package("Shop");
    AX_DiagramDocument* document = NewClassDiagram();
    ASSERT_NE(document, nullptr);
    AX_DiagramRec rec;
    document->GetAXDiagram()->GetDiagramRec(rec);
    rec.useDefaultRepository = false;
    // A repository path of its own, from which the status line's field 2 shows "Shop".
    rec.repositoryPath = "/m/Shop/Shop";
    document->GetAXDiagram()->SetDiagramRec(rec);
    wxString field2;
    // The sink keeps only field 2's text; the previous sink is put back right after the refresh.
    const AX_StatusSink previous = AX_SetStatusSink([&](const wxString& text, int field) {
        if (field == 2)
            field2 = text;
    });
    manager->RefreshAll();
    AX_SetStatusSink(previous);
    // The refresh reloads the tree exactly once through LoadProject.
    EXPECT_EQ(tree.loads, 1);
    EXPECT_EQ(field2, "Shop");
}

TEST_F(DocManagerTest, HistoryHoldsProjectsOnlyAndRelocationFailuresAreTold)
{
    wxFileHistory* history = manager->GetFileHistory();
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(history->GetMaxFiles(), 5u);
    // A diagram file is kept out of the history, while a ".tpf" project file is added.
    manager->AddFileToHistory("/m/a.tsc");
    EXPECT_EQ(history->GetCount(), 0u);
    manager->AddToHistory("/m/Shop/Shop.tpf");
    ASSERT_EQ(history->GetCount(), 1u);

    // With this repository setting the relocation fails and tells exactly one message.
    AX_TheConfigHandler.repository = "?";
    manager->RelocatePackage("/m/DesignView/a", "/m/DesignView/b");
    EXPECT_EQ(prompt.shown, std::vector<wxString>{"Relocating package in repository failed!"});

    AX_PTreeData data(wxString::FromUTF8(Path("Shop")));
    data.SetPath("/x");
    EXPECT_EQ(data.GetPath(), "/x");
}

// An element as the repository sees it, without a shape.
class PlainElement : public AX_RepositoryElement
{
public:
    const AX_ElementData& GetElementData() const override { return data; }
    // The element only stores its data; whether it is in the repository is ignored.
    void SetElementData(const AX_ElementData& newData) override { data = newData; }
    void SetInRepository(bool) override {}
    AX_ElementData data;
};

TEST_F(DocManagerTest, RelocatePackageMovesThePackagesElementsInTheSettingsRepository)
{
    // The project folder is the temporary folder, so absolute package paths under it map to
    // locations such as "DesignView/a".
    AX_TheConfigHandler.projDir = wxString::FromUTF8(dir.Path());
    AX_TheConfigHandler.repository = wxString::FromUTF8(Path("Shop"));
    AX_ElementRepository repository(AX_TheConfigHandler.repository);
    ASSERT_TRUE(repository.Create());
    PlainElement inner, other;
    // Both elements share one kind and differ only in their names and locations.
    inner.data.kindCode = other.data.kindCode = 4;
    inner.data.elementName = "Order";
    inner.data.location = "DesignView/a/x";
    other.data.elementName = "Stock";
    other.data.location = "UseCaseView/a";
    ASSERT_TRUE(repository.SaveElement(&inner) && repository.SaveElement(&other));

    // "DesignView/a" is replaced by "DesignView/b" as a location prefix: "DesignView/a/x" becomes
    // "DesignView/b/x", while an element in another view keeps its location.
    manager->RelocatePackage(wxString::FromUTF8(Path("DesignView/a")), wxString::FromUTF8(Path("DesignView/b")));
    EXPECT_TRUE(prompt.shown.empty());
    ASSERT_TRUE(repository.LoadElement(&inner) && repository.LoadElement(&other));
    EXPECT_EQ(inner.data.location, "DesignView/b/x");
    EXPECT_EQ(other.data.location, "UseCaseView/a");
}

TEST(DiagramFileExt, OneExtensionPerKind)
{
    // Kinds 0 and 9 have no extension; kinds 1 to 8 each have their own.
    const char* expected[] = {"", ".tsu", ".tsc", ".tss", ".tsp", ".tst", ".tsa", ".tsk", ".tsb", ""};
    for (int kind = 0; kind <= 9; ++kind)
        EXPECT_EQ(AX_GetDiagramFileExt(kind), expected[kind]) << kind;
}

} // namespace
