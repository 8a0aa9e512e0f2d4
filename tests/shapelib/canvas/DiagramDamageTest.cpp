// Randomly damaged diagram files: loading never breaks, and what loads saves, reloads and saves again unchanged.
#include "ShapelibTestSupport.h"

#include "shapelib/basic/CircleShape.h"
#include "shapelib/basic/EllipseShape.h"
#include "shapelib/basic/PolygonShape.h"
#include "shapelib/basic/TextShape.h"
#include "shapelib/canvas/Diagram.h"
#include "shapelib/composite/CompositeShape.h"
#include "shapelib/composite/DivisionShape.h"
#include "shapelib/drawn/DrawnShape.h"
#include "shapelib/line/ArrowHead.h"
#include "shapelib/shape/OglIds.h"

#include "support/TempDir.h"

#include <filesystem>
#include <stdlib.h>

#include <gtest/gtest.h>

#include <wx/log.h>

#include <random>

namespace
{
// A scratch folder in memory where the system has one: every save is
// flushed to disk, and the many saves here would otherwise time the disk.
class ScratchFolder
{
public:
    ScratchFolder()
    {
        const std::filesystem::path memory("/dev/shm");
        const auto base = std::filesystem::is_directory(memory) ? memory : std::filesystem::temp_directory_path();
        std::string pattern = (base / "tessaron-damage-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    bool Made() const { return !m_path.empty(); }
    std::string File(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

template <class Shape>
Shape* Placed(Shape* shape, double x, double y)
{
    shape->SetX(x);
    shape->SetY(y);
    shape->AssignNewIds();
    return shape;
}

wxCompositeShape* MakeComposite()
{
    auto* composite = new wxCompositeShape();
    composite->SetSize(120, 80, true);
    for (const double x : {-20.0, 30.0})
    {
        auto* child = new wxRectangleShape(10, 10);
        child->SetX(x);
        composite->AddChild(child);
    }
    composite->MakeContainer();
    composite->GetDivisions()[0]->Divide(wxHORIZONTAL);
    composite->AddConstraint(gyCONSTRAINT_RIGHT_OF, composite->GetChildren()[0], composite->GetChildren()[1]);
    return Placed(composite, 400, 300);
}

wxDrawnShape* MakeDrawn()
{
    auto* drawn = new wxDrawnShape();
    const wxPoint box[] = {{-20, -10}, {20, -10}, {20, 10}, {-20, 10}};
    drawn->DrawPolygon(4, box, oglMETAFLAGS_OUTLINE);
    drawn->DrawLine(wxPoint(-20, -10), wxPoint(20, 10));
    drawn->CalculateSize();
    return Placed(drawn, 500, 80);
}

// A diagram with a shape of every basic kind, a composite with divisions
// and a constraint, a drawn shape, and lines: straight, bent, spline, with
// arrowheads and labels.
std::string SampleDiagramText(const ScratchFolder& dir)
{
    // The ids in the text come from the library's counter, which other tests
    // in this process may have raised; starting them beyond any test's keeps
    // the sample, and so the damage below, the same in every run.
    oglRegisterId(1000000000000000L);
    OwningDiagram diagram;
    auto* rect = Placed(new wxRectangleShape(60, 40), 50, 50);
    rect->GetRegion(0)->SetText("Name");
    auto* polygon = new wxPolygonShape();
    polygon->Create({{0, -20}, {25, 0}, {0, 20}, {-25, 0}});
    std::vector<wxShape*> nodes = {rect,
                                   Placed(polygon, 200, 50),
                                   Placed(new wxEllipseShape(50, 30), 50, 200),
                                   Placed(new wxCircleShape(30), 200, 200),
                                   Placed(new wxTextShape(80, 20), 300, 50),
                                   MakeComposite(),
                                   MakeDrawn()};
    for (wxShape* node : nodes)
        diagram.AddShape(node);
    for (size_t i = 0; i + 1 < nodes.size(); ++i)
    {
        wxLineShape* line = Connect(*nodes[i], *nodes[i + 1], 0, 0, 2 + static_cast<int>(i % 3)).release();
        line->AssignNewIds();
        line->SetSpline(i % 2 == 1);
        line->AddArrow(ARROW_ARROW, static_cast<int>(i % 3), 10, 0, "head");
        line->GetRegions()[0]->SetText("label");
        PlaceLine(*line);
        diagram.AddShape(line);
    }
    const std::string path = dir.File("sample.diag");
    EXPECT_TRUE(diagram.SaveFile(path));
    return ReadFileBytes(path);
}

// One random change of the kind hand edits, foreign writers and broken
// copies make: a byte, a number, a line dropped, doubled or swapped, a cut.
void Damage(std::string& text, std::mt19937& random)
{
    auto at = [&](size_t size) { return static_cast<size_t>(random() % std::max<size_t>(size, 1)); };
    std::vector<size_t> lineStarts = {0};
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n')
            lineStarts.push_back(i + 1);
    const size_t line = lineStarts[at(lineStarts.size())];
    const size_t lineEnd = std::min(text.find('\n', line), text.size());
    static const char* const numbers[] = {
        "-1",     "0",     "1",     "3",     "-7.5", "2147483648", "-9223372036854775808",
        "1e+300", "0.001", "99999", "\"x\"", "[]",   "[1, [2]]"};
    // Mostly changes that keep the syntax, so that the shape and line readers
    // see the damage; syntax errors are the clause reader's own tests.
    switch (random() % 10)
    {
    case 0: text[at(text.size())] = static_cast<char>(random()); break;
    case 5: text.resize(at(text.size())); break;
    case 6:
    case 7:
    case 8:
    case 9:
    {
        const size_t digit = text.find_first_of("0123456789", at(text.size()));
        if (digit != std::string::npos)
            text.replace(digit, std::min(text.find_first_not_of("0123456789.-e+", digit), text.size()) - digit,
                         numbers[at(std::size(numbers))]);
        break;
    }
    case 1: text.erase(line, lineEnd + 1 - line); break;
    case 2: text.insert(line, text.substr(line, lineEnd + 1 - line)); break;
    case 3:
    case 4: text.insert(lineStarts[at(lineStarts.size())], text.substr(line, lineEnd + 1 - line)); break;
    }
}
} // namespace

TEST(DiagramDamage, RandomDamageNeverBreaksTheLoadAndWhatLoadsSavesTheSame)
{
    ScratchFolder dir;
    ASSERT_TRUE(dir.Made());
    const std::string sample = SampleDiagramText(dir);
    ASSERT_FALSE(sample.empty());
    const std::string damaged = dir.File("damaged.diag"), first = dir.File("first.diag"),
                      second = dir.File("second.diag");
    // Damaged constraints are reported through the log; a GUI log target would
    // keep them for a dialog box that nobody answers.
    wxLogNull quiet;
    std::mt19937 random(13);
    int loaded = 0;
    for (int round = 0; round < 200; ++round)
    {
        std::string text = sample;
        const int changes = 1 + static_cast<int>(random() % 3);
        for (int i = 0; i < changes; ++i)
            Damage(text, random);
        ASSERT_TRUE(WriteFileBytes(damaged, text));
        OwningDiagram diagram;
        if (!diagram.LoadFile(damaged))
            continue;
        ++loaded;
        SCOPED_TRACE(text);
        ScratchDC scratch;
        diagram.Redraw(scratch.dc);
        ASSERT_TRUE(diagram.SaveFile(first));
        OwningDiagram again;
        ASSERT_TRUE(again.LoadFile(first));
        ASSERT_EQ(again.GetCount(), diagram.GetCount());
        ASSERT_TRUE(again.SaveFile(second));
        ASSERT_EQ(ReadFileBytes(second), ReadFileBytes(first));
    }
    // Most damage still parses, so the shape and line readers were reached.
    EXPECT_GT(loaded, 100);
}
