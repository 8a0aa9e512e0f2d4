// The program's own pictures (toolbar, palettes, tree, frame icons), drawn by code and looked up by name.
#include "app/pictures/Pictures.h"

#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <unordered_map>

namespace
{

// Every picture is drawn on a 22 x 22 grid; other sizes scale the grid.
constexpr double kGrid = 22.0;

const wxColour kInk(46, 52, 54);
const wxColour kPaper(255, 255, 255);
const wxColour kBlue(52, 101, 164);
const wxColour kSky(114, 159, 207);
const wxColour kYellow(252, 233, 79);
const wxColour kSand(233, 185, 110);
const wxColour kRed(204, 0, 0);
const wxColour kGreen(78, 154, 6);
const wxColour kGrey(136, 138, 133);

// A few strokes on top of a graphics context, in grid units.
class Pen
{
public:
    explicit Pen(wxGraphicsContext& gc) : m_gc(gc) {}

    // Each call makes a new pen. Widths are in grid units, so they scale with the picture; for
    // example, 1.2 at size 44 draws 2.4 pixels wide.
    void Stroke(const wxColour& colour, double width = 1.2)
    {
        m_gc.SetPen(m_gc.CreatePen(wxGraphicsPenInfo(colour).Width(width)));
    }
    void Fill(const wxColour& colour) { m_gc.SetBrush(wxBrush(colour)); }
    void NoFill() { m_gc.SetBrush(*wxTRANSPARENT_BRUSH); }
    void Line(double x1, double y1, double x2, double y2) { m_gc.StrokeLine(x1, y1, x2, y2); }
    void Box(double x, double y, double w, double h) { m_gc.DrawRectangle(x, y, w, h); }
    void Round(double x, double y, double w, double h, double r) { m_gc.DrawRoundedRectangle(x, y, w, h, r); }
    void Oval(double x, double y, double w, double h) { m_gc.DrawEllipse(x, y, w, h); }
    // A circle of radius r centred on (cx, cy), drawn as the ellipse in its bounding square.
    void Dot(double cx, double cy, double r) { m_gc.DrawEllipse(cx - r, cy - r, 2 * r, 2 * r); }
    // The first point starts the path and each later point adds a line to it. The path is closed
    // back to the first point, then filled with the current brush and stroked with the current
    // pen.
    void Polygon(std::initializer_list<wxPoint2DDouble> points)
    {
        wxGraphicsPath path = m_gc.CreatePath();
        bool first = true;
        for (const wxPoint2DDouble& p : points)
        {
            if (first)
                path.MoveToPoint(p);
            else
                path.AddLineToPoint(p);
            first = false;
        }
        path.CloseSubpath();
        m_gc.DrawPath(path);
    }
    void Dashed(double x1, double y1, double x2, double y2)
    {
        // The line is cut into steps about 3 units long, and only the even-numbered steps are
        // drawn. For example, (3, 19) to (19, 3) is about 22.6 long, which gives 7 steps with
        // dashes at i = 0, 2, 4 and 6; the last one ends at b = 1. Any line shorter than 6 units
        // gets a single step and is drawn whole.
        const double length = std::hypot(x2 - x1, y2 - y1);
        const int steps = std::max(1, static_cast<int>(length / 3.0));
        for (int i = 0; i < steps; i += 2)
        {
            const double a = double(i) / steps, b = double(std::min(i + 1, steps)) / steps;
            Line(x1 + (x2 - x1) * a, y1 + (y2 - y1) * a, x1 + (x2 - x1) * b, y1 + (y2 - y1) * b);
        }
    }
    // An open arrow head at (x, y) pointing along (dx, dy).
    void Head(double x, double y, double dx, double dy, double size = 4.0)
    {
        const double length = std::hypot(dx, dy);
        // (ux, uy) is the unit vector along the direction the head points.
        const double ux = dx / length, uy = dy / length;
        // Each stroke runs from the tip back by size along the direction and 0.6 × size to one
        // side. For example, Head(8, 11, 1, 0, 3) draws strokes ending at (5, 9.2) and (5, 12.8).
        Line(x, y, x - size * ux + size * 0.6 * uy, y - size * uy - size * 0.6 * ux);
        Line(x, y, x - size * ux - size * 0.6 * uy, y - size * uy + size * 0.6 * ux);
    }
    void Text(const wxString& text, double x, double y, double points, const wxColour& colour)
    {
        wxFont font(wxFontInfo(points).Family(wxFONTFAMILY_SWISS).Bold());
        m_gc.SetFont(font, colour);
        double w = 0, h = 0;
        m_gc.GetTextExtent(text, &w, &h);
        // The text is centred on (x, y) using its measured extent.
        m_gc.DrawText(text, x - w / 2, y - h / 2);
    }
    // Exposes the context for drawing Pen has no call for, such as the curve in Turn.
    wxGraphicsContext& Context() { return m_gc; }

private:
    wxGraphicsContext& m_gc;
};

using Drawing = std::function<void(Pen&)>;

// A sheet of paper with a folded corner, as documents are drawn.
void Sheet(Pen& p)
{
    p.Stroke(kInk);
    p.Fill(kPaper);
    // Five corners with the top-right corner cut off; the two lines that follow draw the folded
    // flap.
    p.Polygon({{4.5, 2.5}, {13.5, 2.5}, {17.5, 6.5}, {17.5, 19.5}, {4.5, 19.5}});
    p.Line(13.5, 2.5, 13.5, 6.5);
    p.Line(13.5, 6.5, 17.5, 6.5);
}

// A diagram file: a sheet marked with its kind's letter.
Drawing KindSheet(const wxString& letter, const wxColour& colour)
{
    // The letter and colour are captured by value, so the drawing keeps them after KindSheet
    // returns.
    return [letter, colour](Pen& p) {
        Sheet(p);
        p.Text(letter, 11, 13, 8, colour);
    };
}

void Folder(Pen& p, const wxColour& fill)
{
    p.Stroke(kInk);
    p.Fill(fill);
    // The top edge steps up at the left to form the folder's tab. The line across at y 9.5 marks
    // the tab's lower edge.
    p.Polygon({{2.5, 5.5}, {8.5, 5.5}, {10.5, 7.5}, {19.5, 7.5}, {19.5, 17.5}, {2.5, 17.5}});
    p.Line(2.5, 9.5, 19.5, 9.5);
}

void Scissors(Pen& p)
{
    p.Stroke(kInk, 1.4);
    p.NoFill();
    // Two unfilled rings form the handles, and the two crossing lines are the blades.
    p.Dot(6.5, 16.5, 2.8);
    p.Dot(15.5, 16.5, 2.8);
    p.Line(8.2, 14.2, 15.5, 3.5);
    p.Line(13.8, 14.2, 6.5, 3.5);
}

void Clipboard(Pen& p)
{
    p.Stroke(kInk);
    p.Fill(kSand);
    // Board first, then the paper on top, then the clip across the top edge.
    p.Round(3.5, 3.5, 13, 16, 1.5);
    p.Fill(kPaper);
    p.Box(8.5, 8.5, 10, 11);
    p.Fill(kGrey);
    p.Box(7.5, 2.5, 5, 3);
}

void TwoSheets(Pen& p)
{
    p.Stroke(kInk);
    p.Fill(kPaper);
    p.Box(3.5, 3.5, 10, 12);
    p.Box(8.5, 7.5, 10, 12);
    p.Stroke(kGrey, 1.0);
    // Text lines at y = 11, 13.5 and 16 on the front sheet; 18.5 fails the bound.
    for (double y = 11; y < 18; y += 2.5)
        p.Line(10.5, y, 16.5, y);
}

// A curved arrow: left for undo, right for redo.
Drawing Turn(bool left)
{
    return [left](Pen& p) {
        wxGraphicsContext& gc = p.Context();
        p.Stroke(kBlue, 2.2);
        p.NoFill();
        wxGraphicsPath path = gc.CreatePath();
        // Start and end x swap with the direction: undo runs from 17.5 to 5.5, and redo from 4.5
        // to 16.5.
        const double sx = left ? 17.5 : 4.5, ex = left ? 5.5 : 16.5;
        path.MoveToPoint(sx, 17);
        // The curve rises from (sx, 17) and comes back down to (ex, 11). There the filled triangle
        // points down, with its tip at (ex, 14.5).
        path.AddCurveToPoint(sx, 7, ex, 6, ex, 11);
        gc.StrokePath(path);
        p.Fill(kBlue);
        p.Polygon({{ex - 3.5, 9.5}, {ex + 3.5, 9.5}, {ex, 14.5}});
    };
}

void Magnifier(Pen& p, const wxString& sign)
{
    p.Stroke(kInk, 1.6);
    p.Fill(kPaper);
    p.Dot(9.5, 9.5, 6);
    p.Stroke(kInk, 3);
    p.Line(14, 14, 19.5, 19.5);
    // An empty sign leaves the lens blank.
    if (!sign.empty())
        p.Text(sign, 9.5, 9.3, 9, kBlue);
}

// A line with one of the relationship ends.
enum class End
{
    Open,
    Triangle,
    Diamond,
    FilledDiamond,
    None
};

Drawing Relation(End end, bool dashed)
{
    return [end, dashed](Pen& p) {
        p.Stroke(kInk);
        p.NoFill();
        const double x1 = 3, y1 = 19, x2 = 19, y2 = 3;
        // stop is how far short of the tip the line ends, so it meets the end shape instead of
        // running through it: 0 for open and no end, 6 for the triangle, 9 for both diamonds.
        const double stop = (end == End::Open || end == End::None) ? 0.0 : (end == End::Triangle ? 6.0 : 9.0);
        // 0.7071 × stop is the x and y offset along the 45-degree diagonal from the tip at (19,
        // 3). A triangle end, for example, stops the line near (14.76, 7.24).
        const double k = 0.7071 * stop;
        if (dashed)
            p.Dashed(x1, y1, x2 - k, y2 + k);
        else
            p.Line(x1, y1, x2 - k, y2 + k);
        switch (end)
        {
        // The open head points up and to the right, along the line's direction.
        case End::Open: p.Head(x2, y2, 1, -1, 5); break;
        case End::Triangle:
            p.Fill(kPaper);
            // The triangle's apex sits on the tip at (19, 3), and its base meets the shortened
            // line.
            p.Polygon({{19, 3}, {11.5, 6.2}, {15.8, 10.5}});
            break;
        case End::Diamond:
        case End::FilledDiamond:
            // The plain diamond is filled with paper and the filled one with ink; the outline is
            // the same.
            p.Fill(end == End::Diamond ? kPaper : kInk);
            p.Polygon({{19, 3}, {14.2, 4.6}, {12.6, 9.4}, {17.4, 7.8}});
            break;
        case End::None: break;
        }
    };
}

void StateBox(Pen& p, const wxColour& fill)
{
    p.Stroke(kInk);
    p.Fill(fill);
    // A corner radius of 4.5 on an 11-unit height gives the rounded state shape.
    p.Round(2.5, 5.5, 17, 11, 4.5);
}

const std::unordered_map<std::string, Drawing>& Drawings()
{
    // Built once on the first call. The keys are the names callers pass to AX_LoadBitmap, such as
    // the palette's "toolarrow" or the toolbar's "undo".
    static const std::unordered_map<std::string, Drawing> drawings = {
        // The main toolbar.
        {"new",
         [](Pen& p) {
             Sheet(p);
             p.Stroke(kGreen, 2);
             // A green plus sign over the sheet's lower right.
             p.Line(15, 13, 15, 21);
             p.Line(11, 17, 19, 17);
         }},
        {"open",
         [](Pen& p) {
             Folder(p, kSand);
             p.Fill(kYellow);
             // The yellow front flap, drawn over the folder and slanted, shows the folder open.
             p.Polygon({{4.5, 17.5}, {7.5, 11.5}, {21, 11.5}, {19.5, 17.5}});
         }},
        {"save",
         [](Pen& p) {
             p.Stroke(kInk);
             p.Fill(kBlue);
             p.Round(3.5, 3.5, 15, 15, 1.5);
             p.Fill(kPaper);
             // A paper strip at the top and a sky-blue one at the bottom on the blue body.
             p.Box(6.5, 3.5, 9, 6);
             p.Fill(kSky);
             p.Box(6.5, 12.5, 9, 6);
         }},
        {"print",
         [](Pen& p) {
             p.Stroke(kInk);
             p.Fill(kPaper);
             p.Box(6.5, 2.5, 9, 7);
             p.Fill(kGrey);
             p.Round(2.5, 8.5, 17, 8, 1.5);
             p.Fill(kPaper);
             p.Box(6.5, 13.5, 9, 6);
         }},
        {"generate",
         [](Pen& p) {
             Sheet(p);
             p.Text("{}", 11, 13.5, 8, kGreen);
         }},
        {"analyze",
         [](Pen& p) {
             Sheet(p);
             p.Stroke(kInk, 1.5);
             p.Fill(kSky);
             // A sky-filled lens with a handle over the sheet.
             p.Dot(13, 14, 4);
             p.Line(16, 17, 20, 21);
         }},
        {"cut", Scissors},
        {"copy", TwoSheets},
        {"paste", Clipboard},
        {"undo", Turn(true)},
        {"redo", Turn(false)},
        {"nextdiag",
         [](Pen& p) {
             p.Stroke(kInk);
             p.Fill(kPaper);
             p.Box(2.5, 4.5, 10, 13);
             p.Fill(kSky);
             p.Box(9.5, 4.5, 10, 13);
             p.Stroke(kBlue, 2);
             p.Line(4, 11, 8, 11);
             // The arrow runs left to right between the two sheets, with its head at (8, 11)
             // pointing right.
             p.Head(8, 11, 1, 0, 3);
         }},
        {"zoomsw", [](Pen& p) { Magnifier(p, "1"); }},
        {"zoomin", [](Pen& p) { Magnifier(p, "+"); }},
        {"zoomout", [](Pen& p) { Magnifier(p, "-"); }},
        {"help",
         [](Pen& p) {
             p.Stroke(kBlue);
             p.Fill(kBlue);
             p.Dot(11, 11, 9);
             p.Text("?", 11, 11, 11, kPaper);
         }},
        {"corner",
         [](Pen& p) {
             p.Stroke(kInk, 2);
             p.NoFill();
             p.Line(5, 5, 17, 5);
             p.Line(5, 5, 5, 17);
             p.Line(5, 5, 16, 16);
         }},
        // The common palette tools.
        {"toolarrow",
         [](Pen& p) {
             p.Stroke(kInk);
             p.Fill(kPaper);
             // An arrow pointer with its tip at (6, 3) and its tail at the lower right.
             p.Polygon({{6, 3}, {6, 18}, {9.5, 14.5}, {12.5, 20}, {14.5, 19}, {11.5, 13.5}, {16.5, 13.5}});
         }},
        {"symtextbox",
         [](Pen& p) {
             p.Stroke(kInk);
             p.Fill(kPaper);
             p.Box(2.5, 5.5, 17, 11);
             p.Text("{a}", 11, 11, 7, kInk);
         }},
        {"symnote",
         [](Pen& p) {
             p.Stroke(kInk);
             p.Fill(kYellow);
             p.Polygon({{3.5, 4.5}, {14.5, 4.5}, {18.5, 8.5}, {18.5, 17.5}, {3.5, 17.5}});
             p.Line(14.5, 4.5, 14.5, 8.5);
             p.Line(14.5, 8.5, 18.5, 8.5);
         }},
        {"symanchor",
         [](Pen& p) {
             p.Stroke(kInk);
             // The same 45-degree diagonal as the relation tools, dashed, with no end shape.
             p.Dashed(3, 19, 19, 3);
         }},
        // Use case and class tools.
        {"symactor",
         [](Pen& p) {
             p.Stroke(kInk, 1.4);
             p.Fill(kPaper);
             p.Dot(11, 5, 3);
             p.Line(11, 8, 11, 14);
             p.Line(5.5, 10.5, 16.5, 10.5);
             p.Line(11, 14, 6.5, 20);
             p.Line(11, 14, 15.5, 20);
         }},
        {"symusecase",
         [](Pen& p) {
             p.Stroke(kInk);
             p.Fill(kYellow);
             p.Oval(1.5, 6.5, 19, 10);
         }},
        {"symsysbound",
         [](Pen& p) {
             p.Stroke(kInk);
             p.Fill(kPaper);
             p.Box(3.5, 2.5, 15, 17);
             p.Fill(kYellow);
             p.Oval(6, 8, 10, 6);
         }},
        {"symdepend", Relation(End::Open, true)},
        {"symassoc", Relation(End::None, false)},
        {"symgeneral", Relation(End::Triangle, false)},
        {"symrealisat", Relation(End::Triangle, true)},
        {"symaggregate", Relation(End::Diamond, false)},
        {"symcomposite", Relation(End::FilledDiamond, false)},
        {"symclass",
         [](Pen& p) {
             p.Stroke(kInk);
             p.Fill(kYellow);
             p.Box(3.5, 3.5, 15, 15);
             p.Line(3.5, 8.5, 18.5, 8.5);
             p.Line(3.5, 13.5, 18.5, 13.5);
         }},
        {"syminterface",
         [](Pen& p) {
             p.Stroke(kInk);
             p.Line(11, 9, 11, 20);
             p.Fill(kPaper);
             p.Dot(11, 6.5, 4);
         }},
        // Sequence tools.
        {"symobjectlf",
         [](Pen& p) {
             p.Stroke(kInk);
             p.Fill(kYellow);
             p.Box(3.5, 2.5, 15, 7);
             // A dashed lifeline runs down from the middle of the object box.
             p.Dashed(11, 10, 11, 21);
         }},
        {"symmessage",
         [](Pen& p) {
             p.Stroke(kInk);
             p.Line(2, 11, 19, 11);
             p.Fill(kInk);
             p.Polygon({{20, 11}, {15, 8.5}, {15, 13.5}});
         }},
        {"symmsgreturn",
         [](Pen& p) {
             p.Stroke(kInk);
             p.Dashed(20, 11, 3, 11);
             // The dashed line runs right to left, and the open head at (2.5, 11) points left.
             p.Head(2.5, 11, -1, 0, 5);
         }},
        {"symmsgself",
         [](Pen& p) {
             p.Stroke(kInk);
             p.Line(5, 6, 16, 6);
             p.Line(16, 6, 16, 16);
             p.Line(16, 16, 6, 16);
             // Three sides of a box that return to the left, ending in a head that points back
             // left.
             p.Head(5.5, 16, -1, 0, 4);
         }},
        // Package and component tools.
        {"sympackage",
         [](Pen& p) {
             p.Stroke(kInk);
             p.Fill(kSand);
             p.Box(2.5, 4.5, 8, 4);
             p.Box(2.5, 8.5, 17, 10);
         }},
        {"symcomponent",
         [](Pen& p) {
             p.Stroke(kInk);
             p.Fill(kSky);
             p.Box(5.5, 3.5, 14, 15);
             p.Fill(kPaper);
             p.Box(2.5, 6.5, 6, 3);
             p.Box(2.5, 12.5, 6, 3);
         }},
        // Statechart and activity tools.
        {"syministate",
         [](Pen& p) {
             p.Stroke(kInk);
             p.Fill(kInk);
             p.Dot(11, 11, 6);
         }},
        {"symfinstate",
         [](Pen& p) {
             p.Stroke(kInk);
             p.Fill(kPaper);
             p.Dot(11, 11, 7.5);
             p.Fill(kInk);
             p.Dot(11, 11, 4.5);
         }},
        {"symhisstate",
         [](Pen& p) {
             p.Stroke(kInk);
             p.Fill(kPaper);
             p.Dot(11, 11, 7.5);
             // A circle with a centred "H", drawn in the same way as the final state's outer ring.
             p.Text("H", 11, 11, 8, kInk);
         }},
        {"symstate",
         [](Pen& p) {
             StateBox(p, kSky);
             p.Line(2.5, 9.5, 19.5, 9.5);
         }},
        {"symactstate", [](Pen& p) { StateBox(p, kSky); }},
        {"symtransit", Relation(End::Open, false)},
        {"symbranch",
         [](Pen& p) {
             p.Stroke(kInk);
             p.Fill(kPaper);
             p.Polygon({{11, 3}, {19, 11}, {11, 19}, {3, 11}});
         }},
        {"symhfork",
         [](Pen& p) {
             p.Stroke(kInk);
             p.Fill(kInk);
             p.Box(2.5, 9.5, 17, 3);
         }},
        {"symvfork",
         [](Pen& p) {
             p.Stroke(kInk);
             p.Fill(kInk);
             p.Box(9.5, 2.5, 3, 17);
         }},
        {"symobject",
         [](Pen& p) {
             p.Stroke(kInk);
             p.Fill(kYellow);
             p.Box(2.5, 6.5, 17, 9);
             p.Line(6, 13, 16, 13);
         }},
        {"symswimlane",
         [](Pen& p) {
             p.Stroke(kInk);
             p.Fill(kPaper);
             p.Box(2.5, 2.5, 17, 17);
             p.Line(11, 2.5, 11, 19.5);
             p.Line(2.5, 6.5, 19.5, 6.5);
         }},
        // The project tree and the diagram frames.
        {"rootsmicon",
         [](Pen& p) {
             Folder(p, kSky);
             // The root folder is sky-filled and marked with a letter; the package folder that
             // follows is a plain sand folder.
             p.Text("P", 11, 13.5, 7, kInk);
         }},
        {"packsmicon", [](Pen& p) { Folder(p, kSand); }},
        {"udsmicon", KindSheet("U", kBlue)},
        {"cdsmicon", KindSheet("C", kRed)},
        {"sdsmicon", KindSheet("S", kGreen)},
        {"pdsmicon", KindSheet("P", kSand.ChangeLightness(60))},
        {"tdsmicon", KindSheet("T", kBlue)},
        {"adsmicon", KindSheet("A", kGreen)},
        {"kdsmicon", KindSheet("K", kRed)},
        {"bdsmicon", KindSheet("B", kGrey)},
        {"appicon",
         [](Pen& p) {
             p.Stroke(kInk);
             p.Fill(kYellow);
             p.Box(2.5, 2.5, 9, 7);
             p.Fill(kSky);
             p.Box(10.5, 12.5, 9, 7);
             p.Line(7, 9.5, 7, 16);
             p.Line(7, 16, 10.5, 16);
         }},
    };
    return drawings;
}

// The diagram frames' icons are the tree's kind sheets.
std::string DrawingName(const wxString& name)
{
    // A name of one character followed by "diagicon" maps to that character plus "dsmicon"; for
    // example, "cdiagicon" becomes "cdsmicon". Every other name is returned unchanged.
    std::string key = name.ToStdString();
    static const std::string suffix = "diagicon";
    if (key.size() == suffix.size() + 1 && key.compare(1, suffix.size(), suffix) == 0)
        return key.substr(0, 1) + "dsmicon";
    return key;
}

} // namespace

bool AX_HasPicture(const wxString& name)
{
    // The name is mapped first, so frame icon names count as present.
    return Drawings().count(DrawingName(name)) > 0;
}

wxBitmap AX_LoadBitmap(const wxString& name, int size)
{
    // A square image with every alpha value set to 0, so anything left undrawn is transparent. An
    // unknown name gives a fully transparent bitmap, not a null one.
    wxImage image(size, size);
    image.InitAlpha();
    std::fill_n(image.GetAlpha(), size * size, 0);
    const auto found = Drawings().find(DrawingName(name));
    if (found != Drawings().end())
    {
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(image));
        // When no context can be made, the image stays transparent.
        if (gc)
        {
            gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
            // Scales the 22-unit grid to the requested size; for example, 44 doubles every
            // coordinate.
            gc->Scale(size / kGrid, size / kGrid);
            Pen pen(*gc);
            found->second(pen);
        }
    }
    return wxBitmap(image);
}

wxIcon AX_LoadIcon(const wxString& name, int size)
{
    wxIcon icon;
    // The icon is copied from a bitmap, so an unknown name gives a transparent icon.
    icon.CopyFromBitmap(AX_LoadBitmap(name, size));
    return icon;
}
