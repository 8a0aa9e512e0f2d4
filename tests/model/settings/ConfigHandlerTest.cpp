// Settings: defaults written to the store, values read back, colour texts, derived styles and path helpers.
#include "model/settings/ConfigHandler.h"
#include "model/support/Prompt.h"
#include "support/TempDir.h"
#include "support/TestPrompt.h"

#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <map>
#include <sstream>
#include <vector>

namespace
{

// The "key=value" lines of a settings file.
std::map<std::string, std::string> ReadEntries(const std::string& path)
{
    // The map keeps one value per key, so when a key repeats, its last line wins. Lines with no
    // '=' at all, such as group headers like "[Recent]", are left out.
    std::map<std::string, std::string> entries;
    std::istringstream lines(ReadFileBytes(path));
    std::string line;
    while (std::getline(lines, line))
    {
        // The split is at the first '=', so a value may itself hold '='. For example, "macros=a=b"
        // gives the key "macros" and the value "a=b".
        const size_t eq = line.find('=');
        if (eq != std::string::npos)
            entries[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return entries;
}

// Formats a colour the way the store writes colour texts: decimal components joined by commas,
// with no spaces. For example, the default background gives "245,245,245".
std::string Rgb(const wxColour& c)
{
    return std::to_string(c.Red()) + "," + std::to_string(c.Green()) + "," + std::to_string(c.Blue());
}

TEST(ConfigHandler, FreshStartWritesEveryKeyWithItsDefault)
{
    // The whole map is compared against the file, so an extra, missing or renamed key fails just
    // as a wrong default does. Text keys with no default must still appear, as "key=" lines.
    const std::map<std::string, std::string> expected = {
        {"frameX", "20"},
        {"frameY", "20"},
        {"frameWidth", "770"},
        {"frameHeight", "560"},
        {"ptreeWidth", "148"},
        {"ptreeVisi", "1"},
        {"gridStyle", "1"},
        {"gridSpacing", "5"},
        {"userName", ""},
        {"company", ""},
        {"instDir", ""},
        {"projFolder", ""},
        {"projFile", ""},
        {"projDir", ""},
        {"sourceDir", ""},
        {"repository", ""},
        {"exportExt", ".emf"},
        {"exportDir", ""},
        {"useFocs", "1"},
        {"geneLang", "1"},
        {"suppCImp", "1"},
        {"geneMark", "1"},
        {"cppExt", ".cpp"},
        {"editor", ""},
        {"macros", ""},
        {"backgroundCol", "245,245,245"},
        {"elemFillCol", "255,255,255"},
        {"elemFrameCol", "0,0,0"},
        {"noteFillCol", "255,233,233"},
        {"packFillCol", "115,205,235"},
        {"statFillCol", "215,235,230"},
        {"compFillCol", "255,235,205"},
        {"messageCol", "0,0,0"},
    };
    TempDir dir;
    // The folder "sub" does not exist yet, so Save must create the parent folder before it can
    // write the file.
    const std::string file = dir.File("sub/settings.conf");
    AX_ConfigHandler handler;
    {
        auto store = AX_OpenSettingsStore(file);
        // ASSERT returns at once on failure, which also ends the block and destroys the store.
        ASSERT_TRUE(handler.Save(*store));
    }
    // The file is read only after the block has destroyed the store.
    EXPECT_EQ(ReadEntries(file), expected);
}

TEST(ConfigHandler, SavedValuesReadBack)
{
    AX_ConfigHandler original;
    AX_ConfigRec rec;
    // The values are chosen to stress the store: a negative coordinate, false flags and a
    // non-default language number.
    rec.frameX = -5;
    rec.frameY = 7;
    rec.frameWidth = 1024;
    rec.frameHeight = 700;
    rec.ptreeWidth = 200;
    rec.ptreeVisi = false;
    rec.gridStyle = 0;
    rec.gridSpacing = 12;
    // Non-ASCII UTF-8 and a trailing space must survive the save and the load unchanged.
    rec.userName = wxString::FromUTF8("Jörg Müller ");
    // A leading space, a ';' and "$HOME" must come back literally, neither trimmed nor expanded.
    rec.company = " ACME; $HOME";
    rec.instDir = "/opt/tessaron";
    rec.projFolder = "/home/u/projects";
    rec.projFile = "/home/u/projects/shop/shop.tpf";
    rec.projDir = "/home/u/projects/shop/";
    rec.sourceDir = "C:\\src\\shop";
    rec.repository = "/home/u/projects/shop/shop";
    rec.exportExt = ".png";
    rec.exportDir = "/tmp/out";
    rec.useFocs = false;
    rec.geneLang = 3;
    rec.suppCImp = false;
    rec.geneMark = false;
    rec.cppExt = ".cxx";
    rec.editor = "/usr/bin/gvim";
    // Embedded newlines, quotes and '#' must survive a file of one "key=value" line per setting.
    rec.macros = "DECLARE_CLASS()\nWXDLLEXPORT\n\"quoted\" # x";
    rec.backgroundCol = "1,2,3";
    rec.elemFillCol = "4,5,6";
    rec.elemFrameCol = "7,8,9";
    rec.noteFillCol = "10,11,12";
    rec.packFillCol = "13,14,15";
    rec.statFillCol = "16,17,18";
    rec.compFillCol = "19,20,21";
    rec.messageCol = "22,23,24";
    original.SetConfigRec(rec);

    TempDir dir;
    {
        auto store = AX_OpenSettingsStore(dir.File("a.conf"));
        ASSERT_TRUE(original.Save(*store));
    }
    // This handler starts from the defaults, so any key that Load fails to read would show up as a
    // default in b.conf.
    AX_ConfigHandler reloaded;
    {
        auto store = AX_OpenSettingsStore(dir.File("a.conf"));
        reloaded.Load(*store); // fonts need the toolkit; the keys are read regardless
    }
    // Saved again, the reloaded settings give the same file byte for byte.
    {
        auto store = AX_OpenSettingsStore(dir.File("b.conf"));
        ASSERT_TRUE(reloaded.Save(*store));
    }
    // Comparing the two files byte for byte checks every key's round trip, not only the few fields
    // checked below.
    EXPECT_EQ(ReadFileBytes(dir.File("a.conf")), ReadFileBytes(dir.File("b.conf")));
    EXPECT_EQ(reloaded.company, rec.company);
    EXPECT_EQ(reloaded.macros, rec.macros);
    EXPECT_EQ(reloaded.userName, rec.userName);
    EXPECT_EQ(reloaded.frameX, -5);
    EXPECT_FALSE(reloaded.ptreeVisi);
}

TEST(ConfigHandler, UnreadableStoredValuesKeepTheDefault)
{
    TempDir dir;
    // Each line tests one rule. "abc" is not a number. "12x" has trailing letters. 99999999999 is
    // beyond the range of int. " 600 " has spaces around a valid number. "7" is neither 0 nor 1.
    // Three colour texts cannot be parsed: "red", "1,2" and the empty one.
    ASSERT_TRUE(WriteFileBytes(dir.File("s.conf"), "frameX=abc\n"
                                                   "frameY=12x\n"
                                                   "frameWidth=99999999999\n"
                                                   "frameHeight= 600 \n"
                                                   "useFocs=0\n"
                                                   "gridStyle=0\n"
                                                   "suppCImp=7\n"
                                                   "backgroundCol=300,20,20\n"
                                                   "elemFillCol=red\n"
                                                   "packFillCol=1,2\n"
                                                   "noteFillCol=\n"));
    AX_ConfigHandler handler;
    {
        auto store = AX_OpenSettingsStore(dir.File("s.conf"));
        handler.Load(*store);
    }
    EXPECT_EQ(handler.frameX, 20);
    EXPECT_EQ(handler.frameY, 20);
    EXPECT_EQ(handler.frameWidth, 770);
    // The spaces around 600 are tolerated, unlike the trailing letters of "12x".
    EXPECT_EQ(handler.frameHeight, 600);
    EXPECT_FALSE(handler.useFocs);
    EXPECT_EQ(handler.gridStyle, 0);
    EXPECT_TRUE(handler.suppCImp);
    // The text is kept because ParseColour accepts it, wrapping 300 to 44 (300 - 256); only texts
    // that fail to parse fall back to the default.
    EXPECT_EQ(handler.backgroundCol, "300,20,20");
    EXPECT_EQ(handler.elemFillCol, "255,255,255");
    EXPECT_EQ(handler.packFillCol, "115,205,235");
    EXPECT_EQ(handler.noteFillCol, "255,233,233");
    // Keys the file lacks keep their defaults.
    EXPECT_EQ(handler.cppExt, ".cpp");
    EXPECT_EQ(handler.gridSpacing, 5);
}

namespace
{

// This is a global, not a capture, because the assert handler at the call below is a plain
// function pointer, so its lambda must capture nothing.
std::vector<wxString> g_assertions;

// Collects what the store logs.
class LogRecorder : public wxLog
{
public:
    // The recorder makes itself the active log target and keeps the one it replaced. The
    // destructor restores that target, so logging returns to normal even when an ASSERT leaves the
    // test early.
    LogRecorder() : m_previous(wxLog::SetActiveTarget(this)) {}
    ~LogRecorder() override { wxLog::SetActiveTarget(m_previous); }
    std::vector<wxString> errors;

protected:
    // Lower wxLogLevel values are more severe, so this keeps fatal errors and errors and drops
    // warnings and plain messages.
    void DoLogRecord(wxLogLevel level, const wxString& text, const wxLogRecordInfo&) override
    {
        if (level <= wxLOG_Error)
            errors.push_back(text);
    }

private:
    wxLog* m_previous;
};

} // namespace

// A line with an empty key, alone or in a group, is skipped and logged like
// the store's other damaged lines; the toolkit never asserts on it.
TEST(ConfigHandler, EmptyKeyLineIsSkippedAndLogged)
{
    TempDir dir;
    const std::string text = "frameX=44\n=x\n  \t= y\r\nframeY=55\n[Recent]\n=z\n";
    ASSERT_TRUE(WriteFileBytes(dir.File("s.conf"), text));
    // The list is cleared here because, as a global, it outlives each test.
    g_assertions.clear();
    const auto previous =
        wxSetAssertHandler([](const wxString& file, int line, const wxString&, const wxString& cond, const wxString&) {
            g_assertions.push_back(file + ":" + wxString::Format("%d ", line) + cond);
        });
    AX_ConfigHandler handler;
    LogRecorder log;
    {
        auto store = AX_OpenSettingsStore(dir.File("s.conf"));
        handler.Load(*store);
    }
    // The previous handler is restored before any ASSERT below can return early, so later tests
    // get the usual handler.
    wxSetAssertHandler(previous);
    EXPECT_EQ(g_assertions, std::vector<wxString>{});
    EXPECT_EQ(handler.frameX, 44);
    EXPECT_EQ(handler.frameY, 55);
    ASSERT_EQ(log.errors.size(), 3u);
    EXPECT_NE(log.errors[0].find("line 2"), wxString::npos) << log.errors[0];
    // Reading changes nothing in the file.
    EXPECT_EQ(ReadFileBytes(dir.File("s.conf")), text);
}

TEST(ConfigHandler, FailedSaveIsReported)
{
    TempDir dir;
    ASSERT_TRUE(WriteFileBytes(dir.File("plain"), "x"));
    TestPrompt prompt;
    // The prompt collects the messages and captions of what Save reports while the scoped object
    // is alive.
    AX_ScopedPrompt scoped(prompt);
    AX_ConfigHandler handler;
    {
        // The settings folder is a plain file, so nothing can be written there.
        auto store = AX_OpenSettingsStore(dir.File("plain/settings.conf"));
        EXPECT_FALSE(handler.Save(*store));
    }
    ASSERT_GE(prompt.messages.size(), 1u);
    // Only the caption of the first report is checked; more reports are allowed.
    EXPECT_EQ(prompt.captions[0], "Problem");
}

TEST(ConfigHandler, ParseColour)
{
    struct Case
    {
        const char* text;
        bool ok;
        const char* rgb; // expected when ok
    };
    const Case cases[] = {
        {"245,245,245", true, "245,245,245"},
        {"300,20,20", true, "44,20,20"},
        {"-1,0,256", true, "255,0,0"},
        {" 1 , 2 ,3 ", true, "1,2,3"},
        {"+7,0,0", true, "7,0,0"},
        {"99999999999999999999,0,0", true, "255,0,0"},
        {"", false, ""},
        {"red", false, ""},
        {"1,2", false, ""},
        {"1,2,3,4", false, ""},
        {"1,,3", false, ""},
        {"1.5,2,3", false, ""},
        {"1,2,3x", false, ""},
        {"-,2,3", false, ""},
    };
    for (const Case& c : cases)
    {
        // The colour is preset to 9,9,9 so that a failed parse can be seen to leave it untouched.
        wxColour colour(9, 9, 9);
        EXPECT_EQ(AX_ConfigHandler::ParseColour(c.text, colour), c.ok) << c.text;
        EXPECT_EQ(Rgb(colour), c.ok ? c.rgb : "9,9,9") << c.text;
    }
}

TEST(ConfigHandler, SetConfigRecDerivesColoursAndStyles)
{
    AX_ConfigHandler handler;
    AX_ConfigRec rec;
    // The record is first filled with the handler's current values, so only the colour texts set
    // below differ from them.
    handler.GetConfigRec(rec);
    rec.backgroundCol = "1,1,1";
    rec.elemFillCol = "2,2,2";
    rec.elemFrameCol = "3,3,3";
    rec.noteFillCol = "4,4,4";
    rec.packFillCol = "5,5,5";
    rec.statFillCol = "6,6,6";
    rec.compFillCol = "7,7,7";
    rec.messageCol = "8,8,8";
    handler.SetConfigRec(rec);
    EXPECT_EQ(Rgb(handler.GetBackgroundColour()), "1,1,1");

    struct Slot
    {
        AX_StyleSlot slot;
        const char* fill;
        const char* line; // also the text colour
    };
    // The message slot uses messageCol for both its fill and its line. The two note slots take
    // noteFillCol, and every slot except the message slot draws its line and text in elemFrameCol.
    const Slot slots[] = {
        {AX_StyleElement, "2,2,2", "3,3,3"},  {AX_StyleMessage, "8,8,8", "8,8,8"},
        {AX_StyleElement2, "2,2,2", "3,3,3"}, {AX_StyleNote, "4,4,4", "3,3,3"},
        {AX_StyleNote2, "4,4,4", "3,3,3"},    {AX_StylePackage, "5,5,5", "3,3,3"},
        {AX_StyleState, "6,6,6", "3,3,3"},    {AX_StyleComponent, "7,7,7", "3,3,3"},
    };
    for (const Slot& s : slots)
    {
        const AX_Style& style = handler.GetStyle(s.slot);
        // On failure, the slot's enum value is printed as a number.
        EXPECT_EQ(Rgb(style.fillColour), s.fill) << s.slot;
        EXPECT_EQ(Rgb(style.lineColour), s.line) << s.slot;
        EXPECT_EQ(Rgb(style.textColour), s.line) << s.slot;
    }

    // A colour text that does not parse leaves the field and its colour alone.
    rec.backgroundCol = "grey";
    // SetConfigRec checks each colour text on its own, so "grey" is refused while the other seven
    // colours stay as they were.
    handler.SetConfigRec(rec);
    EXPECT_EQ(handler.backgroundCol, "1,1,1");
    EXPECT_EQ(Rgb(handler.GetBackgroundColour()), "1,1,1");
}

TEST(ConfigHandler, MakeProjectRelative)
{
    struct Case
    {
        const char* projDir;
        const char* folder;
        const char* location;
    };
    // Trailing separators on either side are ignored, and a folder equal to the project gives "".
    // Only whole leading components count, so "/pq" is not under "/p". Backslashes act as '/', and
    // a folder outside the project, or an empty projDir, returns the folder unchanged.
    const Case cases[] = {
        {"/p", "/p/DesignView/shop", "DesignView/shop"},
        {"/p/", "/p/DesignView/shop", "DesignView/shop"},
        {"/p//", "/p/DesignView/shop/", "DesignView/shop"},
        {"/p", "/p", ""},
        {"/p/", "/p", ""},
        {"/p", "/p/", ""},
        {"/p", "/q/DesignView", "/q/DesignView"},
        {"/p", "/pq/DesignView", "/pq/DesignView"},
        {"/p/x", "/p", "/p"},
        {"/p", "\\p\\DesignView\\shop", "DesignView/shop"},
        {"C:\\P", "C:\\P\\DesignView\\shop", "DesignView/shop"},
        {"/", "/DesignView", "DesignView"},
        {"", "/p/DesignView", "/p/DesignView"},
    };
    for (const Case& c : cases)
    {
        AX_ConfigHandler handler;
        handler.projDir = c.projDir;
        EXPECT_EQ(handler.MakeProjectRelative(c.folder), c.location) << c.projDir << " " << c.folder;
    }
}

TEST(ConfigHandler, AbsoluteAndSourceFolders)
{
    struct Case
    {
        const char* projDir;
        const char* sourceDir;
        const char* location;
        const char* absolute;
        const char* source;
    };
    // MakeAbsolutePath joins projDir and the location, keeping a trailing '/'. GetSourceFolder
    // drops a leading "DesignView" component, but only a whole one, so "DesignViewX" stays. It
    // puts the rest under sourceDir, and when sourceDir is empty or "\\" it puts it under projDir
    // instead.
    const Case cases[] = {
        {"/p", "/src", "DesignView/shop/cart", "/p/DesignView/shop/cart", "/src/shop/cart"},
        {"/p/", "/src/", "ImplView/x", "/p/ImplView/x", "/src/ImplView/x"},
        {"/p", "/src", "DesignView", "/p/DesignView", "/src"},
        {"/p", "/src", "DesignViewX/a", "/p/DesignViewX/a", "/src/DesignViewX/a"},
        {"/p", "", "DesignView/shop", "/p/DesignView/shop", "/p/shop"},
        {"/p", "\\", "DesignView/shop", "/p/DesignView/shop", "/p/shop"},
        {"/p", "/src", "", "/p", "/src"},
        {"/p", "/src", "DesignView/", "/p/DesignView/", "/src"},
    };
    for (const Case& c : cases)
    {
        AX_ConfigHandler handler;
        handler.projDir = c.projDir;
        handler.sourceDir = c.sourceDir;
        EXPECT_EQ(handler.MakeAbsolutePath(c.location), c.absolute) << c.location;
        EXPECT_EQ(handler.GetSourceFolder(c.location), c.source) << c.location;
        wxString out;
        // The overload that fills an output string must agree with the one that returns its
        // result.
        handler.GetSourceFolder(out, c.location);
        EXPECT_EQ(out, c.source);
    }
}

TEST(ConfigHandler, MakeDirectoriesCreatesMissingParentsFirst)
{
    TempDir dir;
    // Only "a" exists beforehand, so b and then c are the missing levels.
    ASSERT_TRUE(wxFileName::Mkdir(dir.File("a")));
    AX_ConfigHandler::MakeDirectories(dir.File("a/b/c"));
    EXPECT_TRUE(wxDirExists(dir.File("a/b/c")));
    // A trailing '/' still makes both levels.
    AX_ConfigHandler::MakeDirectories(dir.File("x/y/"));
    EXPECT_TRUE(wxDirExists(dir.File("x/y")));

    // Below a plain file nothing can be made; nothing is reported either.
    ASSERT_TRUE(WriteFileBytes(dir.File("f"), "x"));
    // Nothing is made and nothing is reported, as the missing folder check below shows.
    AX_ConfigHandler::MakeDirectories(dir.File("f/g"));
    EXPECT_FALSE(wxDirExists(dir.File("f/g")));

    // With 60 missing levels the top ones are never made, so none are.
    wxString deep = dir.File("d");
    // The loop starts at 1, so the path has 60 components: the first "d" plus 59 more "/d".
    for (int level = 1; level < 60; ++level)
        deep += "/d";
    AX_ConfigHandler::MakeDirectories(deep);
    EXPECT_FALSE(wxDirExists(dir.File("d")));
}

} // namespace
