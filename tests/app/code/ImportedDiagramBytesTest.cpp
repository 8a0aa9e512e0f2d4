// A class diagram saved right after Import code, opened again and saved with no change, writes the bytes it read.
#include "AppHarness.h"

#include "app/App.h"
#include "app/menus/CommandIds.h"
#include "diagram/document/DiagramDocument.h"
#include "diagram/manager/DocManager.h"
#include "diagram/view/ViewCommandIds.h"
#include "model/settings/ConfigHandler.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

// Every source under the test data that Import code reads: C and C++
// headers, plain C, Java and C#; the generator's expected files left out.
std::vector<wxString> ImportSources()
{
    wxArrayString found;
    wxDir::GetAllFiles(TESSARON_TEST_DATA, &found);
    std::vector<wxString> sources;
    for (const wxString& path : found)
    {
        const wxString extension = wxFileName(path).GetExt();
        const bool source = extension == "h" || extension == "c" || extension == "java" || extension == "cs";
        if (source && !path.Contains("/codegen/"))
            sources.push_back(path);
    }
    std::sort(sources.begin(), sources.end());
    return sources;
}

// The first line where two files differ, for the failure message.
std::string FirstDifference(const std::string& a, const std::string& b)
{
    const auto at = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    const size_t start = a.rfind('\n', static_cast<size_t>(at.first - a.begin()));
    const size_t from = start == std::string::npos ? 0 : start + 1;
    return "first: " + a.substr(from, 120) + "\nagain: " + b.substr(from, 120);
}

} // namespace

// Import, save, close, open, save: the second save writes what the first
// wrote, clause order included.
TEST(ImportedDiagramBytesTest, AnImportedDiagramSavesTheBytesItRead)
{
    AppHarness harness;
    harness.Start();
    harness.prompt.fileName = harness.Folder().File("Imported.tpf");
    AppHarness::Command(AX_ID_NEW_PROJECT);
    AX_TheConfigHandler.suppCImp = true;
    AX_DocManager& manager = *harness.App().docManager;
    const std::vector<wxString> sources = ImportSources();
    ASSERT_GE(sources.size(), 20u);
    for (const wxString& source : sources)
    {
        SCOPED_TRACE(source.utf8_string());
        ASSERT_NE(harness.NewDiagram("Class Diagram"), nullptr);
        auto* document = dynamic_cast<AX_DiagramDocument*>(manager.GetCurrentDocument());
        ASSERT_NE(document, nullptr);
        const wxString path = document->GetFilename();
        harness.prompt.fileName = source;
        AppHarness::Command(AX_ID_IMPORT_CODE);
        AppHarness::Command(wxID_SAVE);
        const std::string first = ReadFileBytes(path.utf8_string());
        AppHarness::Command(wxID_CLOSE);

        manager.OpenDiagram(path);
        AppHarness::Flush();
        document = dynamic_cast<AX_DiagramDocument*>(manager.GetCurrentDocument());
        ASSERT_TRUE(document && document->GetFilename() == path);
        // Saved although unchanged, as Save As onto itself would.
        ASSERT_TRUE(document->OnSaveDocument(path));
        const std::string again = ReadFileBytes(path.utf8_string());
        EXPECT_TRUE(first == again) << FirstDifference(first, again);
        AppHarness::Command(wxID_CLOSE);
    }
    harness.Stop();
}
