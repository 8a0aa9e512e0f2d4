// Export of a diagram holding every node and line kind to every format, each file read back by an independent reader.
#include "DiagramTestSupport.h"

#include "diagram/export/EmfRecorder.h"
#include "diagram/export/MetafileDC.h"
#include "diagram/export/WmfRecorder.h"

#include "model/repository/ElementRepository.h"
#include "shapelib/canvas/CanvasDC.h"
#include "shapelib/canvas/ShapeCanvas.h"
#include "shapes/element/ElementShape.h"
#include "shapes/lines/LinePrototypes.h"
#include "shapes/lines/RelationshipShape.h"
#include "shapes/nodes/FreeTextShape.h"

#include "support/FileSizeLimit.h"

#include <gtest/gtest.h>
#include <wx/imagpng.h>
#include <wx/imagtiff.h>

#include <wx/bmpbndl.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/image.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <vector>

namespace
{
struct NodeTool
{
    int32_t kind;
    int32_t tool;
};

// Actor, use case, system boundary, class, interface, note, text box,
// package, the four states, action state, component.
const NodeTool kNodes[] = {{1, 204}, {1, 205}, {2, 204}, {2, 205}, {2, 202}, {2, 201}, {4, 204},
                           {5, 204}, {5, 205}, {5, 206}, {5, 207}, {6, 204}, {7, 204}, {1, 206}};

// Names that every picture must show.
const char* const kNames[] = {"_NewActor0",  "NewUse case0", "_NewClass0",       "_NewClass1",
                              "NewPackage0", "NewState0",    "NewAction state0", "NewComponent0"};

std::string Quoted(const std::string& arg)
{
    std::string out = "'";
    for (char c : arg)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// What a program prints (stdout and stderr) when run on args.
std::string RunTool(const std::vector<std::string>& args)
{
    std::string command;
    for (const std::string& arg : args)
        command += Quoted(arg) + " ";
    command += "2>&1";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r"))
    {
        char buffer[4096];
        size_t n = 0;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

std::vector<std::string> FolderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class ExportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The pictures are read back through the toolkit's readers.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
        if (!wxImage::FindHandler(wxBITMAP_TYPE_TIFF))
            wxImage::AddHandler(new wxTIFFHandler);
        base = wxString::FromUTF8(fixture.dir.File("shop"));
        ASSERT_TRUE(AX_ElementRepository::CreateFiles(base));
        std::filesystem::create_directories(out);
        document = fixture.NewDocument(fixture.dir.File("Orders.tsc"));
        ASSERT_TRUE(document);
        UseRepository(*document, base);
        shown = std::make_unique<ShownDocument>(*document, wxSize(900, 700));
    }

    wxShape* Place(int32_t kind, int32_t tool, double x, double y)
    {
        FakePalette palette(kind);
        palette.tool = tool;
        const size_t before = document->GetAXDiagram()->GetShapeList().size();
        shown->view->CreateElementAt(x, y);
        const oglShapeList& shapes = document->GetAXDiagram()->GetShapeList();
        return shapes.size() > before ? shown->view->GetSelection().front() : nullptr;
    }

    void Join(wxShape& from, wxShape& to, std::unique_ptr<wxLineShape> line)
    {
        ASSERT_TRUE(line);
        line->MakeLineControlPoints(2);
        line->SetFrom(&from);
        line->SetTo(&to);
        Submit(*document,
               new AX_DiagramCommand("Line", document, new AX_CommandState(AX_StepAddLine, line.release(), nullptr)));
    }

    // Every node kind in a grid, and every line kind between them.
    void BuildEveryKind()
    {
        std::vector<wxShape*> nodes;
        for (size_t i = 0; i < std::size(kNodes); i++)
        {
            wxShape* shape = Place(kNodes[i].kind, kNodes[i].tool, 90 + (i % 5) * 170.0, 80 + (i / 5) * 170.0);
            ASSERT_TRUE(shape) << i;
            nodes.push_back(shape);
        }
        const char* const lines[] = {"Dependency",     "Association", "Aggregation", "Composition",
                                     "Generalization", "Realization", "Object flow", "Transition"};
        const std::pair<size_t, size_t> ends[] = {{2, 3}, {2, 6}, {2, 12}, {1, 0}, {3, 6}, {12, 3}, {11, 8}, {8, 9}};
        for (size_t i = 0; i < std::size(lines); i++)
            Join(*nodes[ends[i].first], *nodes[ends[i].second], AX_NewLinePrototype(lines[i]));
        auto anchor = std::make_unique<AX_RelationshipShape>();
        anchor->SetRelationKind(1);
        Join(*nodes[4], *nodes[2], std::move(anchor));
        shown->view->SelectAll(false);
    }

    // The picture's size: 10 pixels beyond the drawing.
    wxSize BitmapSize()
    {
        AX_MetafileDC measure(nullptr);
        document->GetAXDiagram()->Redraw(measure);
        return wxSize(measure.MaxX() + 10, measure.MaxY() + 10);
    }

    bool Export(const std::string& name)
    {
        const wxString path = wxString::FromUTF8(out + "/" + name);
        return document->GetAXDiagram()->Export(path, wxFileName(path).GetExt());
    }

    // The SVG a converter made of a metafile; a picture of it (without its
    // texts, which the toolkit's SVG reader does not draw) is kept beside it.
    std::string SvgOf(const std::vector<std::string>& converter, const std::string& svg)
    {
        const std::string said = RunTool(converter);
        std::ifstream in(svg);
        EXPECT_TRUE(in) << said;
        std::string text(std::istreambuf_iterator<char>(in), {});
#ifdef wxHAS_SVG
        const wxBitmap picture = wxBitmapBundle::FromSVG(text.c_str(), BitmapSize()).GetBitmap(BitmapSize());
        if (picture.IsOk())
            picture.SaveFile(wxString::FromUTF8(svg + ".png"), wxBITMAP_TYPE_PNG);
#endif
        return text;
    }

    DocumentFixture fixture;
    wxString base;
    AX_DiagramDocument* document = nullptr;
    std::unique_ptr<ShownDocument> shown;
    const std::string out = ArtefactPath("export");
};
} // namespace

TEST_F(ExportTest, BitmapsAreReadBackAtTheirSize)
{
    BuildEveryKind();
    const wxSize size = BitmapSize();
    struct Format
    {
        const char* name;
        const char* fileSays; // the type in the `file` command's line
        std::string sizeSays;
    };
    const std::string w = std::to_string(size.x), h = std::to_string(size.y);
    const Format formats[] = {{"every_kind.png", "PNG image data", w + " x " + h},
                              {"every_kind.bmp", "PC bitmap", w + " x " + h},
                              {"every_kind.tiff", "TIFF image data", "width=" + w}};
    for (const Format& format : formats)
    {
        SCOPED_TRACE(format.name);
        ASSERT_TRUE(Export(format.name));
        EXPECT_EQ(fixture.prompt.shown.back(), "File: " + wxString::FromUTF8(out + "/" + format.name));
        const std::string said = RunTool({"file", "-b", out + "/" + format.name});
        EXPECT_NE(said.find(format.fileSays), std::string::npos) << said;
        EXPECT_NE(said.find(format.sizeSays), std::string::npos) << said;
        wxImage image;
        ASSERT_TRUE(image.LoadFile(wxString::FromUTF8(out + "/" + format.name)));
        EXPECT_EQ(image.GetSize(), size);
    }
    // The PNG holds exactly what a paint of the diagram shows.
    wxBitmap painted(size);
    {
        wxMemoryDC dc(painted);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        document->GetAXDiagram()->Redraw(dc);
    }
    const wxImage expected = painted.ConvertToImage();
    wxImage exported;
    ASSERT_TRUE(exported.LoadFile(wxString::FromUTF8(out + "/every_kind.png")));
    ASSERT_EQ(exported.GetSize(), expected.GetSize());
    EXPECT_EQ(memcmp(exported.GetData(), expected.GetData(), size.x * size.y * 3), 0);
}

TEST_F(ExportTest, MetafilesAreReadBackWithTheirTexts)
{
    BuildEveryKind();
    ASSERT_TRUE(Export("every_kind.emf"));
    ASSERT_TRUE(Export("every_kind.wmf"));
    EXPECT_NE(RunTool({"file", "-b", out + "/every_kind.emf"}).find("Windows Enhanced Metafile"), std::string::npos);
    EXPECT_NE(RunTool({"file", "-b", out + "/every_kind.wmf"}).find("metafile"), std::string::npos);
    const std::string emfSvg =
        SvgOf({"emf2svg-conv", "-i", out + "/every_kind.emf", "-o", out + "/emf.svg"}, out + "/emf.svg");
    const std::string wmfSvg = SvgOf({"wmf2svg", "-o", out + "/wmf.svg", out + "/every_kind.wmf"}, out + "/wmf.svg");
    for (const char* name : kNames)
    {
        EXPECT_NE(emfSvg.find(name), std::string::npos) << name;
        EXPECT_NE(wmfSvg.find(name), std::string::npos) << name;
    }
}

// The extension decides the format whatever its case; an enhanced metafile
// carries the " EMF" signature, a plain one starts with the placeable key,
// a TIFF (under either of its two extensions) with its byte-order mark.
TEST_F(ExportTest, ExtensionChoosesTheFormat)
{
    AddBox(*document, 100, 100);
    ASSERT_TRUE(Export("upper.EMF"));
    ASSERT_TRUE(Export("plain.wmf"));
    const std::string emf = ReadFileBytes(out + "/upper.EMF");
    const std::string wmf = ReadFileBytes(out + "/plain.wmf");
    ASSERT_GT(emf.size(), 44u);
    EXPECT_EQ(emf.substr(40, 4), " EMF");
    ASSERT_GT(wmf.size(), 4u);
    EXPECT_EQ(wmf.substr(0, 4), std::string("\xD7\xCD\xC6\x9A", 4));
    for (const char* name : {"short.tif", "upper.TIF", "long.tiff"})
    {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Export(name));
        const std::string tiff = ReadFileBytes(out + "/" + name);
        ASSERT_GT(tiff.size(), 4u);
        EXPECT_TRUE(tiff.substr(0, 4) == std::string("II*\0", 4) || tiff.substr(0, 4) == std::string("MM\0*", 4));
    }
}

// Margins: 10 within 1000 by 1000, 20 beyond; bitmaps always 10.
TEST_F(ExportTest, ExtentAndBitmapMargins)
{
    struct Case
    {
        double right, bottom;
        int extentX, extentY, bitmapX, bitmapY;
    };
    const Case cases[] = {{400, 300, 410, 310, 410, 310}, {1200, 300, 1220, 320, 1210, 310}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.right);
        document->GetAXDiagram()->DeleteAllShapes();
        AddBox(*document, c.right - 30, c.bottom - 20);
        int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;
        ASSERT_TRUE(document->GetAXDiagram()->GetExtent(minX, minY, maxX, maxY));
        EXPECT_EQ(maxX, c.extentX);
        EXPECT_EQ(maxY, c.extentY);
        ASSERT_TRUE(Export("margin.png"));
        wxImage image(wxString::FromUTF8(out + "/margin.png"));
        EXPECT_EQ(image.GetSize(), wxSize(c.bitmapX, c.bitmapY));
    }
}

// A failed export tells why, leaves an existing target as it was and no
// temporary file beside it. A refused picture gives its reason in the result
// box; an unsupported type has a box of its own before the result.
TEST_F(ExportTest, FailuresKeepTheOldFile)
{
    const std::string folder = fixture.dir.File("pictures");
    std::filesystem::create_directories(folder);
    AddBox(*document, 40000, 100);
    struct Case
    {
        const char* name;
        const char* told;
        bool boxOfItsOwn; // told before the result, else in it
    };
    const Case cases[] = {{"far.png", "Cannot allocate export bitmap (40040x130)", false},
                          {"far.wmf", "The drawing does not fit a plain metafile", false},
                          {"far.jpg", "Cannot export to unsupported file type.", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string path = folder + "/" + c.name;
        ASSERT_TRUE(WriteFileBytes(path, "old"));
        fixture.prompt.shown.clear();
        EXPECT_FALSE(document->GetAXDiagram()->Export(wxString::FromUTF8(path), wxFileName(path).GetExt()));
        const wxString result = "File: " + wxString::FromUTF8(path);
        ASSERT_EQ(fixture.prompt.shown.size(), c.boxOfItsOwn ? 2u : 1u);
        if (c.boxOfItsOwn)
        {
            EXPECT_EQ(fixture.prompt.shown.front(), c.told);
            EXPECT_EQ(fixture.prompt.shown.back(), result);
        }
        else
            EXPECT_TRUE(fixture.prompt.shown.back().StartsWith(result + "\n" + c.told)) << fixture.prompt.shown.back();
        EXPECT_EQ(ReadFileBytes(path), "old");
    }
    EXPECT_EQ(FolderEntries(folder), (std::vector<std::string>{"far.jpg", "far.png", "far.wmf"}));
    // A folder that does not exist.
    fixture.prompt.shown.clear();
    EXPECT_FALSE(Export("missing/none.emf"));
    EXPECT_TRUE(fixture.prompt.shown.back().EndsWith("\n" + wxString::FromUTF8(std::strerror(ENOENT)) + "."))
        << fixture.prompt.shown.back();
    EXPECT_FALSE(std::filesystem::exists(out + "/missing"));
}

// The kind's own extension writes a diagram file whose shared elements are
// stored unshared with all their data; the diagram itself is untouched.
TEST_F(ExportTest, DiagramFileCopyStandsAlone)
{
    wxShape* placed = Place(2, 204, 150, 120);
    auto* shared = dynamic_cast<AX_ElementShape*>(placed);
    ASSERT_TRUE(shared && shared->IsShared());
    ASSERT_TRUE(Export("copy.tsc"));
    EXPECT_TRUE(shared->IsShared());
    EXPECT_TRUE(document->GetAXDiagram()->HoldsLockOn(wxString::FromUTF8(fixture.dir.File("Orders.tsc"))) ||
                !document->GetAXDiagram()->IsLockHeld());
    AX_DiagramDocument* copy = fixture.OpenDocument(out + "/copy.tsc");
    ASSERT_TRUE(copy);
    const auto classes = ShapesOf<AX_ElementShape>(*copy);
    ASSERT_EQ(classes.size(), 1u);
    EXPECT_FALSE(classes[0]->IsShared());
    EXPECT_EQ(classes[0]->GetElementName(), "_NewClass0");
    fixture.Close(copy);
}

// A write that fails part way (a full disk) or a folder that takes no new
// file: every format reports the failure, the old file stays whole and no
// temporary file is left beside it.
TEST_F(ExportTest, WriteFailuresKeepTheOldFile)
{
    BuildEveryKind();
    const std::string folder = fixture.dir.File("full");
    std::filesystem::create_directories(folder);
    const std::vector<std::string> names = {"d.bmp", "d.emf", "d.png", "d.tiff", "d.tsc", "d.wmf"};
    for (const std::string& name : names)
        ASSERT_TRUE(WriteFileBytes(folder + "/" + name, "old"));
    auto exportTo = [this](const std::string& path) {
        return document->GetAXDiagram()->Export(wxString::FromUTF8(path), wxFileName(path).GetExt());
    };
    std::vector<bool> exported;
    {
        // Nothing else may write while the limit holds (test output included).
        const FileSizeLimit full;
        for (const std::string& name : names)
            exported.push_back(exportTo(folder + "/" + name));
    }
    for (size_t i = 0; i < names.size(); i++)
    {
        SCOPED_TRACE(names[i]);
        EXPECT_FALSE(exported[i]);
        EXPECT_EQ(ReadFileBytes(folder + "/" + names[i]), "old");
    }
    EXPECT_EQ(FolderEntries(folder), names);
    // Each result box gives the system's reason, as a failed save does.
    const wxString tooLarge = "\n" + wxString::FromUTF8(std::strerror(EFBIG)) + ".";
    std::vector<wxString> results;
    for (const wxString& text : fixture.prompt.shown)
        if (text.StartsWith("File: "))
            results.push_back(text);
    ASSERT_EQ(results.size(), names.size());
    for (size_t i = 0; i < names.size(); i++)
        EXPECT_EQ(results[i], "File: " + wxString::FromUTF8(folder + "/" + names[i]) + tooLarge);

    // A folder that names a file, and (where permissions bind, not for root)
    // a folder without write permission.
    std::vector<std::string> closed = {folder + "/d.png"};
    const std::string locked = fixture.dir.File("locked");
    std::filesystem::create_directories(locked);
    chmod(locked.c_str(), 0555);
    if (access(locked.c_str(), W_OK) != 0)
        closed.push_back(locked);
    for (const std::string& at : closed)
        for (const std::string& name : names)
        {
            SCOPED_TRACE(at + "/" + name);
            fixture.prompt.shown.clear();
            EXPECT_FALSE(exportTo(at + "/" + name));
            const int reason = at == locked ? EACCES : ENOTDIR;
            EXPECT_EQ(fixture.prompt.shown.back(), "File: " + wxString::FromUTF8(at + "/" + name) + "\n" +
                                                       wxString::FromUTF8(std::strerror(reason)) + ".");
        }
    chmod(locked.c_str(), 0755);
    EXPECT_TRUE(FolderEntries(locked).empty());
    EXPECT_EQ(ReadFileBytes(folder + "/d.png"), "old");
}

namespace
{
struct MetafileCase
{
    const char* name;
    void (*draw)(wxDC& dc);
    bool emfWritten; // else refused with a reason
    bool wmfWritten;
    const char* wmfReason = ""; // when given, the plain metafile's refusal
};

// A zigzag of count points within 100 pixels.
std::vector<wxPoint> Zigzag(int count)
{
    std::vector<wxPoint> points;
    for (int i = 0; i < count; i++)
        points.emplace_back(10 + i % 100, 10 + (i / 100) % 2 * 50);
    return points;
}

// The reader's exit status is 0 and it wrote an SVG picture.
bool ReaderAccepts(const std::vector<std::string>& converter, const std::string& svg)
{
    std::remove(svg.c_str());
    std::string command;
    for (const std::string& arg : converter)
        command += Quoted(arg) + " ";
    const int status = std::system((command + ">/dev/null 2>&1").c_str());
    return status == 0 && ReadFileBytes(svg).find("<svg") != std::string::npos;
}
} // namespace

// Drawings at the limits of the two formats: each writer either writes a
// file that both independent readers accept, or refuses it and says why.
TEST_F(ExportTest, MetafileWritersWriteWholeFilesOrRefuseWithAReason)
{
    const MetafileCase cases[] = {
        {"corner radius 3e9", [](wxDC& dc) { dc.DrawRoundedRectangle(10, 10, 100, 60, 3e9); }, true, true},
        {"arc radius 1.1e9", [](wxDC& dc) { dc.DrawArc(1100000000, 0, 0, 1100000000, 0, 0); }, false, false},
        {"arc centre past the device range",
         [](wxDC& dc) { dc.DrawArc(2100000000, 1000000000, 2100000000, -1000000000, 2100000000, 0); }, false, false},
        {"90 million pixels wide", [](wxDC& dc) { dc.DrawRectangle(0, 0, 90000000, 10); }, false, false},
        {"rounded box ending at the last int", [](wxDC& dc) { dc.DrawRoundedRectangle(2147483000, 10, 647, 60, 5); },
         false, false},
        {"text line of 40000 characters",
         [](wxDC& dc) {
             dc.SetUserScale(0.05, 0.05);
             dc.DrawText(wxString('x', 40000), 10, 10);
         },
         true, false, "A text line of 40000 characters is more than a plain metafile holds (32767)."},
        {"line of 40000 points",
         [](wxDC& dc) {
             const std::vector<wxPoint> points = Zigzag(40000);
             dc.DrawLines(static_cast<int>(points.size()), points.data());
         },
         true, false, "A line of 40000 points is more than a plain metafile holds (32767)."},
    };
    for (const MetafileCase& c : cases)
    {
        for (const bool plain : {false, true})
        {
            SCOPED_TRACE(std::string(c.name) + (plain ? " (wmf)" : " (emf)"));
            std::unique_ptr<AX_MetafileRecorder> recorder;
            if (plain)
                recorder = std::make_unique<AX_WmfRecorder>();
            else
                recorder = std::make_unique<AX_EmfRecorder>();
            std::string bytes;
            bool written = false;
            {
                AX_MetafileDC dc(recorder.get());
                c.draw(dc);
                // A margin of 10, in a wide type: a drawing may end at the last int.
                const auto edge = [](wxCoord most) {
                    return static_cast<int>(std::min<long long>(most + 10LL, std::numeric_limits<int>::max()));
                };
                written = dc.Finish(wxSize(edge(dc.MaxX()), edge(dc.MaxY())), bytes);
            }
            const bool expected = plain ? c.wmfWritten : c.emfWritten;
            ASSERT_EQ(written, expected) << recorder->Problem();
            if (!written)
            {
                EXPECT_FALSE(recorder->Problem().empty());
                if (plain && *c.wmfReason)
                {
                    EXPECT_EQ(recorder->Problem(), c.wmfReason);
                }
                continue;
            }
            const std::string file = out + "/limits" + (plain ? ".wmf" : ".emf");
            ASSERT_TRUE(WriteFileBytes(file, bytes));
            EXPECT_TRUE(ReaderAccepts({"emf2svg-conv", "-i", file, "-o", out + "/limits.svg"}, out + "/limits.svg") ||
                        plain);
            EXPECT_TRUE(ReaderAccepts({"wmf2svg", "-o", out + "/limits.svg", file}, out + "/limits.svg") || !plain);
        }
    }
}

// A box whose far corner lies past the 32-bit range is refused with a
// reason, whatever frame the picture is given: its corner wrapped round to
// the other side would draw something else.
TEST_F(ExportTest, EnhancedMetafileRefusesBoxesPastItsRange)
{
    const int last = std::numeric_limits<int>::max();
    const wxRect boxes[] = {wxRect(last - 100, 0, 200, 10), wxRect(0, last - 5, 10, 20)};
    for (const wxRect& box : boxes)
    {
        AX_EmfRecorder recorder;
        recorder.RoundRect(box, 2);
        std::string bytes;
        EXPECT_FALSE(recorder.Finish(wxSize(100, 100), bytes)) << box.x << "," << box.y;
        EXPECT_FALSE(recorder.Problem().empty());
    }
}

// A diagram whose picture would show nothing is refused with a reason, in
// every format alike: an empty one, one whose shapes draw nothing (a text box
// without text), and one drawn wholly left of and above the origin. Readers
// refuse a metafile without figures, and a bitmap of it would be blank.
TEST_F(ExportTest, PicturesOfNothingAreRefusedWithAReason)
{
    enum class Drawing
    {
        None,
        BlankText,
        OffOrigin
    };
    struct Case
    {
        const char* name;
        Drawing drawing;
        const char* told;
    };
    const Case cases[] = {
        {"empty", Drawing::None, "Nothing to export: the diagram is empty."},
        {"blank", Drawing::BlankText, "Nothing to export: the diagram draws nothing."},
        {"negative", Drawing::OffOrigin, "Nothing to export: the drawing lies left of or above the diagram's origin."}};
    for (const Case& c : cases)
    {
        document->GetAXDiagram()->DeleteAllShapes();
        if (c.drawing == Drawing::BlankText)
        {
            auto* text = dynamic_cast<AX_FreeTextShape*>(Place(2, 201, 200, 150));
            ASSERT_TRUE(text);
            text->SetText(wxString());
            oglCanvasDC canvasDC(shown->view->GetCanvas());
            text->UpdateTexts(canvasDC.Get());
        }
        if (c.drawing == Drawing::OffOrigin)
            AddBox(*document, -500, -400);
        shown->view->SelectAll(false);
        for (const char* extension : {"emf", "wmf", "png", "bmp", "tiff"})
        {
            const std::string name = std::string(c.name) + "." + extension;
            SCOPED_TRACE(name);
            std::filesystem::remove(out + "/" + name);
            fixture.prompt.shown.clear();
            EXPECT_FALSE(Export(name));
            // One box: the result with its reason.
            EXPECT_EQ(fixture.prompt.shown,
                      (std::vector<wxString>{"File: " + wxString::FromUTF8(out + "/" + name) + "\n" + c.told}));
            EXPECT_FALSE(std::filesystem::exists(out + "/" + name));
        }
    }
}
