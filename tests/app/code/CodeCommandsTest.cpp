// The code commands of a class diagram in the running program: import, generate, analyze and the external editor.
#include "AppHarness.h"
#include "ToolkitDialogs.h"
#include "support/CaseName.h"
#include "support/ShapesOfType.h"

#include "app/App.h"
#include "app/MessageBoxPrompt.h"
#include "app/code/CodeCommands.h"
#include "app/code/CodeManager.h"
#include "app/code/ImportProgressDialog.h"
#include "app/frame/Frame.h"
#include "app/menus/CommandIds.h"
#include "app/tree/ProjectTree.h"
#include "diagram/document/Diagram.h"
#include "diagram/manager/DocManager.h"
#include "diagram/project/ProjectHandler.h"
#include "diagram/view/DiagramView.h"
#include "diagram/view/ViewCommandIds.h"
#include "model/kinds/ElementKinds.h"
#include "model/settings/ConfigHandler.h"
#include "model/support/RenameRecord.h"
#include "reverse/shell/ImportProgress.h"
#include "reverse/shell/ReverseShell.h"
#include "shapelib/canvas/ShapeCanvas.h"
#include "shapes/lines/RelationshipShape.h"
#include "shapes/nodes/ClassShape.h"

#include "support/FileSizeLimit.h"
#include "support/ImmutableFile.h"
#include "support/KilledBatch.h"
#include "support/Occurrences.h"
#include "support/ScreenPicture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/dialog.h>
#include <wx/dir.h>
#include <wx/evtloop.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/progdlg.h>
#include <wx/stattext.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{

void Command(int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(AX_TheMainFrame);
    AX_TheMainFrame->ProcessWindowEvent(event);
    AppHarness::Flush();
}

// Starts the program with a new project and an empty class diagram in DesignView.
AX_DiagramView& StartWithClassDiagram(AppHarness& harness)
{
    harness.Start();
    harness.prompt.fileName = harness.Folder().File("Code.tpf");
    Command(AX_ID_NEW_PROJECT);
    AX_ProjectTree& tree = *harness.App().projectTree;
    const wxString design = AX_TheConfigHandler.projDir + "/DesignView";
    tree.SelectItem(tree.FindItemByName(tree.GetRootItem(), design));
    harness.prompt.choice = "Class Diagram";
    wxCommandEvent newDiagram(wxEVT_MENU, AX_ID_NEW_DIAGRAM);
    tree.ProcessWindowEvent(newDiagram);
    AppHarness::Flush();
    auto* view = dynamic_cast<AX_DiagramView*>(harness.App().docManager->GetCurrentView());
    EXPECT_NE(view, nullptr);
    return *view;
}

// StartWithClassDiagram for C++: imports ask no C-or-C++ question, and generation writes C++.
AX_DiagramView& StartForCpp(AppHarness& harness)
{
    AX_DiagramView& view = StartWithClassDiagram(harness);
    AX_TheConfigHandler.suppCImp = false;
    AX_TheConfigHandler.geneLang = 1;
    return view;
}

std::string Data(const std::string& name)
{
    return std::string(TESSARON_TEST_DATA) + "/" + name;
}

void Import(AppHarness& harness, const std::string& path)
{
    harness.prompt.fileName = path;
    Command(AX_ID_IMPORT_CODE);
}

// "from>to:kind" of every relationship line.
std::multiset<std::string> Lines(const wxDiagram& diagram)
{
    std::multiset<std::string> lines;
    for (wxShape* shape : diagram.GetShapeList())
        if (auto* line = dynamic_cast<AX_RelationshipShape*>(shape))
        {
            auto* from = dynamic_cast<AX_ClassShape*>(line->GetFrom());
            auto* to = dynamic_cast<AX_ClassShape*>(line->GetTo());
            if (from && to)
                lines.insert(from->GetElementName().utf8_string() + ">" + to->GetElementName().utf8_string() + ":" +
                             std::to_string(line->GetRelationKind()));
        }
    return lines;
}

std::multiset<std::string> Names(const wxDiagram& diagram)
{
    std::multiset<std::string> names;
    for (AX_ClassShape* cls : ShapesOfType<AX_ClassShape>(diagram))
        names.insert(cls->GetElementName().utf8_string());
    return names;
}

// The class shape of the diagram named name (the last one of that name);
// null when none is.
AX_ClassShape* ClassNamed(const wxDiagram& diagram, const wxString& name)
{
    AX_ClassShape* found = nullptr;
    for (AX_ClassShape* cls : ShapesOfType<AX_ClassShape>(diagram))
        if (cls->GetElementName() == name)
            found = cls;
    return found;
}

// Where each class shape stands, by name.
std::map<std::string, wxRealPoint> Places(const wxDiagram& diagram)
{
    std::map<std::string, wxRealPoint> places;
    for (AX_ClassShape* cls : ShapesOfType<AX_ClassShape>(diagram))
        places[cls->GetElementName().utf8_string()] = wxRealPoint(cls->GetX(), cls->GetY());
    return places;
}

// A header of two plain classes, Left and Right, in the harness's folder.
std::string WritePlainHeader(AppHarness& harness)
{
    const std::string plain = harness.Folder().File("Plain.h");
    std::ofstream(plain) << "class Left\n{\n};\n\nclass Right\n{\n};\n";
    return plain;
}

bool Told(const RecordingPrompt& prompt, const std::string& part)
{
    for (const wxString& text : prompt.texts)
        if (text.utf8_string().find(part) != std::string::npos)
            return true;
    return false;
}

} // namespace

TEST(CodeCommandsTest, ImportMakesOneShapePerClassWithItsLinesAsOneUndoableStep)
{
    AppHarness harness;
    AX_DiagramView& view = StartWithClassDiagram(harness);
    AX_Diagram& diagram = *view.GetAXDiagram();
    AX_TheConfigHandler.suppCImp = false;
    // Classes already on the diagram keep their places through import, undo and redo.
    Import(harness, WritePlainHeader(harness));
    const std::map<std::string, wxRealPoint> before = Places(diagram);
    Import(harness, Data("import/shapes.h"));
    const std::map<std::string, wxRealPoint> imported = Places(diagram);
    for (const auto& [name, place] : before)
        EXPECT_EQ(imported.at(name), place) << name;

    // Square is read twice, from both branches of the #ifdef: one shape.
    EXPECT_EQ(Names(diagram), (std::multiset<std::string>{"Circle", "Drawable", "Left", "Right", "Shape", "Square"}));
    EXPECT_EQ(Lines(diagram), (std::multiset<std::string>{"Circle>Drawable:6", "Circle>Shape:6", "Square>Shape:6"}));
    for (AX_ClassShape* cls : ShapesOfType<AX_ClassShape>(diagram))
    {
        if (cls->GetElementName() == "Shape")
        {
            EXPECT_NE(cls->GetElementData().attributesText.Find("m_x"), wxNOT_FOUND);
        }
    }
    EXPECT_TRUE(Told(harness.prompt, "Code reverse engineered successfully.\nClasses: 4"));
    wxTheApp->ProcessIdle();
    AppHarness::Flush();
    SaveWindowPicture(*AX_TheMainFrame, "import-code-class-diagram");

    Command(wxID_UNDO);
    EXPECT_EQ(Places(diagram), before);
    EXPECT_TRUE(Lines(diagram).empty());
    Command(wxID_REDO);
    EXPECT_EQ(Places(diagram), imported);
    EXPECT_EQ(Lines(diagram).size(), 3u);
    harness.Stop();
}

// However many classes an import brings, each can be scrolled to at 100 %,
// and rows widen rather than stack them into a tower (at most some twice as
// high as wide): 300 empty classes made
// a strip 756 wide and 14,100 high, and classes of ten members wider than a
// row one column, both far beyond a scroll range of 800 x 1,100.
TEST(CodeCommandsTest, ImportedClassesLieWithinReachAndMakeNoTower)
{
    AppHarness harness;
    AX_DiagramView& view = StartForCpp(harness);
    AX_Diagram& diagram = *view.GetAXDiagram();
    const std::string small = harness.Folder().File("Small.h"), wide = harness.Folder().File("Wide.h");
    {
        std::ofstream smallOut(small), wideOut(wide);
        for (int i = 0; i < 300; ++i)
        {
            smallOut << "class Small" << i << "\n{\n};\n";
            wideOut << "class Wide" << i << "\n{\npublic:\n";
            for (int m = 0; m < 10; ++m)
                wideOut << "    int ComputeTheWeightedAverageOfEveryMeasuredValueInTheSample" << m
                        << "(double sampleWeight, int sampleCount, const char *sampleName);\n";
            wideOut << "};\n";
        }
    }
    for (const std::string& header : {small, wide})
    {
        Import(harness, header);
        const std::vector<AX_ClassShape*> classes = ShapesOfType<AX_ClassShape>(diagram);
        ASSERT_EQ(classes.size(), 300u) << header;
        double right = 0, bottom = 0;
        for (AX_ClassShape* cls : classes)
        {
            double w = 0, h = 0;
            cls->GetBoundingBoxMax(&w, &h);
            right = std::max(right, cls->GetX() + w / 2);
            bottom = std::max(bottom, cls->GetY() + h / 2);
        }
        EXPECT_DOUBLE_EQ(view.GetCanvas()->GetScaleX(), 1.0);
        const wxSize range = view.GetCanvas()->GetVirtualSize();
        EXPECT_GE(range.x, right) << header;
        EXPECT_GE(range.y, bottom) << header;
        EXPECT_LE(bottom, 2.5 * right) << header << ": " << right << " x " << bottom;
        EXPECT_GE(bottom, right) << header << ": " << right << " x " << bottom;
        Command(wxID_UNDO);
        EXPECT_TRUE(Names(diagram).empty());
    }
    harness.Stop();
}

// Real headers: wx's caret header declares wxCaretSuspend in both branches of
// an #if, its stream header a family of classes. One shape per class name;
// the picture is kept.
TEST(CodeCommandsTest, RealHeadersGiveOneShapePerClass)
{
    const std::string caret = "/usr/include/wx-3.2/wx/caret.h", stream = "/usr/include/wx-3.2/wx/stream.h";
    if (!wxFileName::FileExists(caret) || !wxFileName::FileExists(stream))
        GTEST_SKIP() << "the toolkit's headers are not installed";
    AppHarness harness;
    AX_DiagramView& view = StartWithClassDiagram(harness);
    AX_TheConfigHandler.suppCImp = false;
    // The toolkit's decorations, as a user lists them under "Macros to be ignored".
    AX_TheConfigHandler.macros = "WXDLLIMPEXP_BASE\nWXDLLIMPEXP_CORE\nwxOVERRIDE\nwxDECLARE_NO_COPY_CLASS()\n"
                                 "wxDECLARE_NO_ASSIGN_CLASS()\nwxDECLARE_ABSTRACT_CLASS()\nwxDECLARE_DYNAMIC_CLASS()\n"
                                 "wxCLANG_WARNING_SUPPRESS()\nwxCLANG_WARNING_RESTORE()\nexplicit";
    for (const std::string& header : {caret, stream})
    {
        harness.prompt.texts.clear();
        Import(harness, header);
        EXPECT_TRUE(Told(harness.prompt, "Code reverse engineered successfully.")) << harness.prompt.texts.back();
    }
    const std::multiset<std::string> names = Names(*view.GetAXDiagram());
    EXPECT_EQ(names.count("wxCaretSuspend"), 1u);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    EXPECT_EQ(Lines(*view.GetAXDiagram()).count("wxInputStream>wxStreamBase:6"), 1u);
    wxTheApp->ProcessIdle();
    AppHarness::Flush();
    SaveWindowPicture(*AX_TheMainFrame, "import-code-wx-headers");
    AX_ExportDiagram(*view.GetAXDiagram(), ArtefactPath("import-code-wx-headers-export.png"));
    harness.Stop();
}

// Interfaces declared after the classes that implement them give realization lines.
TEST(CodeCommandsTest, ImportedInterfacesAreRealized)
{
    AppHarness harness;
    AX_DiagramView& view = StartWithClassDiagram(harness);
    const std::string source = harness.Folder().File("Shapes.java");
    std::ofstream(source) << "class Circle extends Shape implements Drawable\n{\n}\n"
                             "abstract class Shape\n{\n}\n"
                             "interface Drawable\n{\n    void draw();\n}\n";
    Import(harness, source);
    EXPECT_EQ(Names(*view.GetAXDiagram()), (std::multiset<std::string>{"Circle", "Drawable", "Shape"}));
    EXPECT_EQ(Lines(*view.GetAXDiagram()), (std::multiset<std::string>{"Circle>Drawable:7", "Circle>Shape:6"}));
    harness.Stop();
}

// Lines of java.util: a generic base stands in for its class until the
// class's own file is imported, which then fills that same shape.
TEST(CodeCommandsTest, ImportedClassFillsTheShapeItsGenericReferenceMade)
{
    AppHarness harness;
    AX_DiagramView& view = StartWithClassDiagram(harness);
    AX_Diagram& diagram = *view.GetAXDiagram();
    const std::string derived = harness.Folder().File("EnumMap.java");
    const std::string base = harness.Folder().File("AbstractMap.java");
    std::ofstream(derived) << "public class EnumMap<K extends Enum<K>, V> extends AbstractMap<K, V>\n"
                              "    implements java.io.Serializable, Cloneable\n{\n}\n";
    std::ofstream(base) << "public abstract class AbstractMap<K,V> implements Map<K,V> {\n"
                           "    public int size() {\n        return 0;\n    }\n}\n";
    Import(harness, derived);
    Import(harness, base);
    EXPECT_EQ(Names(diagram),
              (std::multiset<std::string>{"AbstractMap", "Cloneable", "EnumMap", "Map", "Serializable"}));
    EXPECT_EQ(Lines(diagram), (std::multiset<std::string>{"AbstractMap>Map:7", "EnumMap>AbstractMap:6",
                                                          "EnumMap>Cloneable:7", "EnumMap>Serializable:7"}));
    for (AX_ClassShape* cls : ShapesOfType<AX_ClassShape>(diagram))
    {
        if (cls->GetElementName() == "AbstractMap")
        {
            EXPECT_NE(cls->GetElementData().operationsText.Find("size()"), wxNOT_FOUND);
        }
    }
    harness.Stop();
}

TEST(CodeCommandsTest, UnreadableSourcesAreToldAndLeaveTheDiagramAndHistoryAlone)
{
    AppHarness harness;
    AX_DiagramView& view = StartWithClassDiagram(harness);
    AX_Diagram& diagram = *view.GetAXDiagram();
    wxCommandProcessor* history = view.GetDocument()->GetCommandProcessor();
    const std::string folder = harness.Folder().File("folder.h");
    ASSERT_TRUE(wxFileName::Mkdir(folder));
    const std::string utf16 = harness.Folder().File("Wide.h");
    std::ofstream(utf16, std::ios::binary) << std::string("\xFF\xFE"
                                                          "c\0l\0a\0s\0s\0 \0W\0{\0}\0;\0",
                                                          22);
    const std::string loop = harness.Folder().File("Loop.h"), other = harness.Folder().File("Other.h");
    ASSERT_EQ(symlink(other.c_str(), loop.c_str()), 0);
    ASSERT_EQ(symlink(loop.c_str(), other.c_str()), 0);
    // Read, a pipe without a writer would wait for ever.
    const std::string fifo = harness.Folder().File("Fifo.h");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string huge = harness.Folder().File("Huge.h");
    {
        std::ofstream out(huge, std::ios::binary);
        const std::string line(1023, ' ');
        for (int i = 0; i < 50 * 1024; ++i)
            out << line << '\n';
    }
    const struct
    {
        std::string path;
        std::string told;
    } cases[] = {
        {Data("import/Broken.h"), "Error near line: "},
        {Data("import/binary.h"), "not a text file"},
        {Data("import/missing.h"), std::strerror(ENOENT)},
        {loop, std::strerror(ELOOP)},
        {fifo, "a pipe, not a regular file"},
        {"/dev/zero", "a device, not a regular file"},
        {folder, "a folder, not a regular file"},
        {utf16, "UTF-16 is not read; save it as UTF-8."},
        {huge, "larger than 32 MB"},
    };
    for (const auto& c : cases)
    {
        harness.prompt.texts.clear();
        Import(harness, c.path);
        EXPECT_TRUE(Told(harness.prompt, "Code reverse engineering failed!")) << c.path;
        EXPECT_TRUE(Told(harness.prompt, c.told)) << c.path << ": " << harness.prompt.texts.back();
        EXPECT_TRUE(diagram.GetShapeList().empty()) << c.path;
        EXPECT_FALSE(history->CanUndo()) << c.path;
    }
    // Bytes that are not UTF-8 read as Latin-1 letters.
    const std::string latin1 = harness.Folder().File("Latin1.h");
    std::ofstream(latin1) << "class Caf\xE9\n{\n};\n";
    Import(harness, latin1);
    EXPECT_EQ(Names(diagram), (std::multiset<std::string>{"Caf\xC3\xA9"}));
    harness.Stop();
}

namespace
{
// Answers the import's progress as a user would: stops it at step stopAt
// (never when 0), and keeps the last step and total it heard.
class AnsweringReverseShell : public AX_ReverseShell
{
public:
    AnsweringReverseShell() : m_previous(AX_SetReverseShell(this)) {}
    ~AnsweringReverseShell() override { AX_SetReverseShell(m_previous); }
    AnsweringReverseShell(const AnsweringReverseShell&) = delete;
    AnsweringReverseShell& operator=(const AnsweringReverseShell&) = delete;

    std::unique_ptr<AX_ImportProgress> StartImportProgress(const wxString&) override
    {
        return std::make_unique<Answer>(*this);
    }

    int stopAt = 0;
    int lastDone = 0;
    int lastTotal = 0;
    bool stopFinishing = false;
    int finishingAfter = 0; // the steps done when the last phase was told
private:
    class Answer : public AX_ImportProgress
    {
    public:
        explicit Answer(AnsweringReverseShell& shell) : m_shell(shell) {}
        bool Update(int done, int total) override
        {
            m_shell.lastDone = done;
            m_shell.lastTotal = total;
            return done != m_shell.stopAt;
        }
        bool Finishing() override
        {
            m_shell.finishingAfter = m_shell.lastDone;
            return !m_shell.stopFinishing;
        }

    private:
        AnsweringReverseShell& m_shell;
    };
    AX_ReverseShell* m_previous;
};
} // namespace

// A long import shows its progress and can be stopped at any class, while
// it makes shapes, lines or measures them, up to the start of its last phase,
// which it tells; stopped, it leaves the diagram and the history as they were
// and tells no failure.
TEST(CodeCommandsTest, StoppedImportLeavesTheDiagramAsItWas)
{
    AppHarness harness;
    AX_Diagram& diagram = *StartWithClassDiagram(harness).GetAXDiagram();
    const std::string derived = harness.Folder().File("Derived.h");
    std::ofstream(derived) << "class Base {};\nclass A : public Base {};\nclass B : public Base {};\n";
    AX_TheConfigHandler.suppCImp = false;
    // Two classes first: an Undo after a stopped import takes them away.
    Import(harness, WritePlainHeader(harness));
    const auto before = Places(diagram);
    {
        // Over the program's own, and taken away before the program ends.
        AnsweringReverseShell shell;
        // Three classes: steps 1-3 make their shapes, 4-6 their lines, 7-9 measure.
        for (int stopAt : {1, 3, 5, 9})
        {
            harness.prompt.texts.clear();
            shell.stopAt = stopAt;
            Import(harness, derived);
            EXPECT_EQ(Places(diagram), before) << stopAt;
            EXPECT_TRUE(Lines(diagram).empty()) << stopAt;
            EXPECT_TRUE(harness.prompt.texts.empty()) << stopAt << ": " << harness.prompt.texts.front();
            Command(wxID_UNDO);
            EXPECT_TRUE(Places(diagram).empty()) << stopAt << ": the plain import is the last step";
            Command(wxID_REDO);
        }
        shell.stopAt = 0;
        // A stop heard when the last phase begins still leaves everything.
        shell.stopFinishing = true;
        harness.prompt.texts.clear();
        Import(harness, derived);
        EXPECT_EQ(shell.finishingAfter, 9);
        EXPECT_EQ(Places(diagram), before);
        EXPECT_TRUE(harness.prompt.texts.empty()) << harness.prompt.texts.front();
        shell.stopFinishing = false;
        shell.finishingAfter = 0;
        Import(harness, derived);
        EXPECT_EQ(Lines(diagram), (std::multiset<std::string>{"A>Base:6", "B>Base:6"}));
        EXPECT_EQ(shell.lastDone, 9);
        EXPECT_EQ(shell.lastTotal, 9);
        EXPECT_EQ(shell.finishingAfter, 9);
    }
    harness.Stop();
}

namespace
{
// What the screen shows of a progress box: its picture, and where its
// message and its Cancel button lie in it.
struct BoxOnScreen
{
    wxImage picture;
    wxString message;
    wxRect messageRect;
    wxRect cancelRect;
};

wxProgressDialog* ShownProgressBox()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* box = dynamic_cast<wxProgressDialog*>(window); box && box->IsShown())
            return box;
    return nullptr;
}

BoxOnScreen ReadFromScreen(wxProgressDialog& box)
{
    BoxOnScreen seen;
    const wxRect boxRect = box.GetScreenRect();
    seen.picture = ScreenPicture(boxRect);
    seen.message = box.GetMessage();
    for (wxWindow* child : box.GetChildren())
        if (dynamic_cast<wxStaticText*>(child) && child->GetLabel() == seen.message)
            seen.messageRect = child->GetScreenRect();
    seen.messageRect.Offset(-boxRect.GetPosition());
    if (wxWindow* cancel = box.FindWindow(wxID_CANCEL))
        seen.cancelRect = cancel->GetScreenRect();
    seen.cancelRect.Offset(-boxRect.GetPosition());
    return seen;
}

// The share of the pixels of area that differ clearly between two pictures.
double DifferingShare(const wxImage& one, const wxImage& other, const wxRect& area)
{
    const wxRect inside = area.Intersect(wxRect(0, 0, one.GetWidth(), one.GetHeight()))
                              .Intersect(wxRect(0, 0, other.GetWidth(), other.GetHeight()));
    if (inside.IsEmpty())
        return 1.0;
    int differing = 0;
    for (int y = inside.GetTop(); y <= inside.GetBottom(); ++y)
        for (int x = inside.GetLeft(); x <= inside.GetRight(); ++x)
        {
            const int shade = std::abs(one.GetRed(x, y) - other.GetRed(x, y)) +
                              std::abs(one.GetGreen(x, y) - other.GetGreen(x, y)) +
                              std::abs(one.GetBlue(x, y) - other.GetBlue(x, y));
            differing += shade > 90 ? 1 : 0;
        }
    return static_cast<double>(differing) / (static_cast<double>(inside.width) * inside.height);
}

// Looks at the screen whenever the document's diagram changes: an extra view
// of the document, told like every view.
class ScreenWatchingView : public wxView
{
public:
    void OnDraw(wxDC*) override {}
    void OnUpdate(wxView*, wxObject*) override
    {
        if (wxProgressDialog* box = ShownProgressBox())
            seen.push_back(ReadFromScreen(*box));
    }
    std::vector<BoxOnScreen> seen;
};
} // namespace

// A person watching a long Import code sees its last phase: the program's own
// box says the last step cannot be stopped, with Cancel greyed, on the screen,
// while the new shapes join the diagram and while the window draws them,
// until the outcome's box takes its place. The screen is read in the middle of
// that step and held against a box drawn with the same message at leisure.
// The box shows after 0.1 s here instead of two, so that 4,000 classes show it
// on any machine.
TEST(CodeCommandsTest, TheLastPhaseOfALongImportIsOnTheScreen)
{
    AppHarness harness;
    AX_DiagramView& view = StartForCpp(harness);
    const std::string header = harness.Folder().File("Large.h");
    {
        std::ofstream out(header);
        out << "class Base\n{\n};\n";
        for (int i = 0; i < 4000; ++i)
            out << "class Derived" << i << " : public Base\n{\npublic:\n    int Size" << i << "() const;\n};\n";
    }
    // Told by the document, not of it: nothing else takes it for a view of the program's.
    const auto watcher = std::make_unique<ScreenWatchingView>();
    view.GetDocument()->AddView(watcher.get());
    // What the screen shows while the window draws the joined shapes.
    std::vector<BoxOnScreen> drawing;
    const auto readWhileDrawing = [&drawing, &watcher](wxPaintEvent& event) {
        wxProgressDialog* box = ShownProgressBox();
        if (box && !watcher->seen.empty())
            drawing.push_back(ReadFromScreen(*box));
        event.Skip();
    };
    view.GetCanvas()->Bind(wxEVT_PAINT, readWhileDrawing);
    bool boxAtOutcome = true;
    harness.prompt.onTell = [&boxAtOutcome] { boxAtOutcome = ShownProgressBox() != nullptr; };
    AX_ImportProgressDialog::SetShowAfterMs(100);
    Import(harness, header);
    AX_ImportProgressDialog::SetShowAfterMs(AX_ImportProgressDialog::DefaultShowAfterMs);
    harness.prompt.onTell = nullptr;
    view.GetCanvas()->Unbind(wxEVT_PAINT, readWhileDrawing);
    view.GetDocument()->RemoveView(watcher.get());
    EXPECT_TRUE(Told(harness.prompt, "Classes: 4001")) << harness.prompt.texts.back();
    EXPECT_FALSE(boxAtOutcome);
    ASSERT_FALSE(watcher->seen.empty()) << "no box while the shapes joined the diagram";
    const BoxOnScreen& joining = watcher->seen.front();
    SavePicture(joining.picture, "import-code-last-phase");
    EXPECT_FALSE(drawing.empty()) << "no box while the window drew the shapes";

    // The same box drawn at leisure: what the screen must have shown.
    BoxOnScreen expected;
    {
        AX_ImportProgressDialog drawn(AX_TheMainFrame, wxString::FromUTF8(header), 0);
        drawn.Update(999, 1000);
        ASSERT_TRUE(drawn.Finishing());
        for (int i = 0; i < 5; ++i)
        {
            wxMilliSleep(100);
            AppHarness::Flush();
        }
        expected = ReadFromScreen(*drawn.GetDialog());
    }
    SavePicture(expected.picture, "import-code-last-phase-expected");
    EXPECT_EQ(expected.message, "Finishing the import of Large.h: this last step cannot be stopped.");
    std::vector<BoxOnScreen> screens = watcher->seen;
    screens.insert(screens.end(), drawing.begin(), drawing.end());
    for (const BoxOnScreen& seen : screens)
    {
        EXPECT_EQ(seen.message, expected.message);
        ASSERT_EQ(seen.messageRect, expected.messageRect);
        ASSERT_EQ(seen.cancelRect, expected.cancelRect);
        EXPECT_LT(DifferingShare(seen.picture, expected.picture, expected.messageRect), 0.02);
        EXPECT_LT(DifferingShare(seen.picture, expected.picture, expected.cancelRect), 0.02);
    }
    harness.Stop();
}

namespace
{
// The program's own boxes for the import's question; the file to import and
// the outcome are the test's, so that nothing else waits for an answer.
class QuestionBoxPrompt : public AX_MessageBoxPrompt
{
public:
    explicit QuestionBoxPrompt(wxString path) : m_path(std::move(path)) {}
    wxString AskOpenFileName(const AX_SaveFileRequest&) override { return m_path; }
    void Tell(const wxString& message, const wxString&, Icon) override { told.push_back(message); }

    std::vector<wxString> told;

private:
    wxString m_path;
};

// Reads the screen at an area when the import starts making its shapes:
// busy, with nothing of its own handled since it began.
class ScreenReadingShell : public AX_ReverseShell
{
public:
    ScreenReadingShell() : m_previous(AX_SetReverseShell(this)) {}
    ~ScreenReadingShell() override { AX_SetReverseShell(m_previous); }
    ScreenReadingShell(const ScreenReadingShell&) = delete;
    ScreenReadingShell& operator=(const ScreenReadingShell&) = delete;

    std::unique_ptr<AX_ImportProgress> StartImportProgress(const wxString&) override
    {
        seen = ScreenPicture(area);
        return nullptr;
    }

    wxRect area;
    wxImage seen;

private:
    AX_ReverseShell* m_previous;
};
} // namespace

// Yes to "Analyze C++?" starts the import at once; the question's box is
// gone from the screen by then, the main window drawn where it stood (it
// stayed there, a picture without a window, until the import ended). The
// screen is read when the import begins to make its shapes and held
// against the same area before the question; the diagram's background is
// dark, so that the box, light, stands out whatever it shows.
TEST(CodeCommandsTest, TheAnsweredQuestionIsNoLongerOnTheScreenWhileTheImportRuns)
{
    AppHarness harness;
    StartWithClassDiagram(harness);
    AX_ConfigRec settings;
    AX_TheConfigHandler.GetConfigRec(settings);
    settings.backgroundCol = "30,40,90";
    AX_TheConfigHandler.SetConfigRec(settings);
    AX_TheMainFrame->ApplySettings();
    AX_TheConfigHandler.suppCImp = true;
    const std::string header = harness.Folder().File("Shapes.h");
    std::ofstream(header) << "class Shape\n{\n};\n";
    for (int i = 0; i < 5; ++i)
    {
        wxMilliSleep(50);
        AppHarness::Flush();
    }
    const wxRect window = AX_TheMainFrame->GetScreenRect();
    const wxImage before = ScreenPicture(window);
    ASSERT_TRUE(before.IsOk());

    // The same area as the screen showed it before the question.
    const auto under = [&before, &window](const wxRect& area) {
        return before.GetSubImage(wxRect(area.GetPosition() - window.GetPosition(), area.GetSize()));
    };
    QuestionBoxPrompt boxes(wxString::FromUTF8(header));
    wxImage question, answered;
    wxRect area;
    {
        const AX_ScopedPrompt scoped(boxes);
        ScreenReadingShell shell;
        int rounds = 0;
        wxTimer answering;
        // Yes once the box is drawn (the toolkit maps it before it draws it).
        answering.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            GtkWidget* dialog = ShownToolkitDialog(gtk_message_dialog_get_type());
            if (!dialog)
                return;
            shell.area = ScreenRectOf(dialog).Intersect(window);
            question = ScreenPicture(shell.area);
            if (++rounds < 100 && DifferingShare(question, under(shell.area), wxRect(shell.area.GetSize())) < 0.5)
                return;
            answering.Stop();
            AnswerToolkitDialog(dialog, kToolkitYes);
        });
        answering.Start(50);
        // The command comes from the running program's event loop.
        wxGUIEventLoop loop;
        const wxEventLoopActivator running(&loop);
        AppHarness::Command(AX_ID_IMPORT_CODE);
        answering.Stop();
        area = shell.area;
        answered = shell.seen;
    }

    EXPECT_EQ(boxes.told, std::vector<wxString>{"Code reverse engineered successfully.\nClasses: 1"});
    ASSERT_FALSE(area.IsEmpty()) << "no question over the main window";
    ASSERT_TRUE(answered.IsOk());
    SavePicture(question, "import-question");
    SavePicture(under(area), "import-question-before");
    SavePicture(answered, "import-question-answered");
    EXPECT_GT(DifferingShare(question, under(area), wxRect(area.GetSize())), 0.5) << "the question was not drawn";
    EXPECT_LT(DifferingShare(answered, under(area), wxRect(area.GetSize())), 0.02)
        << "the question stayed on the screen";
    harness.Stop();
}

namespace
{
// Holds the import up at its first step until it has run for holdMs (a long
// import on any machine), then passes each step on to the program's own
// progress, and keeps what the box's elapsed time said when it first showed.
class SlowImportShell : public AX_ReverseShell
{
public:
    explicit SlowImportShell(long holdMs) : m_holdMs(holdMs), m_program(AX_GetReverseShell())
    {
        m_previous = AX_SetReverseShell(this);
    }
    ~SlowImportShell() override { AX_SetReverseShell(m_previous); }
    SlowImportShell(const SlowImportShell&) = delete;
    SlowImportShell& operator=(const SlowImportShell&) = delete;

    std::unique_ptr<AX_ImportProgress> StartImportProgress(const wxString& path) override
    {
        return std::make_unique<Held>(*this, m_program.StartImportProgress(path));
    }

    // Started by the test when the import's command is given.
    wxStopWatch sinceCommand;
    // The time the box showed first, and when (by sinceCommand); empty when it never showed.
    wxString elapsedShown;
    long shownAt = -1;

private:
    class Held : public AX_ImportProgress
    {
    public:
        Held(SlowImportShell& shell, std::unique_ptr<AX_ImportProgress> progress)
            : m_shell(shell), m_progress(std::move(progress))
        {}
        bool Update(int done, int total) override
        {
            while (m_shell.sinceCommand.Time() < m_shell.m_holdMs)
                wxMilliSleep(10);
            const bool goOn = m_progress->Update(done, total);
            auto* box = dynamic_cast<AX_ImportProgressDialog*>(m_progress.get());
            if (m_shell.shownAt < 0 && box && box->GetDialog())
            {
                m_shell.shownAt = m_shell.sinceCommand.Time();
                m_shell.elapsedShown = LabelAfter(*box->GetDialog(), "Elapsed time:");
            }
            return goOn;
        }
        bool Finishing() override { return m_progress->Finishing(); }

    private:
        SlowImportShell& m_shell;
        std::unique_ptr<AX_ImportProgress> m_progress;
    };

    long m_holdMs;
    AX_ReverseShell& m_program;
    AX_ReverseShell* m_previous;
};

// The seconds of a time the box shows ("0:00:03"); -1 for anything else.
long Seconds(const wxString& shown)
{
    long hours = 0, minutes = 0, seconds = 0;
    if (std::sscanf(shown.utf8_str(), "%ld:%ld:%ld", &hours, &minutes, &seconds) != 3)
        return -1;
    return (hours * 60 + minutes) * 60 + seconds;
}
} // namespace

// The import box shows some seconds into a long import (two by default);
// its elapsed time then tells how long the import has run, not how long the
// box has been up (it said "0:00:00" at 2-3.6 s into an import).
TEST(CodeCommandsTest, TheImportBoxCountsTheImportsTime)
{
    AppHarness harness;
    StartForCpp(harness);
    const std::string header = harness.Folder().File("Three.h");
    std::ofstream(header) << "class A\n{\n};\nclass B\n{\n};\nclass C\n{\n};\n";
    {
        SlowImportShell shell(AX_ImportProgressDialog::DefaultShowAfterMs + 600);
        harness.prompt.fileName = header;
        shell.sinceCommand.Start();
        AppHarness::Command(AX_ID_IMPORT_CODE);
        ASSERT_GE(shell.shownAt, 0) << "no box";
        // The box counts whole seconds, rounded at their ends.
        EXPECT_GE(Seconds(shell.elapsedShown), shell.shownAt / 1000 - 1)
            << "elapsed " << shell.elapsedShown << " at " << shell.shownAt << " ms";
    }
    EXPECT_TRUE(Told(harness.prompt, "Classes: 3")) << harness.prompt.texts.back();
    harness.Stop();
}

namespace
{
// Records what Import code hands over instead of reading code.
class RecordingCodeManager : public AX_CodeManager
{
public:
    bool ReverseEngineer(AX_Diagram&, const wxString& path, int32_t language) override
    {
        imported = language;
        importedPath = path;
        return true;
    }

    std::optional<int32_t> imported;
    wxString importedPath;
};
} // namespace

// The extension decides the language (exactly, case and all); ".h" asks C or
// C++ only when the setting says so, and Cancel imports nothing.
TEST(CodeCommandsTest, ImportTakesTheLanguageFromTheExtension)
{
    AppHarness harness;
    AX_DiagramView& view = StartWithClassDiagram(harness);
    RecordingCodeManager manager;
    AX_CodeCommands commands(manager);
    AX_TheConfigHandler.geneLang = 3;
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
        manager.imported.reset();
        harness.prompt.texts.clear();
        harness.prompt.fileName = wxString("/src/") + c.file;
        harness.prompt.saveAnswer = c.answer;
        commands.ImportCode(view);
        EXPECT_EQ(manager.imported, c.language);
        EXPECT_EQ(harness.prompt.texts.size(), c.answer ? 1u : 0u);
        if (c.answer)
        {
            EXPECT_EQ(harness.prompt.texts[0], "Analyze C++? (Click 'No' for legacy C)");
        }
    }
    harness.prompt.saveAnswer.reset();
    EXPECT_EQ(harness.prompt.lastRequest.title, "Import code");
    EXPECT_TRUE(harness.prompt.lastRequest.filter.StartsWith("C# source (*.cs)|*.cs|C/C++ source (*.h)|*.h|"));
    harness.Stop();
}

// Edit code opens the file that generation writes for the class: a header
// asks header or body, and the body of C++ and of plain C alike has the
// "cppExt" extension.
TEST(CodeCommandsTest, EditCodeChoosesTheFileThatGenerationWrites)
{
    AppHarness harness;
    AX_DiagramView& view = StartWithClassDiagram(harness);
    Import(harness, WritePlainHeader(harness));
    AX_ClassShape* left = ShapesOfType<AX_ClassShape>(*view.GetAXDiagram()).front();
    AX_TheConfigHandler.editor = "/bin/true";
    AX_TheConfigHandler.sourceDir = "/nowhere";
    AX_TheConfigHandler.cppExt = "cxx";
    const wxString folder = AX_TheConfigHandler.GetSourceFolder(left->GetLocation());
    struct Case
    {
        int32_t language;
        const char* sourceFile;
        std::optional<bool> header; // the answer to the header question; none: not asked
        wxString opened;
        int reason = ENOENT; // why it cannot be opened
    };
    const std::string directory = harness.Folder().File("Folder.java");
    ASSERT_TRUE(wxFileName::Mkdir(directory));
    const Case cases[] = {
        {1, "", true, folder + "/Left.h"},
        {1, "", false, folder + "/Left.cxx"},
        {4, "", true, folder + "/Left.h"},
        {4, "", false, folder + "/Left.cxx"},
        {2, "", {}, folder + "/Left.java"},
        {1, "/work/Left.java", {}, "/work/Left.java"},
        {2, directory.c_str(), {}, wxString::FromUTF8(directory), EISDIR},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.opened);
        left->SetCodeLanguage(c.language);
        left->SetSourceFile(c.sourceFile);
        view.SelectAll(false);
        left->Select(true);
        view.SelectShape(left);
        harness.prompt.texts.clear();
        harness.prompt.answer = c.header.value_or(true);
        Command(AX_ID_EDIT_CODE);
        ASSERT_EQ(harness.prompt.texts.size(), c.header ? 2u : 1u);
        if (c.header)
        {
            EXPECT_EQ(harness.prompt.texts[0], "Edit C++ header file? Choose 'No' for implementation file.");
        }
        // No such file: the box names the path and the system's reason.
        EXPECT_EQ(harness.prompt.texts.back(),
                  "File: " + c.opened + "\n" + wxString::FromUTF8(std::strerror(c.reason)) + ".");
    }
    harness.Stop();
}

TEST(CodeCommandsTest, EditCodeStartsTheEditorWithThePathAsOneArgument)
{
    AppHarness harness;
    AX_DiagramView& view = StartWithClassDiagram(harness);
    const std::string folder = harness.Folder().File("-odd dir");
    ASSERT_TRUE(wxFileName::Mkdir(folder));
    const std::string source = folder + "/Shape.java";
    std::ofstream(source) << "class Shape {}\n";
    const std::string record = harness.Folder().File("args.txt");
    const std::string editor = harness.Folder().File("editor.sh");
    std::ofstream(editor) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << record << "'; done\n";
    ::chmod(editor.c_str(), 0755);
    Import(harness, Data("import/shapes.h"));
    AX_ClassShape* shape = ShapesOfType<AX_ClassShape>(*view.GetAXDiagram()).front();
    shape->SetSourceFile(wxString::FromUTF8(source));
    view.SelectAll(false);
    shape->Select(true);
    view.SelectShape(shape, true);

    AX_TheConfigHandler.editor.clear();
    harness.prompt.texts.clear();
    Command(AX_ID_EDIT_CODE);
    EXPECT_TRUE(Told(harness.prompt, "No editor defined."));

    AX_TheConfigHandler.editor = harness.Folder().File("no-such-editor");
    Command(AX_ID_EDIT_CODE);
    EXPECT_TRUE(Told(harness.prompt, "Editor: "));

    AX_TheConfigHandler.editor = editor;
    Command(AX_ID_EDIT_CODE);
    for (int i = 0; i < 100 && ReadFileBytes(record).empty(); ++i)
        wxMilliSleep(50);
    EXPECT_EQ(ReadFileBytes(record), source + "\n");
    harness.Stop();
}

namespace
{
// Places text right after the first line holding marker.
void InsertAfter(const std::string& path, const std::string& marker, const std::string& text)
{
    std::string content = ReadFileBytes(path);
    const size_t at = content.find(marker);
    ASSERT_NE(at, std::string::npos) << path;
    content.insert(content.find('\n', at) + 1, text);
    std::ofstream(path, std::ios::trunc) << content;
}

bool Compiles(const std::string& command)
{
    return std::system(command.c_str()) == 0;
}

// Makes the folder "src" in the harness's folder the source folder; "" when
// it cannot be made.
std::string UseSourceFolder(AppHarness& harness)
{
    const std::string out = harness.Folder().File("src");
    if (!wxFileName::Mkdir(out))
        return std::string();
    AX_TheConfigHandler.sourceDir = wxString::FromUTF8(out);
    return out;
}
} // namespace

TEST(CodeCommandsTest, GenerateAnalyzeGenerateKeepsUserBlocksAndCompiles)
{
    AppHarness harness;
    AX_DiagramView& view = StartWithClassDiagram(harness);
    const std::string out = UseSourceFolder(harness);
    ASSERT_FALSE(out.empty());
    AX_TheConfigHandler.suppCImp = false;
    const struct
    {
        int language;
        std::string fixture;
        std::string file;
        std::string compile;
    } cases[] = {
        {1, "Gauge.h", "Gauge.h", "g++ -fsyntax-only -I'%s' '%s/Gauge.cpp'"},
        {2, "Gauge.java", "Gauge.java", "javac -d '%s/classes' '%s/Gauge.java'"},
        {3, "Gauge.cs", "Gauge.cs", "mcs -target:library -out:'%s/Gauge.dll' '%s/Gauge.cs'"},
    };
    for (const auto& c : cases)
    {
        AX_TheConfigHandler.geneLang = c.language;
        view.SelectAll(true);
        Command(AX_ID_DELETE);
        Import(harness, Data("import/roundtrip/" + c.fixture));
        ASSERT_EQ(ShapesOfType<AX_ClassShape>(*view.GetAXDiagram()).size(), 1u) << c.fixture;
        view.SelectAll(false);
        harness.prompt.answer = true;
        Command(AX_ID_GENERATE_CODE);
        const wxString folder = AX_TheConfigHandler.GetSourceFolder(
            ShapesOfType<AX_ClassShape>(*view.GetAXDiagram()).front()->GetLocation());
        const std::string path = folder.utf8_string() + "/" + c.file;
        ASSERT_TRUE(wxFileName::FileExists(path)) << path << "\n" << harness.prompt.texts.back();
        InsertAfter(path, "UBLK-BEG-CLASSDEF", "// kept by the user\n");
        harness.prompt.texts.clear();
        Command(AX_ID_ANALYZE_CODE);
        EXPECT_TRUE(Told(harness.prompt, "Code analyzed successfully.\nClasses: 1")) << c.fixture;
        Command(AX_ID_GENERATE_CODE);
        const std::string text = ReadFileBytes(path);
        EXPECT_EQ(Occurrences(text, "// kept by the user"), 1u) << text;
        EXPECT_EQ(Occurrences(text, "m_level;"), 1u) << text;
        const std::string compile = wxString::Format(wxString(c.compile), folder, folder).utf8_string();
        EXPECT_TRUE(Compiles(compile)) << compile << "\n" << text;
    }
    harness.Stop();
}

// Two classes analyzed in one run that both derive from a class not on the
// diagram get one shape of it, joined to both, and the run is one undo step.
TEST(CodeCommandsTest, AnalyzedClassesShareTheBaseOneOfThemAdds)
{
    AppHarness harness;
    AX_DiagramView& view = StartForCpp(harness);
    AX_Diagram& diagram = *view.GetAXDiagram();
    Import(harness, WritePlainHeader(harness));
    ASSERT_EQ(Names(diagram), (std::multiset<std::string>{"Left", "Right"}));
    AX_TheConfigHandler.sourceDir = wxString::FromUTF8(harness.Folder().File("src"));
    const wxString folder =
        AX_TheConfigHandler.GetSourceFolder(ShapesOfType<AX_ClassShape>(diagram).front()->GetLocation());
    ASSERT_TRUE(wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    for (const std::string name : {"Left", "Right"})
        std::ofstream(folder.utf8_string() + "/" + name + ".h") << "class " << name << " : public Base\n{\n};\n";

    view.SelectAll(false);
    harness.prompt.answer = true;
    Command(AX_ID_ANALYZE_CODE);
    EXPECT_EQ(Names(diagram), (std::multiset<std::string>{"Base", "Left", "Right"}));
    EXPECT_EQ(Lines(diagram), (std::multiset<std::string>{"Left>Base:6", "Right>Base:6"}));
    Command(wxID_UNDO);
    EXPECT_EQ(Names(diagram), (std::multiset<std::string>{"Left", "Right"}));
    EXPECT_TRUE(Lines(diagram).empty());
    harness.Stop();
}

namespace
{
// Every file of a folder with its content.
std::map<std::string, std::string> FilesIn(const std::string& folder)
{
    std::map<std::string, std::string> files;
    wxArrayString names;
    wxDir::GetAllFiles(wxString::FromUTF8(folder), &names, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    for (const wxString& name : names)
        files[name.utf8_string()] = ReadFileBytes(name.utf8_string());
    return files;
}

// Imports header, makes the harness's "src" the source folder and generates
// every class; the folder of the generated files.
std::string GenerateImported(AppHarness& harness, AX_DiagramView& view, const std::string& header)
{
    Import(harness, header);
    AX_TheConfigHandler.sourceDir = wxString::FromUTF8(harness.Folder().File("src"));
    const std::vector<AX_ClassShape*> classes = ShapesOfType<AX_ClassShape>(*view.GetAXDiagram());
    if (classes.empty())
        return std::string();
    view.SelectAll(false);
    harness.prompt.answer = true;
    Command(AX_ID_GENERATE_CODE);
    return AX_TheConfigHandler.GetSourceFolder(classes.front()->GetLocation()).utf8_string();
}

} // namespace

// A generation that cannot write a file (its folder names a file, the disk is
// full, its header is a folder, the class name is no file name) reports the
// failure and its cause and changes no file: the run is one batch, so the
// class generated before the failing one keeps its old files too.
TEST(CodeCommandsTest, FailedGenerationLeavesEveryFileAsItWas)
{
    AppHarness harness;
    AX_DiagramView& view = StartForCpp(harness);
    AX_Diagram& diagram = *view.GetAXDiagram();
    const std::string plain = WritePlainHeader(harness);
    const std::string folder = GenerateImported(harness, view, plain);
    const std::map<std::string, std::string> generated = FilesIn(folder);
    ASSERT_EQ(generated.size(), 4u);
    for (const auto& [path, text] : generated)
        ASSERT_GT(text.size(), 512u) << path;
    for (AX_ClassShape* cls : ShapesOfType<AX_ClassShape>(diagram))
        cls->Element().attributesText = "+ m_added : int";
    AX_ClassShape* right = ShapesOfType<AX_ClassShape>(diagram).back();
    ASSERT_EQ(right->GetElementName(), "Right");

    right->SetSourceFile(wxString::FromUTF8(plain + "/Right.h"));
    harness.prompt.texts.clear();
    Command(AX_ID_GENERATE_CODE);
    EXPECT_TRUE(Told(harness.prompt, "Code generation failed!"));
    EXPECT_EQ(FilesIn(folder), generated);

    right->SetSourceFile(wxString());
    harness.prompt.texts.clear();
    {
        const FileSizeLimit full;
        Command(AX_ID_GENERATE_CODE);
    }
    EXPECT_TRUE(Told(harness.prompt, "Code generation failed!"));
    EXPECT_TRUE(Told(harness.prompt, "; the previous file is left as it was.")) << harness.prompt.texts.back();
    // The system's reason, as a failed save gives it.
    EXPECT_TRUE(Told(harness.prompt, "left as it was.\n" + std::string(std::strerror(EFBIG)) + "."))
        << harness.prompt.texts.back();
    EXPECT_EQ(FilesIn(folder), generated);

    // The second class's header is a folder: Left, written before, keeps
    // its old files, and the box names the path that failed.
    std::map<std::string, std::string> withoutHeader = generated;
    withoutHeader.erase(folder + "/Right.h");
    ASSERT_TRUE(wxRemoveFile(wxString::FromUTF8(folder + "/Right.h")));
    ASSERT_TRUE(wxFileName::Mkdir(wxString::FromUTF8(folder + "/Right.h")));
    harness.prompt.texts.clear();
    Command(AX_ID_GENERATE_CODE);
    EXPECT_TRUE(Told(harness.prompt, "Code generation failed!"));
    EXPECT_TRUE(Told(harness.prompt, "The file " + folder + "/Right.h cannot be written."))
        << harness.prompt.texts.back();
    EXPECT_FALSE(Told(harness.prompt, "previous file")) << harness.prompt.texts.back(); // there was none
    EXPECT_EQ(FilesIn(folder), withoutHeader);

    // A class name that cannot be a file name: the box names the class.
    for (const char* name : {"AbstractMap<K, V>", "List<T>"})
    {
        SCOPED_TRACE(name);
        right->SetElementName(name);
        harness.prompt.texts.clear();
        Command(AX_ID_GENERATE_CODE);
        ASSERT_FALSE(harness.prompt.texts.empty());
        const wxString& box = harness.prompt.texts.back();
        EXPECT_TRUE(box.StartsWith("Code generation failed!")) << box;
        EXPECT_NE(box.Find(wxString("The class name \"") + name + "\" cannot be used as a file name."), wxNOT_FOUND)
            << box;
        EXPECT_EQ(FilesIn(folder), withoutHeader);
    }
    harness.Stop();
}

// A run of more files than any batch holds open: the header of the class
// generated last is a folder, and not one file of the classes before it is
// replaced or left half-written.
TEST(CodeCommandsTest, AFailedBigGenerationReplacesNoFile)
{
    AppHarness harness;
    AX_DiagramView& view = StartForCpp(harness);
    AX_Diagram& diagram = *view.GetAXDiagram();
    const std::string header = harness.Folder().File("Many.h");
    {
        std::ofstream out(header);
        for (int i = 100; i < 240; ++i)
            out << "class C" << i << "\n{\n};\n\n";
    }
    Import(harness, header);
    const std::vector<AX_ClassShape*> classes = ShapesOfType<AX_ClassShape>(diagram);
    ASSERT_EQ(classes.size(), 140u);
    AX_TheConfigHandler.sourceDir = wxString::FromUTF8(harness.Folder().File("src"));
    const std::string folder = AX_TheConfigHandler.GetSourceFolder(classes.front()->GetLocation()).utf8_string();
    view.SelectAll(false);
    harness.prompt.answer = true;
    Command(AX_ID_GENERATE_CODE);
    ASSERT_TRUE(Told(harness.prompt, "Code generated successfully.\nClasses: 140")) << harness.prompt.texts.back();
    std::map<std::string, std::string> before = FilesIn(folder);
    for (AX_ClassShape* cls : classes)
        cls->Element().attributesText = "+ m_added : int";
    const std::string last = folder + "/" + classes.back()->GetElementName().utf8_string() + ".h";
    before.erase(last);
    ASSERT_TRUE(wxRemoveFile(wxString::FromUTF8(last)));
    ASSERT_TRUE(wxFileName::Mkdir(wxString::FromUTF8(last)));

    harness.prompt.texts.clear();
    Command(AX_ID_GENERATE_CODE);
    EXPECT_TRUE(Told(harness.prompt, "Code generation failed!"));
    EXPECT_TRUE(Told(harness.prompt, last)) << harness.prompt.texts.back();
    const std::map<std::string, std::string> after = FilesIn(folder);
    std::vector<std::string> changed;
    for (const auto& [path, text] : after)
        if (before.count(path) == 0 || before.at(path) != text)
            changed.push_back(path);
    EXPECT_TRUE(changed.empty()) << changed.size() << " files changed, the first " << changed.front();
    EXPECT_EQ(after.size(), before.size());
    harness.Stop();
}

namespace
{
// The last line of every file of a folder (hidden ones too), by name: what
// tells the runs below apart.
std::map<std::string, std::string> LastLines(const std::string& folder)
{
    std::map<std::string, std::string> lines;
    for (const auto& [path, text] : FilesIn(folder))
    {
        const size_t end = text.find_last_not_of('\n');
        const size_t start = end == std::string::npos ? 0 : text.rfind('\n', end) + 1;
        lines[path.substr(folder.size() + 1)] = end == std::string::npos ? "" : text.substr(start, end + 1 - start);
    }
    return lines;
}
} // namespace

// A generation killed (as by kill -9) between its renames leaves new and old
// files side by side. The next Generate code finishes those renames before
// it writes anything (here it then fails, so the files show what the killed
// run wrote), and so does the program's next start.
TEST(CodeCommandsTest, AGenerationKilledInItsRenamesIsFinishedByTheNextRunAndStart)
{
    AppHarness harness;
    AX_DiagramView& view = StartForCpp(harness);
    const std::string folder = GenerateImported(harness, view, WritePlainHeader(harness));
    const std::map<std::string, std::string> generated = FilesIn(folder);
    ASSERT_EQ(generated.size(), 4u);
    // The new contents of every file, each ending in a line of its own,
    // written by a run killed before its rename number killAt: the files it
    // renamed have them, the rest not. Returns what every file must end in.
    const auto killedRun = [&](const std::string& mark, size_t killAt) {
        std::map<std::string, std::string> texts, lines;
        for (const auto& [path, text] : generated)
        {
            texts[path] = text + "// " + mark + "\n";
            lines[path.substr(folder.size() + 1)] = "// " + mark;
        }
        RunBatchKilledBeforeRename(AX_TheConfigHandler.sourceDir.utf8_string(), texts, killAt);
        size_t replaced = 0;
        for (const auto& [name, line] : LastLines(folder))
            replaced += name[0] != '.' && line == "// " + mark; // not the waiting temporary files
        EXPECT_EQ(replaced, killAt);
        return lines;
    };

    const std::map<std::string, std::string> first = killedRun("first", 1);
    ShapesOfType<AX_ClassShape>(*view.GetAXDiagram()).back()->SetElementName("List<T>");
    harness.prompt.texts.clear();
    Command(AX_ID_GENERATE_CODE);
    EXPECT_TRUE(Told(harness.prompt, "Code generation failed!"));
    EXPECT_EQ(LastLines(folder), first);

    const std::map<std::string, std::string> second = killedRun("second", 3);
    harness.Stop();
    harness.Start();
    ASSERT_EQ(AX_TheConfigHandler.sourceDir.utf8_string(), harness.Folder().File("src"));
    EXPECT_EQ(LastLines(folder), second);
    harness.Stop();
}

namespace
{
// Starts the program with a new project, imports the two plain classes and
// generates them into the project's folder, which is also the folder
// generation writes into; that folder, or empty when it is not.
std::string GenerateIntoTheProjectFolder(AppHarness& harness)
{
    AX_DiagramView& view = StartForCpp(harness);
    Import(harness, WritePlainHeader(harness));
    view.SelectAll(false);
    harness.prompt.answer = true;
    Command(AX_ID_GENERATE_CODE);
    const std::string folder = AX_TheConfigHandler.projDir.utf8_string();
    return AX_ProjectHandler::GenerationFolder().utf8_string() == folder ? folder : std::string();
}
} // namespace

// A new project generates into its own folder, where its project file lies:
// a generation killed there between its renames is finished by the next
// start (whatever writes there first, the project file's save included),
// and the status line says so. Files the user changed after the crash (an
// edit in place, an editor's write-and-rename) keep the user's content; the
// generated one goes beside each, and a box names both.
TEST(CodeCommandsTest, AStartThatFinishesAKilledGenerationSaysSoAndKeepsTheUsersEdits)
{
    AppHarness harness;
    const std::string folder = GenerateIntoTheProjectFolder(harness);
    ASSERT_FALSE(folder.empty());
    std::map<std::string, std::string> texts;
    for (const char* name : {"Left.cpp", "Left.h", "Right.cpp", "Right.h"})
    {
        const std::string path = folder + "/" + name;
        ASSERT_TRUE(wxFileName::FileExists(wxString::FromUTF8(path))) << path;
        texts[path] = ReadFileBytes(path) + "// the killed run's\n";
    }
    RunBatchKilledBeforeRename(folder, texts, 1); // Left.cpp is replaced
    std::ofstream(folder + "/Right.h", std::ios::app) << "// the user's edit\n";
    const std::string usersLeft = "// the user's Left.h, saved by an editor\n";
    ASSERT_TRUE(WriteFileBytes(folder + "/.Left.h.swp", usersLeft));
    ASSERT_EQ(::rename((folder + "/.Left.h.swp").c_str(), (folder + "/Left.h").c_str()), 0);
    const std::string usersRight = ReadFileBytes(folder + "/Right.h");

    harness.Stop();
    harness.prompt.texts.clear();
    harness.Start();
    EXPECT_EQ(AX_TheMainFrame->GetStatusBar()->GetStatusText(0),
              "An interrupted code generation was finished: 1 files replaced.");
    EXPECT_EQ(ReadFileBytes(folder + "/Left.cpp"), texts[folder + "/Left.cpp"]);
    EXPECT_EQ(ReadFileBytes(folder + "/Right.cpp"), texts[folder + "/Right.cpp"]);
    EXPECT_EQ(ReadFileBytes(folder + "/Left.h"), usersLeft);
    EXPECT_EQ(ReadFileBytes(folder + "/Right.h"), usersRight);
    EXPECT_EQ(ReadFileBytes(folder + "/Left.h.generated"), texts[folder + "/Left.h"]);
    EXPECT_EQ(ReadFileBytes(folder + "/Right.h.generated"), texts[folder + "/Right.h"]);
    ASSERT_EQ(harness.prompt.texts.size(), 1u);
    EXPECT_EQ(harness.prompt.texts[0], "These files were changed after an interrupted code generation began; each "
                                       "keeps its content, and its generated content was put beside it:\n" +
                                           folder + "/Left.h\n   new: " + folder + "/Left.h.generated\n" + folder +
                                           "/Right.h\n   new: " + folder + "/Right.h.generated");
    harness.Stop();
}

namespace
{
// The path of the one rename record in folder; empty when there is not one.
std::string OneRecordIn(const std::string& folder)
{
    std::string found;
    size_t count = 0;
    wxDir dir(wxString::FromUTF8(folder));
    wxString name;
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN); more; more = dir.GetNext(&name))
        if (AX_RenameRecord::IsRecordName(name.utf8_string()))
        {
            found = folder + "/" + name.utf8_string();
            ++count;
        }
    return count == 1 ? found : std::string();
}
} // namespace

// A generation killed between its renames whose record was then cut short
// (as a disk may leave it) or whose last waiting file went leaves its folder
// mixed. Whatever was told of the folder before (here a folder named like a
// record, told at the first generation), the next start or Generate code
// tells it: the record is removed only with a word.
TEST(CodeCommandsTest, AFinishThatLeavesFilesMixedIsToldWhateverWasToldBefore)
{
    AppHarness harness;
    AX_DiagramView& view = StartForCpp(harness);
    Import(harness, WritePlainHeader(harness));
    view.SelectAll(false);
    harness.prompt.answer = true;
    Command(AX_ID_GENERATE_CODE);
    const std::string folder = AX_TheConfigHandler.projDir.utf8_string();
    ASSERT_EQ(AX_ProjectHandler::GenerationFolder().utf8_string(), folder);
    // A folder named like a record, told at the first generation.
    const std::string told = folder + "/" + AX_RenameRecord::kName;
    ASSERT_TRUE(wxFileName::Mkdir(wxString::FromUTF8(told)));
    harness.prompt.texts.clear();
    Command(AX_ID_GENERATE_CODE);
    ASSERT_TRUE(Told(harness.prompt, told + " ")) << harness.prompt.texts.front();
    const struct
    {
        const char* what;
        bool start;    // else Generate code
        bool cutShort; // else the waiting file of Right.h goes
        const char* box;
    } cases[] = {
        // The told folder stays for these.
        {"cut short, Generate code", false, true, "is damaged"},
        {"file gone, Generate code", false, false, "could not give these files their new content"},
        {"file gone, start", true, false, "could not give these files their new content"},
        {"cut short, start", true, true, "is damaged"},
        // Nothing named like a record is left to tell.
        {"cut short, start, nothing else", true, true, "is damaged"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (std::string(c.what).find("nothing else") != std::string::npos)
        {
            ASSERT_TRUE(wxFileName::Rmdir(wxString::FromUTF8(told)));
        }
        std::map<std::string, std::string> texts;
        for (const char* name : {"Left.cpp", "Left.h", "Right.cpp", "Right.h"})
            texts[folder + "/" + name] = ReadFileBytes(folder + "/" + name) + "// " + c.what + "\n";
        RunBatchKilledBeforeRename(folder, texts, 3); // all but Right.h are replaced
        const std::string record = OneRecordIn(folder);
        ASSERT_FALSE(record.empty());
        if (c.cutShort)
            ASSERT_EQ(::truncate(record.c_str(), 100), 0);
        else
        {
            wxDir dir(wxString::FromUTF8(folder));
            wxString name;
            ASSERT_TRUE(dir.GetFirst(&name, ".Right.h.tessaron-save-*", wxDIR_FILES | wxDIR_HIDDEN));
            ASSERT_TRUE(wxRemoveFile(wxString::FromUTF8(folder) + "/" + name));
        }
        harness.prompt.texts.clear();
        if (c.start)
        {
            harness.Stop();
            harness.prompt.texts.clear();
            harness.Start();
        }
        else
            Command(AX_ID_GENERATE_CODE);
        EXPECT_TRUE(Told(harness.prompt, c.box))
            << (harness.prompt.texts.empty() ? wxString("nothing told") : harness.prompt.texts.front());
        EXPECT_TRUE(OneRecordIn(folder).empty());
    }
    harness.Stop();
}

// What lies in the source folder under a record's name and is none (a link
// to the user's file, a dangling link, a folder), a file the user named like
// a record, another user's record, and a file the user named like a
// temporary file of a class's header: Generate code writes through none of
// them and removes none, succeeds, and tells of each once, not again at the
// next generation or start.
TEST(CodeCommandsTest, WhatOnlyLooksLikeTheProgramsOwnFilesIsLeftAndToldOnce)
{
    AppHarness harness;
    AX_DiagramView& view = StartForCpp(harness);
    const std::string folder = GenerateImported(harness, view, WritePlainHeader(harness));
    ASSERT_TRUE(Told(harness.prompt, "Code generated successfully.")) << harness.prompt.texts.back();
    const std::string notes = harness.Folder().File("notes.txt");
    ASSERT_TRUE(WriteFileBytes(notes, "the user's notes"));
    const std::string record = AX_RenameRecord::kName;
    ASSERT_EQ(::symlink(notes.c_str(), (folder + "/" + record).c_str()), 0);
    ASSERT_EQ(::symlink(harness.Folder().File("nothing").c_str(), (folder + "/" + record + "-Dd00Dd").c_str()), 0);
    ASSERT_TRUE(wxFileName::Mkdir(wxString::FromUTF8(folder + "/" + record + "-Ff00Ff")));
    const std::string backup = folder + "/" + record + "-backup";
    ASSERT_TRUE(WriteFileBytes(backup, "the user's backup"));
    std::vector<std::string> left = {record, record + "-Dd00Dd", record + "-Ff00Ff", record + "-backup"};
    const std::string othersName = AX_RenameRecord::NewName(), others = folder + "/" + othersName;
    if (::geteuid() == 0)
    {
        ASSERT_TRUE(WriteFileBytes(others, "another user's record"));
        ASSERT_EQ(::chown(others.c_str(), 4242, 4242), 0);
        left.push_back(othersName);
    }
    const std::string mine = folder + "/.Left.h.tessaron-save-myfile";
    ASSERT_TRUE(WriteFileBytes(mine, "the user's own file"));
    const std::map<std::string, std::string> before = FilesIn(folder);

    for (int run = 0; run < 3; ++run)
    {
        SCOPED_TRACE(run);
        harness.prompt.texts.clear();
        if (run < 2)
        {
            Command(AX_ID_GENERATE_CODE);
            EXPECT_TRUE(Told(harness.prompt, "Code generated successfully.")) << harness.prompt.texts.back();
        }
        else
        {
            harness.Stop(); // the diagram is closed: the last run is a start
            harness.prompt.texts.clear();
            harness.Start();
        }
        for (const std::string& name : left)
            EXPECT_EQ(Told(harness.prompt, folder + "/" + name + " "), run == 0) << name;
        EXPECT_EQ(ReadFileBytes(notes), "the user's notes");
        EXPECT_FALSE(wxFileName::Exists(harness.Folder().File("nothing")));
        EXPECT_EQ(ReadFileBytes(mine), "the user's own file");
        EXPECT_EQ(ReadFileBytes(backup), "the user's backup");
        EXPECT_TRUE(wxFileName::DirExists(wxString::FromUTF8(folder + "/" + record + "-Ff00Ff")));
    }
    EXPECT_EQ(FilesIn(folder).size(), before.size());
    harness.Stop();
}

// A generation of the previous release killed between its renames left its
// record (".tessaron-renames", format 1) and its new contents in hidden
// temporary files of six letters. The next start finishes it with the checks
// that record carries: every file has its new content, nothing of the run
// stays in the folder, and the status line says so, with no other word.
TEST(CodeCommandsTest, AStartFinishesAGenerationOfThePreviousReleaseKilledInItsRenames)
{
    AppHarness harness;
    const std::string folder = GenerateIntoTheProjectFolder(harness);
    ASSERT_FALSE(folder.empty());
    harness.Stop();

    std::string record = "tessaron renames 1\n";
    const auto field = [&record](const std::string& value) { record.append(value).push_back('\0'); };
    field(std::filesystem::canonical(folder).string());
    field("4");
    std::map<std::string, std::string> texts;
    for (const char* name : {"Left.cpp", "Left.h", "Right.cpp", "Right.h"})
    {
        const std::string path = folder + "/" + name, temporary = "." + std::string(name) + ".tessaron-save-Pr3v10";
        ASSERT_TRUE(wxFileName::FileExists(wxString::FromUTF8(path))) << path;
        texts[path] = ReadFileBytes(path) + "// the previous release's run\n";
        ASSERT_TRUE(WriteFileBytes(folder + "/" + temporary, texts[path]));
        struct stat info
        {};
        ASSERT_EQ(::stat((folder + "/" + temporary).c_str(), &info), 0);
        for (const std::string& value :
             {std::string(), temporary, std::string(name), std::to_string(info.st_size), std::to_string(info.st_ino)})
            field(value);
    }
    field("end");
    // Left.cpp was renamed before the run was killed.
    ASSERT_EQ(::rename((folder + "/.Left.cpp.tessaron-save-Pr3v10").c_str(), (folder + "/Left.cpp").c_str()), 0);
    ASSERT_TRUE(WriteFileBytes(folder + "/" + AX_RenameRecord::kName, record));

    harness.prompt.texts.clear();
    harness.Start();
    EXPECT_EQ(AX_TheMainFrame->GetStatusBar()->GetStatusText(0),
              "An interrupted code generation was finished: 3 files replaced.");
    EXPECT_TRUE(harness.prompt.texts.empty()) << harness.prompt.texts.front();
    for (const auto& [path, text] : texts)
        EXPECT_EQ(ReadFileBytes(path), text) << path;
    for (const auto& [path, text] : FilesIn(folder))
        EXPECT_EQ(path.find("/."), std::string::npos) << path;
    harness.Stop();
}

// A class whose file is named by its own source file may have any name: only
// a name that becomes the file name must be one.
TEST(CodeCommandsTest, AClassOfItsOwnSourceFileMayHaveAnyName)
{
    AppHarness harness;
    AX_DiagramView& view = StartWithClassDiagram(harness);
    const std::string out = UseSourceFolder(harness);
    ASSERT_FALSE(out.empty());
    const std::string source = out + "/Box.java";
    std::ofstream(source) << "public class Box\n{\n}\n";
    Import(harness, source);
    const std::vector<AX_ClassShape*> classes = ShapesOfType<AX_ClassShape>(*view.GetAXDiagram());
    ASSERT_EQ(classes.size(), 1u);
    classes.front()->SetElementName("Box<T>"); // as typed in the class's dialog
    classes.front()->SetSourceFile(wxString::FromUTF8(source));
    AX_TheConfigHandler.geneLang = 2;
    view.SelectAll(false);
    harness.prompt.answer = true;
    harness.prompt.texts.clear();
    Command(AX_ID_GENERATE_CODE);
    EXPECT_TRUE(Told(harness.prompt, "Code generated successfully.\nClasses: 1")) << harness.prompt.texts.back();
    EXPECT_NE(ReadFileBytes(source).find("class Box<T>"), std::string::npos) << ReadFileBytes(source);
    // The constructor generation adds takes the bare name, so the file compiles.
    if (Compiles("command -v javac >/dev/null"))
    {
        EXPECT_TRUE(Compiles("javac -nowarn -d '" + out + "/classes' '" + source + "'")) << ReadFileBytes(source);
    }
    harness.Stop();
}

namespace
{
// Where Generate code writes the class's file with the given extension.
std::string GeneratedFile(const AX_ClassShape& cls, const std::string& extension)
{
    return AX_TheConfigHandler.GetSourceFolder(cls.GetLocation()).utf8_string() + "/" +
           cls.GetElementName().utf8_string() + extension;
}

// Puts text at the end of the user block name of the file at path.
void AddToBlock(const std::string& path, const std::string& name, const std::string& text)
{
    std::string content = ReadFileBytes(path);
    const size_t at = content.find("//#UBLK-END-" + name + "\n");
    ASSERT_NE(at, std::string::npos) << path;
    content.insert(at, text);
    std::ofstream(path, std::ios::trunc) << content;
}

// What expat.h takes from its other headers and its typedefs, which declare
// no class; the function-pointer fields keep the calling-convention macro.
std::string ExpatPrelude()
{
    std::string prelude = "#include <cstddef>\n#define XMLCALL\ntypedef char XML_Char;\ntypedef char XML_LChar;\n"
                          "typedef unsigned char XML_Bool;\ntypedef long XML_Index;\n"
                          "typedef struct XML_ParserStruct *XML_Parser;\nclass XML_Memory_Handling_Suite;\n"
                          "typedef struct XML_cp XML_Content;\nstruct XML_ParsingStatus;\n";
    for (const char* name : {"Content_Type", "Content_Quant", "Error", "ParamEntityParsing", "FeatureEnum", "Parsing"})
        prelude += std::string("enum XML_") + name + " {};\n";
    for (const char* name : {"StartElement",
                             "EndElement",
                             "CharacterData",
                             "ProcessingInstruction",
                             "Comment",
                             "StartCdataSection",
                             "EndCdataSection",
                             "Default",
                             "StartDoctypeDecl",
                             "EndDoctypeDecl",
                             "ElementDecl",
                             "AttlistDecl",
                             "XmlDecl",
                             "EntityDecl",
                             "UnparsedEntityDecl",
                             "NotationDecl",
                             "StartNamespaceDecl",
                             "EndNamespaceDecl",
                             "NotStandalone",
                             "ExternalEntityRef",
                             "SkippedEntity",
                             "UnknownEncoding"})
        prelude += std::string("typedef void (*XML_") + name + "Handler)();\n";
    return prelude;
}

// The one src.zip of an installed JDK that holds java/util/Map.java, or "".
std::string JdkSources()
{
    for (const char* zip : {"/usr/lib/jvm/default-java/lib/src.zip", "/usr/lib/jvm/openjdk-17/lib/src.zip",
                            "/usr/lib/jvm/temurin-25-jdk-amd64/lib/src.zip"})
        if (wxFileName::FileExists(zip))
            return zip;
    return std::string();
}
} // namespace

// Real sources through Import code, Generate code and a compiler: wx's caret
// header, java.util.Map and an interface of its shape, expat's header read
// as C and generated as C++, and class templates of libstdc++. What the model cannot hold or the sources take
// from elsewhere comes from a prelude a user would write: a header included
// first (C++) or the HEADER and CLASSMEMB user blocks (Java).
TEST(CodeCommandsTest, ImportedRealSourcesGenerateCodeThatCompiles)
{
    AppHarness harness;
    AX_DiagramView& view = StartWithClassDiagram(harness);
    const std::string out = UseSourceFolder(harness);
    ASSERT_FALSE(out.empty());
    const std::string map = harness.Folder().File("Map.java");
    const std::string scheduled = harness.Folder().File("ScheduledFuture.java");
    const std::string jdk = JdkSources();
    if (!jdk.empty())
    {
        std::system(("unzip -p '" + jdk + "' java.base/java/util/Map.java > '" + map + "'").c_str());
        std::system(("unzip -p '" + jdk + "' java.base/java/util/concurrent/ScheduledFuture.java > '" + scheduled + "'")
                        .c_str());
    }
    const struct
    {
        std::string source;
        bool legacyC;
        int language;
        std::string macros;
        std::string prelude;                 // a C++ header, or the Java HEADER block
        std::string members;                 // the Java CLASSMEMB block
        std::string attributes;              // the attributes of the last class read, when given
        std::set<std::string> compiled = {}; // the classes the compiler reads; every one when empty
    } cases[] = {
        {"/usr/include/wx-3.2/wx/caret.h", false, 1,
         "WXDLLIMPEXP_CORE\nwxOVERRIDE\nWXUNUSED()\nwxDECLARE_NO_COPY_CLASS()\n",
         "class wxWindow;\nclass wxWindowBase;\nclass wxCaret;\nstruct wxSize {};\nstruct wxPoint {};\n", "", ""},
        // Conversions to pointers and to bool come back as conversions.
        {"/usr/include/wx-3.2/wx/cmdargs.h", false, 1, "WXDLLIMPEXP_BASE\nwxDECLARE_NO_COPY_CLASS()\n",
         "#include <cstddef>\nclass wxString {};\nclass wxArrayString {};\ntypedef char T;\n", "", ""},
        {Data("import/roundtrip/Lookup.java"), false, 2, "", "import java.util.function.*;\n", "", ""},
        {map, false, 2, "", "import java.util.*;\nimport java.util.function.*;\n",
         "   interface Entry<K, V> extends java.util.Map.Entry<K, V> { }\n", ""},
        // An interface that extends two, one with type arguments: the
        // stand-in for the first is an interface, the library gives the
        // second (a stand-in has no type parameters).
        {scheduled, false, 2, "", "import java.util.concurrent.Future;\n", "", "", {"ScheduledFuture", "Delayed"}},
        {"/usr/include/expat.h", true, 1, "XMLPARSEAPI()\nXMLCALL\nXML_ATTR_MALLOC\nXML_ATTR_ALLOC_SIZE()\n",
         ExpatPrelude(), "", ""},
        // libstdc++'s switches of special members: class templates of bool
        // values and a defaulted type, derived from each other.
        {"/usr/include/c++/12/bits/enable_special_members.h", false, 1, "",
         "struct _Enable_default_constructor_tag { explicit constexpr _Enable_default_constructor_tag() = default; "
         "};\n",
         "", ""},
        // Each declarator of a list keeps its own "*": the wrong types compile too.
        {Data("import/roundtrip/Selection.h"), false, 1, "", "class wxHtmlCell {};\n", "",
         "-m_fromCell : const wxHtmlCell*\n-m_toCell : const wxHtmlCell*\n-m_p : int*\n-m_n : int\n-m_q : int*"},
    };
    for (const auto& c : cases)
    {
        if (!wxFileName::FileExists(c.source))
        {
            std::cout << c.source << " is not installed: left out\n";
            continue;
        }
        view.SelectAll(true);
        Command(AX_ID_DELETE);
        AX_TheConfigHandler.macros = c.macros;
        AX_TheConfigHandler.suppCImp = c.legacyC;
        harness.prompt.answer = !c.legacyC; // "Analyze C++?" is answered No for C
        harness.prompt.texts.clear();
        Import(harness, c.source);
        ASSERT_TRUE(Told(harness.prompt, "Code reverse engineered successfully.")) << harness.prompt.texts.back();
        if (!c.attributes.empty())
        {
            EXPECT_EQ(
                ShapesOfType<AX_ClassShape>(*view.GetAXDiagram()).back()->GetElementData().attributesText.utf8_string(),
                c.attributes);
        }
        AX_TheConfigHandler.geneLang = c.language;
        view.SelectAll(false);
        harness.prompt.answer = true;
        Command(AX_ID_GENERATE_CODE);
        ASSERT_TRUE(Told(harness.prompt, "Code generated successfully.")) << harness.prompt.texts.back();
        const bool java = c.language == 2;
        std::string files;
        for (AX_ClassShape* cls : ShapesOfType<AX_ClassShape>(*view.GetAXDiagram()))
        {
            const std::string file = GeneratedFile(*cls, java ? ".java" : ".cpp");
            ASSERT_TRUE(wxFileName::FileExists(file)) << file;
            if (c.compiled.empty() || c.compiled.count(cls->GetElementName().utf8_string()))
                files += " '" + file + "'";
            if (java && !c.prelude.empty())
            {
                AddToBlock(file, "HEADER", c.prelude);
                AddToBlock(file, "CLASSMEMB", c.members);
            }
        }
        // The prelude stays in its user blocks through the next generation.
        Command(AX_ID_GENERATE_CODE);
        std::string command;
        if (java)
            command = "javac -nowarn -d '" + out + "/classes'" + files;
        else
        {
            const std::string prelude = harness.Folder().File("prelude.h");
            std::ofstream(prelude, std::ios::trunc) << c.prelude;
            command = "g++ -std=c++17 -fsyntax-only -include '" + prelude + "'" + files;
        }
        if (!Compiles("command -v " + std::string(java ? "javac" : "g++") + " >/dev/null"))
            GTEST_SKIP() << (java ? "javac" : "g++") << " is not installed";
        EXPECT_TRUE(Compiles(command)) << command;
    }
    harness.Stop();
}

namespace
{
// "from>to:name" of every relationship line with a name.
std::multiset<std::string> NamedLines(const wxDiagram& diagram)
{
    std::multiset<std::string> lines;
    for (AX_RelationshipShape* line : ShapesOfType<AX_RelationshipShape>(diagram))
    {
        auto* from = dynamic_cast<AX_ClassShape*>(line->GetFrom());
        auto* to = dynamic_cast<AX_ClassShape*>(line->GetTo());
        if (from && to && !line->GetLineName().empty())
            lines.insert(from->GetElementName().utf8_string() + ">" + to->GetElementName().utf8_string() + ":" +
                         line->GetLineName().utf8_string());
    }
    return lines;
}

// One row of the test below: a fixture imported, generated in one language
// and compiled.
struct HeadsAndSignaturesRow
{
    int language;
    std::string fixture;
    std::multiset<std::string> shapes;
    std::multiset<std::string> namedLines;
    std::vector<std::string> compiled;      // the classes whose files the compiler reads
    std::vector<std::string> written;       // texts those files hold, in any of them
    std::string prelude;                    // C++: a header included first; "$SRC" is the source folder
    std::string standard = "c++17";         // C++: the language version the compiler takes
    std::map<std::string, int> bodies = {}; // texts the compiled files hold, with how often
};

// Each row is a test of its own, so that each, a compiler's run among its
// steps, stays far inside the runner's limit on a busy machine.
std::vector<HeadsAndSignaturesRow> HeadsAndSignaturesRows()
{
    return {
        {1,
         "Bookctrl.h",
         {"W", "istream", "list", "wxBookCtrlBase", "wxChoicebook", "wxDList", "wxNavigationEnabled",
          "wxStdInputStream"},
         {"wxChoicebook>wxNavigationEnabled:wxNavigationEnabled<wxBookCtrlBase>", "wxDList>list:std::list<T*>",
          "wxStdInputStream>istream:std::istream"},
         {"wxChoicebook", "wxDList", "wxStdInputStream"},
         {"class wxChoicebook : public wxNavigationEnabled<wxBookCtrlBase>\n", "class wxDList : public std::list<T*>\n",
          "class wxStdInputStream : public std::istream\n"},
         // wxChoicebook's head names wxBookCtrlBase only in the arguments: the user includes it.
         "#include <istream>\n#include <list>\n#include \"$SRC/wxBookCtrlBase.h\"\n"},
        {1,
         "Callbacks.h",
         {"wxPGProperty"},
         {},
         {"wxPGProperty"},
         {"void SortChildren(int (*fCmp)(", "wxString DoBuildURI(wxString (*funcDecode)(", "(void (*filter)("},
         "class wxString {};\n"},
        // Operators keep their symbols, conversions their types and no
        // return type (only the indent's three blanks stand before them), and
        // "= default" or "= delete" members get no body.
        {1,
         "Operators.h",
         {"Locked", "Vec"},
         {},
         {"Locked", "Vec"},
         {"Vec& operator/=(int i);", "Vec operator++(int _n1);", "Vec& operator,(Vec& v);",
          "int& operator->*(int i) const;", "void* operator new[](size_t size);", "void operator delete[](void* p);",
          "int operator<=>(const Vec& v) const;", "   operator bool() const;", "   operator char**() const;",
          "   operator const char*() const;", "explicit operator int() const;", "   operator std::string() const;",
          "   Locked() = default;", "Locked(const Locked& _n1) = delete;",
          "Locked& operator=(const Locked& _n1) = delete;", "~Locked() = default;",
          "Locked& operator=(Locked&& other) = default;"},
         "#include <cstddef>\n#include <string>\nusing std::size_t;\n",
         "c++20",
         {{"\nVec::operator bool() const\n", 1},
          {"\nVec::operator const char*() const\n", 1},
          {"\nVec::operator int() const\n", 1},
          {"\nint Vec::operator<=>(const Vec& v) const\n", 1},
          {"\nvoid* Vec::operator new[](size_t size)\n", 1},
          {"Locked::Locked(", 0},
          {"Locked::~Locked(", 0},
          {"Locked::operator=(", 0}}},
        // Unnamed parameters whose types hold type arguments stay apart.
        {1,
         "Unnamed.h",
         {"Filler"},
         {},
         {"Filler"},
         {"Filler(std::vector<int> _n1, int _n2);", "Filler(std::map<int,long> _n1, std::vector<int>* _n2);",
          "void Fill(std::vector<int> _n1, int _n2);", "int Copy(std::vector<int> _n1, int count) const;",
          "void Pass(const std::map<int,std::vector<long>>& _n1, std::function<void(int)> _n2, char _n3);"},
         "#include <functional>\n#include <map>\n#include <vector>\n"},
        // Template parameters of every kind come back as read (a "typename"
        // as "class"); the body repeats no default and expands a pack. Java
        // and C# write only the type parameters and name the others.
        {1,
         "Switches.h",
         {"Switches"},
         {},
         {"Switches"},
         {"template <bool Switch, int N, class Tag = void>\nclass Switches\n"},
         "",
         "c++17",
         {{"template <bool Switch, int N, class Tag>\nint Switches<Switch, N, Tag>::Count() const\n", 1},
          {"template <bool Switch, int N, class Tag>\nint Switches<Switch, N, Tag>::s_made = 0;\n", 1}}},
        {1,
         "Pool.h",
         {"Pool"},
         {},
         {"Pool"},
         {"template <template <class, class> class Holder, class T, std::size_t Size = sizeof(T)*4, class... Rest>\n"
          "class Pool\n"},
         "#include <cstddef>\n#include <memory>\n",
         "c++17",
         {{"Pool<Holder, T, Size, Rest...>::Take(int n)\n", 1}}},
        {2,
         "Switches.h",
         {"Switches"},
         {},
         {"Switches"},
         {"// WARNING: The template parameter \"Switch : bool\" has no form in this language and is left out.\n"
          "// WARNING: The template parameter \"N : int\" has no form in this language and is left out.\n"
          "public class Switches<Tag>\n"},
         ""},
        {3,
         "Switches.h",
         {"Switches"},
         {},
         {"Switches"},
         {"// WARNING: The template parameter \"N : int\" has no form in this language and is left out.\n"
          "public class Switches<Tag>\n"},
         ""},
        {2,
         "UUID.java",
         {"Comparable", "Serializable", "UUID"},
         {"UUID>Comparable:Comparable<UUID>", "UUID>Serializable:java.io.Serializable"},
         {"UUID"},
         {"class UUID\n   implements java.io.Serializable, Comparable<UUID>\n"},
         ""},
        // Qualified bases whose type arguments hold a comma stay whole; a
        // parameter's type keeps the parameter list inside its arguments.
        {1,
         "Ledger.h",
         {"Journal", "Ledger", "map"},
         {"Ledger>map:std::map<K,V>"},
         {"Journal", "Ledger"},
         {"class Ledger : \n   public std::map<K,V>,\n   public Journal\n",
          "void Subscribe(std::function<void(const std::string&)> handler, int priority);"},
         "#include <functional>\n#include <map>\n#include <string>\n"},
        {2,
         "Ledger.java",
         {"AbstractMap", "Ledger", "Map"},
         {"Ledger>AbstractMap:java.util.AbstractMap<K, V>", "Ledger>Map:java.util.Map<K, V>"},
         {"Ledger"},
         {"public abstract class Ledger<K, V> extends java.util.AbstractMap<K, V>\n"
          "   implements java.util.Map<K, V>\n"},
         ""},
        {3,
         "Ledger.cs",
         {"Dictionary", "IEnumerable", "Ledger"},
         {"Ledger>Dictionary:System.Collections.Generic.Dictionary<K, V>",
          "Ledger>IEnumerable:System.Collections.Generic.IEnumerable<System.Collections.Generic.KeyValuePair<K, V>>"},
         {"Ledger"},
         {"public abstract class Ledger<K, V> : System.Collections.Generic.Dictionary<K, V>,\n"
          "   System.Collections.Generic.IEnumerable<System.Collections.Generic.KeyValuePair<K, V>>\n",
          "public abstract V Lookup(K key, System.Collections.Generic.Dictionary<string,int> hints)"},
         ""},
        // A Java interface's default methods are methods with a body in C++
        // too ("= default" is only for members C++ can default), declared in
        // a C# interface; the interface keeps its Java form.
        {1,
         "Measured.java",
         {"Measured"},
         {},
         {"Measured"},
         {"   virtual double scaled(double factor);\n", "   virtual void reset();\n"},
         "",
         "c++17",
         {{"\ndouble Measured::scaled(double factor)\n", 1}, {"\nvoid Measured::reset()\n", 1}}},
        {3,
         "Measured.java",
         {"Measured"},
         {},
         {"Measured"},
         {"public interface Measured\n", "   double scaled(double factor)\n", "   void reset()\n"},
         ""},
        {2,
         "Measured.java",
         {"Measured"},
         {},
         {"Measured"},
         {"   default double scaled(double factor)\n", "   default void reset()\n"},
         ""},
        // An interface extends every interface it names, type arguments and
        // all, and the bases it names are interfaces (javac reads the stand-in
        // for Runnable).
        {2,
         "Task.java",
         {"Comparable", "Runnable", "Task"},
         {"Task>Comparable:Comparable<Task<V>>"},
         {"Runnable", "Task"},
         {"public interface Task<V> extends Runnable, Comparable<Task<V>>\n", "public interface Runnable\n"},
         ""},
        // C and C++ join a line that ends in a backslash to the next before
        // anything else: a line comment goes on over the next line, a word
        // across its line end, blanks may stand after the backslash.
        {1,
         "Continued.h",
         {"Continued"},
         {},
         {"Continued"},
         {"   int x;\n   int y;\n   unsigned count;\n   long total;\n", "Continued make(int a, int b) const;"},
         ""},
        // C# joins no lines: a directive follows a comment that ends in a
        // backslash.
        {3, "Shelves.cs", {"Shelves"}, {}, {"Shelves"}, {"   private int m_count;\n"}, ""},
        {3,
         "Money.cs",
         {"IEquatable", "Money"},
         {"Money>IEquatable:System.IEquatable<Money>"},
         {"Money"},
         {"public class Money : System.IEquatable<Money>\n", "public static implicit operator decimal(Money m)\n",
          "public static explicit operator Money(decimal d)\n"},
         ""},
    };
}

// The name of a row's test: its fixture and the language it generates.
std::string HeadsAndSignaturesRowName(const ::testing::TestParamInfo<HeadsAndSignaturesRow>& row)
{
    const char* const languages[] = {"", "Cpp", "Java", "CSharp"};
    return CaseName({row.param.fixture, languages[row.param.language]});
}

class CodeCommandsRoundTripTest : public ::testing::TestWithParam<HeadsAndSignaturesRow>
{};
} // namespace

// Heads and signatures cut from real sources through Import code, Generate
// code and a compiler: a base with type arguments or a qualifier is a shape
// of its bare name, and its line carries the text the generated head needs
// (commas inside its type arguments split nothing); Java and C# generic
// classes keep their type parameters; C# conversions stay conversions; function-pointer parameters keep their
// names, and so does a parameter whose type holds a parameter list inside
// its type arguments. What the classes take from their libraries comes from a prelude
// header included first (C++).
TEST_P(CodeCommandsRoundTripTest, ImportedHeadsAndSignaturesCompileAgain)
{
    const HeadsAndSignaturesRow& c = GetParam();
    AppHarness harness;
    AX_DiagramView& view = StartWithClassDiagram(harness);
    ASSERT_FALSE(UseSourceFolder(harness).empty());
    AX_TheConfigHandler.suppCImp = false;
    AX_TheConfigHandler.geneLang = c.language;
    harness.prompt.texts.clear();
    Import(harness, Data("import/roundtrip/" + c.fixture));
    EXPECT_EQ(Names(*view.GetAXDiagram()), c.shapes)
        << (harness.prompt.texts.empty() ? std::string() : harness.prompt.texts.back());
    EXPECT_EQ(NamedLines(*view.GetAXDiagram()), c.namedLines);
    if (c.fixture == "Bookctrl.h")
    {
        // The lines show the bases as written, the shapes their bare names.
        wxTheApp->ProcessIdle();
        AppHarness::Flush();
        SaveWindowPicture(*AX_TheMainFrame, "import-code-base-texts");
    }
    view.SelectAll(false);
    harness.prompt.answer = true;
    Command(AX_ID_GENERATE_CODE);
    if (!Told(harness.prompt, "Code generated successfully."))
    {
        ADD_FAILURE() << harness.prompt.texts.back();
        harness.Stop();
        return;
    }
    const char* extension = c.language == 1 ? ".cpp" : c.language == 2 ? ".java" : ".cs";
    std::string files, texts, bodies;
    for (AX_ClassShape* cls : ShapesOfType<AX_ClassShape>(*view.GetAXDiagram()))
    {
        const std::string name = cls->GetElementName().utf8_string();
        if (std::find(c.compiled.begin(), c.compiled.end(), name) == c.compiled.end())
            continue;
        files += " '" + GeneratedFile(*cls, extension) + "'";
        texts += ReadFileBytes(GeneratedFile(*cls, c.language == 1 ? ".h" : extension));
        bodies += ReadFileBytes(GeneratedFile(*cls, extension));
    }
    for (const std::string& text : c.written)
        EXPECT_NE(texts.find(text), std::string::npos) << text << "\n" << texts;
    for (const auto& [text, count] : c.bodies)
        EXPECT_EQ(Occurrences(bodies, text), count) << text << "\n" << bodies;
    const std::string out = AX_TheConfigHandler.sourceDir.utf8_string();
    const std::string prelude = harness.Folder().File("prelude.h");
    wxString preludeText = wxString::FromUTF8(c.prelude);
    preludeText.Replace("$SRC", AX_TheConfigHandler.GetSourceFolder(
                                    ShapesOfType<AX_ClassShape>(*view.GetAXDiagram()).front()->GetLocation()));
    std::ofstream(prelude, std::ios::trunc) << preludeText.utf8_string();
    const std::string command = c.language == 1
                                    ? "g++ -std=" + c.standard + " -fsyntax-only -include '" + prelude + "'" + files
                                : c.language == 2 ? "javac -nowarn -d '" + out + "/classes'" + files
                                                  : "mcs -nologo -target:library -out:'" + out + "/out.dll'" + files;
    const std::string compiler = command.substr(0, command.find(' '));
    if (!Compiles("command -v " + compiler + " >/dev/null"))
    {
        std::cout << compiler << " is not installed: not compiled\n";
        harness.Stop();
        return;
    }
    EXPECT_TRUE(Compiles(command)) << command << "\n" << texts;
    harness.Stop();
}

INSTANTIATE_TEST_SUITE_P(Rows, CodeCommandsRoundTripTest, ::testing::ValuesIn(HeadsAndSignaturesRows()),
                         HeadsAndSignaturesRowName);

// Members of C++ written since 2011 through Import code, Generate code and
// g++: exception specifications, a std::function attribute, friend functions
// defined in the class, a variadic parameter, shifts and comparisons in
// default values and constexpr constructors read whole, with every member
// after them, and the generated code compiles; so do the declarations of
// wx's logger, whose variadic members once generated as "... _n2".
TEST(CodeCommandsTest, ModernCppImportsWholeAndCompiles)
{
    AppHarness harness;
    AX_DiagramView& view = StartForCpp(harness);
    ASSERT_FALSE(UseSourceFolder(harness).empty());
    Import(harness, Data("import/roundtrip/Modern.h"));
    ASSERT_TRUE(Told(harness.prompt, "Code reverse engineered successfully.\nClasses: 2"))
        << harness.prompt.texts.back();
    const std::vector<AX_ClassShape*> classes = ShapesOfType<AX_ClassShape>(*view.GetAXDiagram());
    ASSERT_EQ(classes.size(), 2u);
    const AX_ElementData& modern = classes.front()->GetElementData();
    EXPECT_EQ(modern.attributesText.utf8_string(), "+m_cb : std::function<void(int)>\n-m_level : int");
    EXPECT_EQ(modern.operationsText.utf8_string(),
              "+Modern(level : int) {explicit noexcept}\n+Modern(other : const Modern&) {noexcept}\n"
              "+~Modern() {noexcept}\n+Modern(scale : double) {explicit}\n"
              "+Log(format : const char*, ...) : void\n+Shift(a : int = 1 << 3, b : int = 2) : int {frozen noexcept}\n"
              "+Compare(a : bool = 2 > 1, b : int = 16 >> 2, c : bool = 1 < 2, d : int = 4) : int\n"
              "+Swap(other : Modern&) : void\n+Handler() : std::function<void(int)> {frozen}");
    const AX_ElementData& later = classes.back()->GetElementData();
    EXPECT_EQ(later.attributesText.utf8_string(), "+m_count : int");
    EXPECT_EQ(later.operationsText.utf8_string(),
              "+Later(n : int) {explicit constexpr}\n+Later(scale : double) {constexpr explicit noexcept}\n"
              "+Count() : int {virtual frozen noexcept abstract}");
    view.SelectAll(false);
    harness.prompt.answer = true;
    Command(AX_ID_GENERATE_CODE);
    ASSERT_TRUE(Told(harness.prompt, "Code generated successfully.")) << harness.prompt.texts.back();
    const std::string header = ReadFileBytes(GeneratedFile(*classes.front(), ".h"));
    for (const char* text : {"void Log(const char* format, ...);", "int Shift(int a = 1<<3, int b = 2) const;",
                             "int Compare(bool a = 2>1, int b = 16>>2, bool c = 1<2, int d = 4);",
                             "explicit Modern(int level);", "> m_cb;"})
        EXPECT_NE(header.find(text), std::string::npos) << text << "\n" << header;
    if (!Compiles("command -v g++ >/dev/null"))
    {
        std::cout << "g++ is not installed: not compiled\n";
        harness.Stop();
        return;
    }
    const std::string prelude = harness.Folder().File("prelude.h");
    std::ofstream(prelude, std::ios::trunc) << "#include <functional>\n";
    const std::string command = "g++ -std=c++17 -fsyntax-only -include '" + prelude + "' '" +
                                GeneratedFile(*classes.front(), ".cpp") + "' '" +
                                GeneratedFile(*classes.back(), ".cpp") + "'";
    EXPECT_TRUE(Compiles(command)) << command << "\n" << header;

    // wx's own logger, whose twelve variadic members declare as "...".
    const std::string log = "/usr/include/wx-3.2/wx/log.h";
    if (!wxFileName::FileExists(log))
    {
        std::cout << log << " is not installed: left out\n";
        harness.Stop();
        return;
    }
    view.SelectAll(true);
    Command(AX_ID_DELETE);
    AX_TheConfigHandler.macros = wxString::FromUTF8(ReadFileBytes(Data("reverse/wx-macros.txt")));
    harness.prompt.texts.clear();
    Import(harness, log);
    ASSERT_TRUE(Told(harness.prompt, "Code reverse engineered successfully.")) << harness.prompt.texts.back();
    AX_ClassShape* logger = ClassNamed(*view.GetAXDiagram(), "wxLogger");
    ASSERT_NE(logger, nullptr);
    view.SelectAll(false);
    Command(AX_ID_GENERATE_CODE);
    ASSERT_TRUE(Told(harness.prompt, "Code generated successfully.")) << harness.prompt.texts.back();
    const std::string loggerHeader = ReadFileBytes(GeneratedFile(*logger, ".h"));
    EXPECT_EQ(Occurrences(loggerHeader, ", ...);"), 12u) << loggerHeader;
    std::ofstream(prelude, std::ios::trunc)
        << "#include <cstdarg>\n#include <cstdint>\nclass wxString {};\nclass wxLogRecordInfo {};\n"
           "typedef int wxLogLevel;\ntypedef char wxChar;\ntypedef unsigned long wxTraceMask;\n"
           "typedef std::uintptr_t wxUIntPtr;\ntypedef int T;\n";
    const std::string declarations =
        "g++ -std=c++17 -fsyntax-only -include '" + prelude + "' -x c++ '" + GeneratedFile(*logger, ".h") + "'";
    EXPECT_TRUE(Compiles(declarations)) << declarations << "\n" << loggerHeader;
    harness.Stop();
}

// Members the import took wrongly or refused, each through Import code,
// Generate code and g++: "constexpr" and "explicit" before a conversion or
// a method, in any order, are its modifiers (a conversion stays explicit,
// which a check compiled with the generated header sees; constexpr stays
// out of the generated code, as the body is the user's and an empty one
// does not compile), a function-pointer attribute with an exception
// specification stays an attribute, and a default value holds commas inside
// its type arguments and braces.
TEST(CodeCommandsTest, LeadingWordsPointersAndDefaultsComeBackAndCompile)
{
    AppHarness harness;
    AX_DiagramView& view = StartForCpp(harness);
    ASSERT_FALSE(UseSourceFolder(harness).empty());
    const struct
    {
        std::string fixture;
        std::string attributes;
        std::string operations;
        std::vector<std::string> declared; // texts the generated header holds
        std::string check;                 // a source compiled after the generated header
    } cases[] = {
        {"Conversions.h",
         "+m_on : bool",
         "+operator bool() {constexpr explicit frozen noexcept}\n+operator int() {explicit constexpr frozen}\n"
         "+get() : bool* {constexpr frozen}\n+Off() : Flag {static constexpr noexcept}\n"
         "+Count() : int {constexpr static}",
         {"   explicit operator bool() const;", "   explicit operator int() const;", "   bool* get() const;",
          "   static Flag Off();", "   static int Count();"},
         "static_assert(!std::is_convertible<Flag, bool>::value && std::is_constructible<bool, Flag>::value, "
         "\"explicit\");\n"},
        {"Sorter.h",
         "+(*m_cmp)(const void*, const void*) noexcept : int\n+(*m_done)(int count) noexcept(true) : void",
         "+Sort() : void {noexcept}",
         {"   int (*m_cmp)(const void*, const void*)noexcept;", "   void (*m_done)(int count)noexcept(true);"},
         "static_assert(std::is_same<decltype(Sorter::m_cmp), int (*)(const void*, const void*) noexcept>::value, "
         "\"noexcept\");\n"},
        {"Pairs.h",
         "",
         "+Put(p : std::pair<int,long> = std::pair<int, long>(1, 2), n : int = 0) : void\n"
         "+Fill(v : std::vector<int> = {1, 2}, less : bool = 1 < 2, n : int = 3) : void",
         {"   void Put(std::pair<int,long> p = std::pair<int,long>(1,2), int n = 0);",
          "   void Fill(std::vector<int> v = {1,2}, bool less = 1<2, int n = 3);"},
         ""},
    };
    const std::string prelude = harness.Folder().File("prelude.h");
    std::ofstream(prelude) << "#include <type_traits>\n#include <utility>\n#include <vector>\n";
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.fixture);
        view.SelectAll(true);
        Command(AX_ID_DELETE);
        harness.prompt.texts.clear();
        Import(harness, Data("import/roundtrip/" + c.fixture));
        if (!Told(harness.prompt, "Code reverse engineered successfully.\nClasses: 1"))
        {
            ADD_FAILURE() << harness.prompt.texts.back();
            continue;
        }
        AX_ClassShape& cls = *ShapesOfType<AX_ClassShape>(*view.GetAXDiagram()).front();
        EXPECT_EQ(cls.GetElementData().attributesText.utf8_string(), c.attributes);
        EXPECT_EQ(cls.GetElementData().operationsText.utf8_string(), c.operations);
        view.SelectAll(false);
        harness.prompt.answer = true;
        Command(AX_ID_GENERATE_CODE);
        ASSERT_TRUE(Told(harness.prompt, "Code generated successfully.")) << harness.prompt.texts.back();
        const std::string header = ReadFileBytes(GeneratedFile(cls, ".h"));
        for (const std::string& text : c.declared)
            EXPECT_NE(header.find(text), std::string::npos) << text << "\n" << header;
        if (!Compiles("command -v g++ >/dev/null"))
        {
            std::cout << "g++ is not installed: not compiled\n";
            continue;
        }
        const std::string check = harness.Folder().File("check.cpp");
        std::ofstream(check, std::ios::trunc) << "#include \"" << GeneratedFile(cls, ".h") << "\"\n" << c.check;
        const std::string command = "g++ -std=c++17 -fsyntax-only -include '" + prelude + "' '" +
                                    GeneratedFile(cls, ".cpp") + "' '" + check + "'";
        EXPECT_TRUE(Compiles(command)) << command << "\n" << header;
    }
    harness.Stop();
}

// Specialisations of a class template are left out of an import, and the
// outcome names them with their lines: merged into the class of their name,
// as they were, their members made one class of three. The class keeps its
// own members and compiles again.
TEST(CodeCommandsTest, ImportTellsTheSpecialisationsItLeavesOut)
{
    AppHarness harness;
    AX_DiagramView& view = StartForCpp(harness);
    ASSERT_FALSE(UseSourceFolder(harness).empty());
    Import(harness, Data("import/roundtrip/Boxes.h"));
    ASSERT_FALSE(harness.prompt.texts.empty());
    EXPECT_EQ(harness.prompt.texts.back().utf8_string(),
              "Code reverse engineered successfully.\nClasses: 1\n\n"
              "Template specialisations left out (the class of their name is shown):\n"
              "Box<bool> (line 11)\nBox<T*> (line 19)");
    const std::vector<AX_ClassShape*> classes = ShapesOfType<AX_ClassShape>(*view.GetAXDiagram());
    ASSERT_EQ(classes.size(), 1u);
    EXPECT_EQ(classes.front()->GetElementData().attributesText.utf8_string(), "+m_value : T");
    EXPECT_EQ(classes.front()->GetElementData().operationsText.utf8_string(), "+Get() : T {frozen}");
    view.SelectAll(false);
    harness.prompt.answer = true;
    Command(AX_ID_GENERATE_CODE);
    ASSERT_TRUE(Told(harness.prompt, "Code generated successfully.")) << harness.prompt.texts.back();
    if (Compiles("command -v g++ >/dev/null"))
    {
        const std::string command = "g++ -std=c++17 -fsyntax-only '" + GeneratedFile(*classes.front(), ".cpp") + "'";
        EXPECT_TRUE(Compiles(command)) << command;
    }
    harness.Stop();
}

// A listed macro whose argument list stands right before the ";" of a
// declaration leaves the ";" to it: the header imports, its members are
// whole and the generated code compiles; a macro that is a statement of its
// own leaves an empty declaration, passed over. The C library's string.h
// imports with the macros its declarations end in listed.
TEST(CodeCommandsTest, ListedMacrosBeforeASemicolonLeaveItToTheDeclaration)
{
    AppHarness harness;
    AX_DiagramView& view = StartForCpp(harness);
    ASSERT_FALSE(UseSourceFolder(harness).empty());
    AX_TheConfigHandler.macros = "THROWS()\nDECLARE_NO_COPY()\n";
    Import(harness, Data("import/roundtrip/Throws.h"));
    ASSERT_TRUE(Told(harness.prompt, "Code reverse engineered successfully.\nClasses: 2"))
        << harness.prompt.texts.back();
    const std::vector<AX_ClassShape*> classes = ShapesOfType<AX_ClassShape>(*view.GetAXDiagram());
    ASSERT_EQ(classes.size(), 2u);
    EXPECT_EQ(classes.back()->GetElementData().attributesText.utf8_string(), "+m_open : bool");
    EXPECT_EQ(classes.back()->GetElementData().operationsText.utf8_string(),
              "+err(_n1 : const char*) : void {virtual frozen}\n+Balance() : int {frozen}");
    view.SelectAll(false);
    harness.prompt.answer = true;
    Command(AX_ID_GENERATE_CODE);
    ASSERT_TRUE(Told(harness.prompt, "Code generated successfully.")) << harness.prompt.texts.back();
    const std::string source = GeneratedFile(*classes.back(), ".cpp");
    if (Compiles("command -v g++ >/dev/null"))
    {
        EXPECT_TRUE(Compiles("g++ -std=c++17 -fsyntax-only '" + source + "'")) << ReadFileBytes(source);
    }

    const std::string strings = "/usr/include/string.h";
    if (!wxFileName::FileExists(strings))
    {
        std::cout << strings << " is not installed: left out\n";
        harness.Stop();
        return;
    }
    view.SelectAll(true);
    Command(AX_ID_DELETE);
    AX_TheConfigHandler.suppCImp = true;
    AX_TheConfigHandler.macros = "__BEGIN_DECLS\n__END_DECLS\n__THROW\n__nonnull()\n__wur\n__attribute_pure__\n"
                                 "__attr_access()\n__attr_dealloc_free\n__attribute_malloc__\n__restrict\n"
                                 "__REDIRECT_NTH()\n__asm()\n__asm__()\n__fortified_attr_access()\n";
    harness.prompt.answer = false; // "Analyze C++?": No, the header is C
    harness.prompt.texts.clear();
    Import(harness, strings);
    ASSERT_TRUE(Told(harness.prompt, "Code reverse engineered successfully.")) << harness.prompt.texts.back();
    // Its C++ overloads ('extern "C++" char *strchr (char *__s, int __c)')
    // generate as plain declarations: the linkage is no part of their types.
    const std::vector<AX_ClassShape*> globals = ShapesOfType<AX_ClassShape>(*view.GetAXDiagram());
    ASSERT_EQ(globals.size(), 1u);
    EXPECT_EQ(globals.front()->GetElementData().operationsText.utf8_string().find('"'), std::string::npos)
        << globals.front()->GetElementData().operationsText.utf8_string();
    view.SelectAll(false);
    harness.prompt.answer = true;
    Command(AX_ID_GENERATE_CODE);
    ASSERT_TRUE(Told(harness.prompt, "Code generated successfully.")) << harness.prompt.texts.back();
    if (Compiles("command -v g++ >/dev/null"))
    {
        const std::string global = GeneratedFile(*globals.front(), ".cpp");
        EXPECT_TRUE(Compiles("g++ -std=c++17 -fsyntax-only -include cstddef -include locale.h '" + global + "'"))
            << ReadFileBytes(global);
    }
    harness.Stop();
}

// Analyze code on a class whose source file does not exist (imported, never
// generated) names the file it looked for.
TEST(CodeCommandsTest, AnalyzeNamesTheSourceFileItDidNotFind)
{
    AppHarness harness;
    AX_DiagramView& view = StartForCpp(harness);
    const std::string out = UseSourceFolder(harness);
    ASSERT_FALSE(out.empty());
    Import(harness, WritePlainHeader(harness));
    const std::vector<AX_ClassShape*> classes = ShapesOfType<AX_ClassShape>(*view.GetAXDiagram());
    ASSERT_EQ(classes.size(), 2u);
    view.SelectAll(false);
    harness.prompt.texts.clear();
    Command(AX_ID_ANALYZE_CODE);
    ASSERT_FALSE(harness.prompt.texts.empty());
    EXPECT_EQ(harness.prompt.texts.back().utf8_string(), "No classes to analyze.\nThe source files were not found:\n" +
                                                             GeneratedFile(*classes.front(), ".h") + "\n" +
                                                             GeneratedFile(*classes.back(), ".h"));
    harness.Stop();
}

namespace
{
// Opens the class's dialog through Element Properties, types text into its
// parameters field and presses OK.
void TypeParameters(AX_DiagramView& view, AX_ClassShape& cls, const wxString& text)
{
    view.SelectAll(false);
    cls.Select(true);
    view.SelectShape(&cls);
    WhenModal([text](wxDialog& dialog) {
        auto* field = dynamic_cast<wxTextCtrl*>(dialog.FindWindowByName("parametres", &dialog));
        EXPECT_NE(field, nullptr);
        if (field)
            field->ChangeValue(text);
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        ok.SetEventObject(dialog.FindWindow(wxID_OK));
        dialog.FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(ok);
    });
    Command(AX_ID_ELEMENT_PROPERTIES);
    view.SelectAll(false);
}
} // namespace

// A parameters field typed with notes after ";" (one in a default) and ":="
// generates template heads that g++ compiles and type parameters that javac
// and mcs see; analyzed back, the field generates the same head again.
TEST(CodeCommandsTest, TypedTemplateParametersGenerateAsTheyRead)
{
    AppHarness harness;
    AX_DiagramView& view = StartForCpp(harness);
    const std::string out = UseSourceFolder(harness);
    ASSERT_FALSE(out.empty());
    Import(harness, Data("import/roundtrip/Holder.h"));
    const std::vector<AX_ClassShape*> classes = ShapesOfType<AX_ClassShape>(*view.GetAXDiagram());
    ASSERT_EQ(classes.size(), 1u);
    AX_ClassShape& cls = *classes.front();
    EXPECT_EQ(cls.GetElementData().parameters.utf8_string(),
              "T, N : int = 4, M = std::map<int,long>, H : template <class, class> class = std::map, Ts : class...");
    TypeParameters(view, cls,
                   "T : class:=int, N : int = 4; the size\nM = std::map<int, long>; a type, "
                   "H : template <class, class> class = std::map, Ts : class...");
    const std::string head = "template <class T = int, int N = 4, class M = std::map<int, long>, "
                             "template <class, class> class H = std::map, class... Ts>\nclass Holder";
    const struct
    {
        int language;
        std::string extension;
        std::string declared;
        std::string compiler; // the command before the file's path
    } cases[] = {
        {2, ".java", "class Holder<T, M>", "javac -nowarn -d '" + out + "/classes'"},
        {3, ".cs", "class Holder<T, M>", "mcs -nologo -target:library -out:'" + out + "/Holder.dll'"},
        {1, ".h", head, "g++ -std=c++17 -fsyntax-only -include map"},
    };
    for (const auto& c : cases)
    {
        AX_TheConfigHandler.geneLang = c.language;
        view.SelectAll(false);
        harness.prompt.answer = true;
        Command(AX_ID_GENERATE_CODE);
        ASSERT_TRUE(Told(harness.prompt, "Code generated successfully.")) << harness.prompt.texts.back();
        const std::string file = GeneratedFile(cls, c.extension);
        const std::string text = ReadFileBytes(file);
        EXPECT_NE(text.find(c.declared), std::string::npos) << c.declared << "\n" << text;
        const std::string source = c.language == 1 ? GeneratedFile(cls, ".cpp") : file;
        const std::string compile = c.compiler + " '" + source + "'";
        EXPECT_TRUE(Compiles(compile)) << compile << "\n" << text;
    }
    harness.prompt.texts.clear();
    Command(AX_ID_ANALYZE_CODE);
    ASSERT_TRUE(Told(harness.prompt, "Code analyzed successfully.\nClasses: 1")) << harness.prompt.texts.back();
    EXPECT_EQ(cls.GetElementData().parameters.utf8_string(),
              "T = int, N : int = 4, M = std::map<int,long>, H : template <class, class> class = std::map, "
              "Ts : class...");
    Command(AX_ID_GENERATE_CODE);
    const std::string again = ReadFileBytes(GeneratedFile(cls, ".h"));
    EXPECT_NE(again.find("template <class T = int, int N = 4, class M = std::map<int,long>, "
                         "template <class, class> class H = std::map, class... Ts>\nclass Holder"),
              std::string::npos)
        << again;
    harness.Stop();
}

// A class template's members that give the class itself by value, by
// pointer, by reference or inside a type, through Import code, Generate
// code and g++: where the body file defines them the name needs the
// class's arguments ("Matrix Matrix<T>::add" deduces nothing), a static
// member's type as well. The header, the parameters (which see the class's
// own name) and names that only look like it stay as written.
TEST(CodeCommandsTest, ClassTemplatesGiveThemselvesBackFromTheirBodies)
{
    AppHarness harness;
    AX_DiagramView& view = StartForCpp(harness);
    ASSERT_FALSE(UseSourceFolder(harness).empty());
    Import(harness, Data("import/roundtrip/Matrix.h"));
    ASSERT_TRUE(Told(harness.prompt, "Code reverse engineered successfully.")) << harness.prompt.texts.back();
    AX_ClassShape* matrix = ClassNamed(*view.GetAXDiagram(), "Matrix");
    ASSERT_NE(matrix, nullptr);
    view.SelectAll(false);
    harness.prompt.answer = true;
    Command(AX_ID_GENERATE_CODE);
    ASSERT_TRUE(Told(harness.prompt, "Code generated successfully.")) << harness.prompt.texts.back();
    const std::string header = ReadFileBytes(GeneratedFile(*matrix, ".h"));
    const std::string body = ReadFileBytes(GeneratedFile(*matrix, ".cpp"));
    for (const char* text : {"   Matrix add(const Matrix& other) const;", "   Matrix* self();",
                             "   std::vector<Matrix> split(int parts) const;", "   static Matrix s_unit;"})
        EXPECT_NE(header.find(text), std::string::npos) << text << "\n" << header;
    for (const char* text : {"\nMatrix<T> Matrix<T>::add(const Matrix& other) const\n",
                             "\nMatrix<T>* Matrix<T>::self()\n", "\nconst Matrix<T>& Matrix<T>::same() const\n",
                             "\nstd::vector<Matrix<T>> Matrix<T>::split(int parts) const\n",
                             "\nMatrix<T> Matrix<T>::copy() const\n", "\nMatrixView Matrix<T>::view() const\n",
                             "\nother::Matrix Matrix<T>::foreign() const\n", "\nMatrix<T> Matrix<T>::s_unit{};\n"})
        EXPECT_NE(body.find(text), std::string::npos) << text << "\n" << body;
    if (Compiles("command -v g++ >/dev/null"))
    {
        const std::string prelude = harness.Folder().File("prelude.h");
        std::ofstream(prelude) << "#include <vector>\nclass MatrixView {};\nnamespace other { class Matrix {}; }\n";
        const std::string command =
            "g++ -std=c++17 -fsyntax-only -include '" + prelude + "' '" + GeneratedFile(*matrix, ".cpp") + "'";
        EXPECT_TRUE(Compiles(command)) << command << "\n" << body;
    }
    harness.Stop();
}

// A backslash at the end of a line joins the next line to it: in a class
// template's head, its base list and its members, through Import code,
// Generate code and g++ and javac (which writes every type parameter of the
// class); the macro that goes on the same way before them is still passed
// over whole.
TEST(CodeCommandsTest, ContinuedLinesReadAsOneAndCompileAgain)
{
    AppHarness harness;
    AX_DiagramView& view = StartForCpp(harness);
    const std::string out = UseSourceFolder(harness);
    ASSERT_FALSE(out.empty());
    Import(harness, Data("import/roundtrip/Spliced.h"));
    ASSERT_TRUE(Told(harness.prompt, "Code reverse engineered successfully.")) << harness.prompt.texts.back();
    AX_ClassShape* spliced = ClassNamed(*view.GetAXDiagram(), "Spliced");
    ASSERT_NE(spliced, nullptr);
    EXPECT_EQ(Names(*view.GetAXDiagram()), (std::multiset<std::string>{"Counted", "Spliced"}));
    const AX_ElementData& data = spliced->GetElementData();
    EXPECT_EQ(data.parameters.utf8_string(), "T1, T2");
    EXPECT_EQ(data.attributesText.utf8_string(), "+m_first : T1\n+m_second : T2");
    EXPECT_EQ(data.operationsText.utf8_string(), "+convert(from : T1, flags : int) : T2 {frozen}");
    const struct
    {
        int language;
        const char* extension;
        std::string head; // in the generated file
    } cases[] = {
        {1, ".h", "template <class T1, class T2>\nclass Spliced : public Counted\n"},
        {2, ".java", "public class Spliced<T1, T2> extends Counted\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.extension);
        AX_TheConfigHandler.geneLang = c.language;
        view.SelectAll(false);
        harness.prompt.answer = true;
        Command(AX_ID_GENERATE_CODE);
        ASSERT_TRUE(Told(harness.prompt, "Code generated successfully.")) << harness.prompt.texts.back();
        const std::string text = ReadFileBytes(GeneratedFile(*spliced, c.extension));
        EXPECT_NE(text.find(c.head), std::string::npos) << text;
        EXPECT_EQ(text.find('\\'), std::string::npos) << text;
        const bool java = c.language == 2;
        const std::string compiler = java ? "javac" : "g++";
        if (!Compiles("command -v " + compiler + " >/dev/null"))
        {
            std::cout << compiler << " is not installed: not compiled\n";
            continue;
        }
        std::string files;
        for (AX_ClassShape* cls : ShapesOfType<AX_ClassShape>(*view.GetAXDiagram()))
            files += " '" + GeneratedFile(*cls, java ? ".java" : ".cpp") + "'";
        const std::string command =
            java ? "javac -nowarn -d '" + out + "/classes'" + files : "g++ -std=c++17 -fsyntax-only" + files;
        EXPECT_TRUE(Compiles(command)) << command << "\n" << text;
    }
    harness.Stop();
}

namespace
{
// The identity of each entry of folder named like a record, by name, as
// the finish tells them apart.
std::map<std::string, std::string> LookAlikeIdentities(const std::string& folder)
{
    std::map<std::string, std::string> identities;
    for (const AX_LeftRecord& left : AX_RenameRecord::Finish(folder).left)
        identities[left.name] = left.identity;
    return identities;
}

// The value of the settings file's key that remembers what was told.
std::string ToldMemory(const AppHarness& harness)
{
    const std::unique_ptr<wxFileConfig> store = AX_OpenSettingsStore(wxString::FromUTF8(harness.SettingsFile()));
    return store->Read("/InterruptedGeneration/told", wxString()).utf8_string();
}
} // namespace

// Two hundred files the user named like records in the source folder are
// told once, in one box that names ten and counts the others, and not again
// by the next Generate code, Open project or start, however many there are;
// one that the previous release's memory holds is not told at all. The
// settings remember only what is still in the folder: a new one is told
// alone, and those removed are forgotten.
TEST(CodeCommandsTest, ManyLookAlikesOfRecordsAreToldOnceInABoxOfBoundedSize)
{
    AppHarness harness;
    const std::string folder = GenerateIntoTheProjectFolder(harness);
    ASSERT_FALSE(folder.empty());
    const std::string kCopy = folder + "/" + AX_RenameRecord::kName + "-copy";
    const std::string old = std::string(AX_RenameRecord::kName) + "-old";
    ASSERT_TRUE(WriteFileBytes(folder + "/" + old, "the user's"));
    for (int i = 100; i < 300; ++i)
        ASSERT_TRUE(WriteFileBytes(kCopy + std::to_string(i), "the user's"));
    const std::map<std::string, std::string> identities = LookAlikeIdentities(folder);
    ASSERT_EQ(identities.size(), 201u);
    {
        // As the previous release wrote it: identities joined by ';'.
        const std::unique_ptr<wxFileConfig> store = AX_OpenSettingsStore(wxString::FromUTF8(harness.SettingsFile()));
        store->Write("/InterruptedGeneration/told", wxString::FromUTF8("1:2:3;" + identities.at(old)));
    }

    // The boxes that tell of entries named like records.
    const auto boxes = [&harness] {
        std::vector<std::string> found;
        for (const wxString& text : harness.prompt.texts)
            if (text.StartsWith("Tessaron found files in "))
                found.push_back(text.utf8_string());
        return found;
    };
    harness.prompt.texts.clear();
    Command(AX_ID_GENERATE_CODE);
    EXPECT_TRUE(Told(harness.prompt, "Code generated successfully.\nClasses: 2"));
    ASSERT_EQ(boxes().size(), 1u);
    const std::string box = boxes().front();
    EXPECT_EQ(
        box.find("Tessaron found files in " + folder + " named like the record of an interrupted code generation:"), 0u)
        << box;
    EXPECT_EQ(Occurrences(box, kCopy), 10u) << box;
    EXPECT_EQ(box.find(old), std::string::npos) << box;
    EXPECT_EQ(box.substr(box.rfind('\n')), "\n(190 more)") << box;

    for (const char* again : {"Generate code", "Open project", "start"})
    {
        SCOPED_TRACE(again);
        harness.prompt.texts.clear();
        if (std::string(again) == "Generate code")
            Command(AX_ID_GENERATE_CODE);
        else if (std::string(again) == "Open project")
        {
            harness.prompt.fileName = AX_TheConfigHandler.projFile;
            Command(AX_ID_SET_PROJECT);
        }
        else
        {
            harness.Stop();
            harness.prompt.texts.clear();
            harness.Start();
        }
        EXPECT_TRUE(boxes().empty()) << boxes().front().substr(0, 500);
    }

    // Remove all but fifty; one more comes.
    for (int i = 100; i < 250; ++i)
        ASSERT_EQ(::unlink((kCopy + std::to_string(i)).c_str()), 0);
    ASSERT_TRUE(WriteFileBytes(kCopy + "new", "the user's"));
    harness.Stop();
    harness.prompt.texts.clear();
    harness.Start();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(Occurrences(boxes().front(), kCopy), 1u) << boxes().front();
    EXPECT_NE(boxes().front().find(kCopy + "new "), std::string::npos) << boxes().front();
    EXPECT_EQ(boxes().front().find("more)"), std::string::npos) << boxes().front();
    const std::string memory = ToldMemory(harness);
    const std::map<std::string, std::string> left = LookAlikeIdentities(folder);
    ASSERT_EQ(left.size(), 52u);
    for (const auto& [name, identity] : identities)
        EXPECT_EQ(Occurrences(memory, identity), left.count(name)) << name;
    EXPECT_EQ(Occurrences(memory, left.at(kCopy.substr(folder.size() + 1) + "new")), 1u) << memory;
    harness.Stop();
}

// A package of the model whose folder in the source folder is a symbolic
// link to a folder elsewhere: a generation killed between its renames keeps
// the record of the files there in the link's real folder. The next start,
// and Open project, finish it there too: no folder stays mixed, and no
// record stays behind.
TEST(CodeCommandsTest, AKilledGenerationIntoALinkedPackageFolderIsFinishedByTheStart)
{
    AppHarness harness;
    const std::string folder = GenerateIntoTheProjectFolder(harness);
    ASSERT_FALSE(folder.empty());
    ASSERT_TRUE(wxFileName::Mkdir(wxString::FromUTF8(folder + "/DesignView/Shared")));
    const std::string real = harness.Folder().File("elsewhere");
    ASSERT_TRUE(wxFileName::Mkdir(wxString::FromUTF8(real)));
    ASSERT_EQ(::symlink(real.c_str(), (folder + "/Shared").c_str()), 0);
    for (const char* name : {"Part.cpp", "Part.h"})
        ASSERT_TRUE(WriteFileBytes(real + "/" + name, "// the generated Part\n"));

    for (const char* how : {"start", "Open project"})
    {
        SCOPED_TRACE(how);
        // In the order of the renames: the source folder's four, then the
        // two of the package; the run is killed before the last.
        std::map<std::string, std::string> texts;
        for (const char* name : {"Left.cpp", "Left.h", "Right.cpp", "Right.h", "Shared/Part.cpp", "Shared/Part.h"})
            texts[folder + "/" + name] = ReadFileBytes(folder + "/" + name) + "// " + how + "\n";
        RunBatchKilledBeforeRename(folder, texts, 5);
        ASSERT_FALSE(OneRecordIn(real).empty());
        ASSERT_NE(ReadFileBytes(real + "/Part.h"), texts[folder + "/Shared/Part.h"]);

        harness.prompt.texts.clear();
        if (std::string(how) == "start")
        {
            harness.Stop();
            harness.prompt.texts.clear();
            harness.Start();
        }
        else
        {
            harness.prompt.fileName = AX_TheConfigHandler.projFile;
            Command(AX_ID_SET_PROJECT);
        }
        for (const auto& [path, text] : texts)
            EXPECT_EQ(ReadFileBytes(path), text) << path;
        EXPECT_TRUE(OneRecordIn(real).empty());
        EXPECT_TRUE(OneRecordIn(folder).empty());
        EXPECT_TRUE(harness.prompt.texts.empty()) << harness.prompt.texts.front();
    }
    harness.Stop();
}

namespace
{
// Starts the program, generates the two plain classes into the project's
// folder, and then has a child process replace the four files, each with a
// line of its own more (in texts), killed after Left.cpp and Left.h were
// replaced; the folder, or empty when a step failed.
std::string GenerationKilledAfterLeft(AppHarness& harness, std::map<std::string, std::string>& texts)
{
    const std::string folder = GenerateIntoTheProjectFolder(harness);
    if (folder.empty())
        return folder;
    for (const char* name : {"Left.cpp", "Left.h", "Right.cpp", "Right.h"})
        texts[folder + "/" + name] = ReadFileBytes(folder + "/" + name) + "// the killed run's\n";
    RunBatchKilledBeforeRename(folder, texts, 2);
    return ::testing::Test::HasFatalFailure() ? std::string() : folder;
}

// Every box's text, for a failure's message.
std::string AllTold(const RecordingPrompt& prompt)
{
    std::string all;
    for (const wxString& text : prompt.texts)
        all += "[" + text.utf8_string() + "]";
    return all;
}

// Stops the program and starts it again, whose status line must then tell
// status, and which must show one box; that box's text (empty when not one).
wxString TheBoxOfARestart(AppHarness& harness, const wxString& status)
{
    harness.Stop();
    harness.prompt.texts.clear();
    harness.Start();
    EXPECT_EQ(AX_TheMainFrame->GetStatusBar()->GetStatusText(0), status);
    EXPECT_EQ(harness.prompt.texts.size(), 1u) << AllTold(harness.prompt);
    return harness.prompt.texts.size() == 1 ? harness.prompt.texts[0] : wxString();
}

// Whether every file has its text.
void ExpectTexts(const std::map<std::string, std::string>& texts)
{
    for (const auto& [path, text] : texts)
        EXPECT_EQ(ReadFileBytes(path), text) << path;
}

} // namespace

// The version before records' names were checked named its record
// ".tessaron-renames-" and six letters, and wrote it in this very format
// (the same first line and fields, byte for byte). A generation of that
// version killed between its renames is finished at the next start like one
// of this version: the waiting file is renamed, the one the user saved since
// the kill keeps the user's content with the new one beside it, the record
// goes, and nothing takes it for a file of the user's.
TEST(CodeCommandsTest, AStartFinishesAKilledGenerationWhoseRecordHasSixLetters)
{
    AppHarness harness;
    std::map<std::string, std::string> texts;
    const std::string folder = GenerationKilledAfterLeft(harness, texts);
    ASSERT_FALSE(folder.empty());
    const std::string record = OneRecordIn(folder);
    ASSERT_FALSE(record.empty());
    const std::string sixLetters = folder + "/" + AX_RenameRecord::kName + "-q7Rt2Z";
    ASSERT_EQ(::rename(record.c_str(), sixLetters.c_str()), 0);
    const std::string usersRight = "// the user's Right.h\n";
    ASSERT_TRUE(SaveAsAnEditor(folder + "/Right.h", usersRight));

    EXPECT_EQ(TheBoxOfARestart(harness, "An interrupted code generation was finished: 1 files replaced."),
              "These files were changed after an interrupted code generation began; each "
              "keeps its content, and its generated content was put beside it:\n" +
                  folder + "/Right.h\n   new: " + folder + "/Right.h.generated");
    texts[folder + "/Right.h.generated"] = texts[folder + "/Right.h"];
    texts[folder + "/Right.h"] = usersRight;
    ExpectTexts(texts);
    for (const auto& [path, text] : FilesIn(folder))
        EXPECT_EQ(path.find("/."), std::string::npos) << path;
    harness.Stop();
}

// A file the killed generation had replaced already, which the user then
// saved as an editor saves (a new file renamed over it), holds the new
// content with the user's edit. The start leaves it as it is and says only
// what is known: it changed after the generation began. It neither says
// that the file keeps its old content nor bids to generate again, which
// would drop the user's lines outside the user blocks.
TEST(CodeCommandsTest, AFileSavedAfterItsRenameIsToldAsChangedNotAsOld)
{
    AppHarness harness;
    std::map<std::string, std::string> texts;
    const std::string folder = GenerationKilledAfterLeft(harness, texts);
    ASSERT_FALSE(folder.empty());
    texts[folder + "/Left.h"] = ReadFileBytes(folder + "/Left.h") + "// the user's line\n";
    ASSERT_TRUE(SaveAsAnEditor(folder + "/Left.h", texts[folder + "/Left.h"]));

    EXPECT_EQ(TheBoxOfARestart(harness, "An interrupted code generation was finished: 2 files replaced."),
              "These files were changed after an interrupted code generation began; each was left as it is:\n" +
                  folder + "/Left.h");
    ExpectTexts(texts);
    harness.Stop();
}

// A record the start cannot remove (immutable, as chattr +i makes it) is
// the user's own, and no later start removes it either: once its renames
// are finished, the box names it as a record that could not be removed,
// with the system's reason, to be removed by hand; never as another
// user's record left to that user.
TEST(CodeCommandsTest, ARecordThatCannotBeRemovedIsToldWithTheReason)
{
    AppHarness harness;
    std::map<std::string, std::string> texts;
    const std::string folder = GenerationKilledAfterLeft(harness, texts);
    ASSERT_FALSE(folder.empty());
    const std::string record = OneRecordIn(folder);
    ASSERT_FALSE(record.empty());
    ImmutableFile immutable(record);
    if (!immutable.Set())
    {
        const int error = errno;
        harness.Stop();
        GTEST_SKIP() << "the file system or the process cannot make a file immutable here: " << std::strerror(error);
    }

    EXPECT_EQ(TheBoxOfARestart(harness, "An interrupted code generation was finished: 2 files replaced."),
              "Tessaron found files in " + folder + " named like the record of an interrupted code generation:\n" +
                  record + " could not be removed (" + std::strerror(EPERM) + "): remove it by hand.");
    ExpectTexts(texts);
    harness.Stop();
}

namespace
{
// While this lives, the calling thread of a process that root runs reads
// and writes a file only by its owner and permission bits, as any other
// user does: the capabilities that override them leave its effective set,
// and come back when this goes. Done tells whether they left (errno why not).
class AsAnyUser
{
public:
    AsAnyUser() : m_done(Override(false)) {}
    ~AsAnyUser()
    {
        if (m_done)
            Override(true);
    }
    AsAnyUser(const AsAnyUser&) = delete;
    AsAnyUser& operator=(const AsAnyUser&) = delete;
    bool Done() const { return m_done; }

private:
    static bool Override(bool on)
    {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
        if (::syscall(SYS_capget, &header, data) != 0)
            return false;
        const __u32 overrides = (__u32(1) << CAP_DAC_OVERRIDE) | (__u32(1) << CAP_DAC_READ_SEARCH);
        data[0].effective = on ? data[0].effective | (data[0].permitted & overrides) : data[0].effective & ~overrides;
        return ::syscall(SYS_capset, &header, data) == 0;
    }

    bool m_done;
};
} // namespace

// Another user's files named like records in the source folder stay that
// user's, and the start tells of each only what it knows by reading it: one
// whose head is whole and names the folder (that user's killed run's record,
// and a copy of it under six letters, as records were once named) is that
// user's record, left to that user's next start; one that reads as no
// record is not a record of Tessaron, ".tessaron-renames-backup" of six
// letters too; one it may not read is a file that could not be read, with
// the reason, and is never called a record.
TEST(CodeCommandsTest, AnotherUsersFileNamedLikeARecordIsToldAsWhatItIsKnownToBe)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root gives a file to another user";
    AppHarness harness;
    std::map<std::string, std::string> texts;
    const std::string folder = GenerationKilledAfterLeft(harness, texts);
    ASSERT_FALSE(folder.empty());
    const std::string record = OneRecordIn(folder);
    ASSERT_FALSE(record.empty());
    const std::string recordBytes = ReadFileBytes(record);
    const std::string kName = AX_RenameRecord::kName;
    const std::string othersRecord = " is another user's record: it was left to that user's next start.";
    const std::string notARecord = " is not a record of Tessaron: it was left as it is.";
    const struct
    {
        std::string name; // empty for the killed run's own record
        std::string bytes;
        mode_t mode;
        std::string told;
    } cases[] = {
        {"", recordBytes, 0644, othersRecord},
        {kName + "-q7Rt2Z", recordBytes, 0644, othersRecord},
        {kName + "-backup", "the other user's backup", 0644, notARecord},
        {AX_RenameRecord::NewName(), "the other user's notes", 0644, notARecord},
        {kName, "the other user's notes", 0644, notARecord},
        {kName + "-secret", recordBytes, 0600,
         std::string(" is another user's file that could not be read (") + std::strerror(EACCES) +
             "): it was left as it is."},
    };
    std::map<std::string, std::string> told; // by path, in the box's order
    for (const auto& c : cases)
    {
        const std::string path = c.name.empty() ? record : folder + "/" + c.name;
        ASSERT_TRUE(WriteFileBytes(path, c.bytes)) << path;
        ASSERT_EQ(::chmod(path.c_str(), c.mode), 0) << path;
        ASSERT_EQ(::chown(path.c_str(), 4242, 4242), 0) << path;
        told[path] = path + c.told;
    }

    harness.Stop();
    harness.prompt.texts.clear();
    {
        const AsAnyUser asAnyUser;
        ASSERT_TRUE(asAnyUser.Done()) << std::strerror(errno);
        harness.Start();
    }
    std::string box = "Tessaron found files in " + folder + " named like the record of an interrupted code generation:";
    for (const auto& [path, text] : told)
        box += "\n" + text;
    ASSERT_EQ(harness.prompt.texts.size(), 1u) << AllTold(harness.prompt);
    EXPECT_EQ(harness.prompt.texts[0].utf8_string(), box);
    for (const auto& c : cases)
        EXPECT_EQ(ReadFileBytes(c.name.empty() ? record : folder + "/" + c.name), c.bytes) << c.name;
    harness.Stop();
}

// A finish that stopped part way (here out of memory) is told with the
// system's reason in brackets within the sentence, as every reason in
// brackets goes: without the reason's own final period.
TEST(CodeCommandsTest, AFinishThatStoppedPartWayIsToldWithItsReasonInBrackets)
{
    AppHarness harness;
    harness.Start();
    const std::string folder = harness.Folder().Path();
    AX_RecordOutcome outcome;
    outcome.unfinished = ENOMEM;
    harness.prompt.texts.clear();
    AX_ProjectHandler::ReportInterruptedGeneration(wxString::FromUTF8(folder), outcome);
    ASSERT_EQ(harness.prompt.texts.size(), 1u) << AllTold(harness.prompt);
    EXPECT_EQ(harness.prompt.texts[0].utf8_string(),
              "An interrupted code generation in " + folder + " could not be finished (" + std::strerror(ENOMEM) +
                  "): its files may be mixed.\nIt is tried again at the next start and Generate code.");
    harness.Stop();
}

// The settings know a folder of told entries by its device and inode alone,
// which cannot tell a folder gone for good from one not in use now. What was
// told of a project's source folder stays remembered while another project
// is open, so opening the first again tells nothing again; and the list of
// a folder removed stays too (on purpose: nothing tells that it is gone).
TEST(CodeCommandsTest, WhatWasToldOfAFolderIsKeptWhileThatFolderIsNotToldOf)
{
    AppHarness harness;
    const std::string folder = GenerateIntoTheProjectFolder(harness);
    ASSERT_FALSE(folder.empty());
    const wxString first = AX_TheConfigHandler.projFile;
    const std::string name = std::string(AX_RenameRecord::kName) + "-notes";
    ASSERT_TRUE(WriteFileBytes(folder + "/" + name, "the user's notes"));
    const std::string identity = LookAlikeIdentities(folder).at(name);
    harness.prompt.texts.clear();
    Command(AX_ID_GENERATE_CODE);
    ASSERT_TRUE(Told(harness.prompt, folder + "/" + name + " ")) << AllTold(harness.prompt);

    harness.prompt.fileName = harness.Folder().File("Other.tpf");
    Command(AX_ID_NEW_PROJECT);
    const wxString second = AX_TheConfigHandler.projFile;
    ASSERT_NE(second, first);
    EXPECT_EQ(Occurrences(ToldMemory(harness), identity), 1u);
    harness.prompt.texts.clear();
    harness.prompt.fileName = first;
    Command(AX_ID_SET_PROJECT);
    EXPECT_EQ(AX_TheConfigHandler.projFile, first);
    EXPECT_FALSE(Told(harness.prompt, name)) << AllTold(harness.prompt);

    harness.prompt.fileName = second;
    Command(AX_ID_SET_PROJECT);
    std::error_code error;
    ASSERT_GT(std::filesystem::remove_all(folder, error), 0u) << error.message();
    harness.Stop();
    harness.Start();
    EXPECT_EQ(Occurrences(ToldMemory(harness), identity), 1u);
    harness.Stop();
}

namespace
{
// Imports the fixture into the class diagram and generates all its classes,
// both told a success.
void ImportAndGenerate(AppHarness& harness, AX_DiagramView& view, const std::string& fixture)
{
    Import(harness, Data(fixture));
    ASSERT_TRUE(Told(harness.prompt, "Code reverse engineered successfully.")) << harness.prompt.texts.back();
    view.SelectAll(false);
    harness.prompt.answer = true;
    Command(AX_ID_GENERATE_CODE);
    ASSERT_TRUE(Told(harness.prompt, "Code generated successfully.")) << harness.prompt.texts.back();
}
} // namespace

// Static members without an initial value, through Import code, Generate
// code and g++, compiled, linked and run: a built-in number or a pointer is
// defined "= 0" in the body file, any other type (a library class, a class
// of the diagram, a const std::size_t, a template parameter) with "{}". A
// std::string made from 0 would compile and abort the program at its start.
TEST(CodeCommandsTest, StaticMembersWithoutAValueAreDefinedSoThatTheProgramRuns)
{
    AppHarness harness;
    AX_DiagramView& view = StartForCpp(harness);
    const std::string out = UseSourceFolder(harness);
    ASSERT_FALSE(out.empty());
    ASSERT_NO_FATAL_FAILURE(ImportAndGenerate(harness, view, "import/roundtrip/Tally.h"));
    std::string bodies;
    for (const char* name : {"Money", "Tally", "Slot"})
    {
        const AX_ClassShape* cls = ClassNamed(*view.GetAXDiagram(), name);
        ASSERT_NE(cls, nullptr) << name;
        bodies += ReadFileBytes(GeneratedFile(*cls, ".cpp"));
    }
    for (const char* text :
         {"\nint Tally::count = 0;\n", "\nunsigned long Tally::total = 0;\n", "\ndouble* Tally::last = 0;\n",
          "\nconst int Tally::limit = 0;\n", "\nconst std::size_t Tally::capacity{};\n",
          "\nstd::string Tally::title{};\n", "\nstd::vector<int> Tally::history{};\n", "\nMoney Money::zero{};\n",
          "\ntemplate <class T>\nT Slot<T>::s_value{};\n"})
        EXPECT_NE(bodies.find(text), std::string::npos) << text << "\n" << bodies;
    if (!Compiles("command -v g++ >/dev/null"))
    {
        harness.Stop();
        GTEST_SKIP() << "g++ is not installed";
    }
    std::ofstream(out + "/main.cpp")
        << "#include \"Money.h\"\n#include \"Tally.h\"\n#include \"Slot.cpp\"\n"
           "int main()\n{\n"
           "    Tally::title += \"counted\";\n"
           "    Tally::history.push_back(Tally::count + Tally::limit);\n"
           "    Slot<std::string>::s_value += \"filled\";\n"
           "    const bool zero = Money::zero.m_cents == 0 && Tally::total == 0 && !Tally::last &&\n"
           "                      Tally::capacity == 0 && Slot<long>::s_value == 0;\n"
           "    return zero && Tally::title == \"counted\" && Tally::history.size() == 1 &&\n"
           "                   Slot<std::string>::s_value == \"filled\" ? 0 : 1;\n"
           "}\n";
    const std::string program = out + "/tally";
    const std::string command = "cd '" + out + "' && g++ -std=c++17 -include cstddef -include string -include vector " +
                                "Money.cpp Tally.cpp main.cpp -o '" + program + "' && '" + program + "'";
    EXPECT_TRUE(Compiles(command)) << command << "\n" << bodies;
    harness.Stop();
}

// A class template that hands its own name to a template template
// parameter of another class of the diagram, through Import code,
// Generate code and g++: the body file keeps the name bare there, where it
// names the class template, and gives it its arguments where it is a type.
TEST(CodeCommandsTest, AClassTemplateHandedToATemplateOfTheDiagramKeepsItsBareName)
{
    AppHarness harness;
    AX_DiagramView& view = StartForCpp(harness);
    ASSERT_FALSE(UseSourceFolder(harness).empty());
    ASSERT_NO_FATAL_FAILURE(ImportAndGenerate(harness, view, "import/roundtrip/Wrapper.h"));
    const AX_ClassShape* box = ClassNamed(*view.GetAXDiagram(), "Box");
    const AX_ClassShape* wrapper = ClassNamed(*view.GetAXDiagram(), "Wrapper");
    ASSERT_TRUE(box && wrapper);
    EXPECT_EQ(wrapper->GetElementData().parameters.utf8_string(), "C : template <typename> class");
    const std::string body = ReadFileBytes(GeneratedFile(*box, ".cpp"));
    for (const char* text :
         {"\nWrapper<Box> Box<T>::wrap() const\n", "\nstd::vector<Wrapper<Box>> Box<T>::wraps() const\n",
          "\nBox<T>* Box<T>::self()\n", "\nstd::vector<Box<T>> Box<T>::split(int parts) const\n"})
        EXPECT_NE(body.find(text), std::string::npos) << text << "\n" << body;
    if (Compiles("command -v g++ >/dev/null"))
    {
        const std::string command = "g++ -std=c++17 -fsyntax-only -include vector -include '" +
                                    GeneratedFile(*wrapper, ".h") + "' '" + GeneratedFile(*box, ".cpp") + "'";
        EXPECT_TRUE(Compiles(command)) << command << "\n" << body;
    }
    harness.Stop();
}
