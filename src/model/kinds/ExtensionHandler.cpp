// Stereotype lists with their defaults, and the drawing and outlines of the icon figures.
#include "model/kinds/ExtensionHandler.h"

#include "model/support/Geometry.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/pen.h>

#include <cmath>

namespace {

// The list index of each kind that has one, with the defaults of each list.
struct KindList
{
    const char* kind;
    size_t list;
};
const KindList kKindLists[] = {
    {"Class", 0},         {"Relationship", 1},  {"Actor", 2},       {"Use case", 3},
    {"Package", 4},       {"Dependency", 5},    {"Association", 6}, {"State", 7},
    {"Initial state", 7}, {"Final state", 7},   {"History state", 7}, {"Transition", 8},
    {"Link", 9},          {"Component", 10},
};
constexpr size_t kListCount = 11;

const std::vector<std::vector<const char*>> kDefaults = {
    {"interface", "boundary", "control", "entity", "utility", "type", "exception", "enumeration", "signal",
     "process", "thread"},
    {},
    {},
    {},
    {"subsystem", "framework", "stub", "facade", "system", "model"},
    {"extend", "include", "use", "bind", "refine", "access", "call", "send", "trace", "derive", "friend",
     "import", "instanceOf", "instantiate"},
    {},
    {},
    {},
    {},
    {"executable", "library", "document", "file", "table"},
};

enum class Figure { None, Actor, UseCase, Interface, Boundary, Control, Entity };

Figure ClassIcon(const wxString& stereotype)
{
    if (stereotype == "interface")
        return Figure::Interface;
    if (stereotype == "boundary")
        return Figure::Boundary;
    if (stereotype == "control")
        return Figure::Control;
    if (stereotype == "entity")
        return Figure::Entity;
    return Figure::None;
}

Figure FigureOf(const wxString& kind, const wxString& stereotype)
{
    if (kind == "Actor")
        return Figure::Actor;
    if (kind == "Use case")
        return Figure::UseCase;
    return kind == "Class" ? ClassIcon(stereotype) : Figure::None;
}

bool IsClassIcon(const wxString& kind, const wxString& stereotype)
{
    return kind == "Class" && ClassIcon(stereotype) != Figure::None;
}

// Device coordinates: add 0.5 and drop the fraction.
int R(double v)
{
    return static_cast<int>(v + 0.5);
}

void DrawCircleBox(wxDC& dc, double left, double top, double diameter)
{
    dc.DrawEllipse(R(left), R(top), R(diameter), R(diameter));
}

void DrawActor(wxDC& dc, double x, double y, double w, double h)
{
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    const double hh = h / 3.1, hw = w / 1.8;
    const double t = y - h / 2, b = y + h / 2;
    const double k = b - h / 3.2;
    const double a = w / 2 - 2;
    const double m = t + hh + (k - t) / 3.8;
    dc.DrawEllipse(R(x - hw / 2), R(t), R(hw), R(hh));
    dc.DrawLine(R(x), R(t + hh), R(x), R(k));
    dc.DrawLine(R(x - a), R(m), R(x + a), R(m));
    const wxPoint legs[3] = {wxPoint(R(x - a), R(b)), wxPoint(R(x), R(k)), wxPoint(R(x + a), R(b))};
    dc.DrawLines(3, legs);
}

void DrawBoundary(wxDC& dc, double x, double y, double w, double h)
{
    const double l = x - w / 2;
    const double d = w - 8;
    DrawCircleBox(dc, l + 8, y - d / 2, d);
    const double half = h / (2 * 1.3);
    dc.DrawLine(R(l), R(y - half), R(l), R(y + half));
    dc.DrawLine(R(l), R(y), R(l + 8), R(y));
}

void DrawControl(wxDC& dc, double x, double y, double w, double h)
{
    DrawCircleBox(dc, x - w / 2, y - w / 2, w);
    const double top = y - h / 2;
    dc.DrawLine(R(x - 1), R(top), R(x + 8), R(top + 8));
    dc.DrawLine(R(x - 1), R(top), R(x + 8), R(top - 8));
}

void DrawEntity(wxDC& dc, double x, double y, double w)
{
    DrawCircleBox(dc, x - w / 2, y - w / 2, w);
    dc.DrawLine(R(x - w / 2), R(y + w / 2), R(x + w / 2), R(y + w / 2));
}

// The point at distance radius from (cx, cy) towards (x2, y2); the centre
// when the two coincide.
void EndForCircle(double radius, double cx, double cy, double x2, double y2, double& x, double& y)
{
    const double d = std::sqrt((x2 - cx) * (x2 - cx) + (y2 - cy) * (y2 - cy));
    if (d == 0) {
        x = cx;
        y = cy;
        return;
    }
    x = cx + radius * (x2 - cx) / d;
    y = cy + radius * (y2 - cy) / d;
}

} // namespace

AX_ExtensionHandler::AX_ExtensionHandler() : m_lists(kListCount)
{
    for (size_t i = 0; i < kListCount; ++i)
        m_lists[i].assign(kDefaults[i].begin(), kDefaults[i].end());
}

AX_ExtensionHandler::List* AX_ExtensionHandler::FindList(const wxString& kind)
{
    for (const KindList& entry : kKindLists) {
        if (kind == entry.kind)
            return &m_lists[entry.list];
    }
    return nullptr;
}

const AX_ExtensionHandler::List* AX_ExtensionHandler::FindList(const wxString& kind) const
{
    return const_cast<AX_ExtensionHandler*>(this)->FindList(kind);
}

const wxString* AX_ExtensionHandler::AddStereotype(const wxString& kind, const wxString& stereotype)
{
    List* list = FindList(kind);
    if (!list || stereotype.empty())
        return nullptr;
    for (const wxString& entry : *list) {
        if (entry == stereotype)
            return &entry;
    }
    list->push_back(stereotype);
    return &list->back();
}

void AX_ExtensionHandler::RemoveStereotype(const wxString& kind, const wxString& stereotype)
{
    List* list = FindList(kind);
    if (!list)
        return;
    for (auto it = list->begin(); it != list->end(); ++it) {
        if (*it == stereotype) {
            list->erase(it);
            return;
        }
    }
}

int AX_ExtensionHandler::GetStereotypeChoices(const wxString& kind, wxArrayString& choices) const
{
    choices.clear();
    choices.push_back("<none>");
    if (const List* list = FindList(kind)) {
        for (const wxString& entry : *list)
            choices.push_back(entry);
    }
    return static_cast<int>(choices.size());
}

int AX_ExtensionHandler::GetStereotypeCount(const wxString& kind) const
{
    const List* list = FindList(kind);
    return list ? static_cast<int>(list->size()) : 0;
}

bool AX_ExtensionHandler::HasIconLabel(const wxString& kind, const wxString& stereotype) const
{
    static const char* const labelled[] = {"Actor",         "Use case",    "System boundary", "Object",
                                           "Initial state", "Final state", "History state"};
    for (const char* name : labelled) {
        if (kind == name)
            return true;
    }
    return IsClassIcon(kind, stereotype);
}

bool AX_ExtensionHandler::IsBoxShape(const wxString& kind, const wxString& stereotype) const
{
    return !IsClassIcon(kind, stereotype);
}

void AX_ExtensionHandler::GetIconSize(const wxString& kind, const wxString& stereotype, double& width,
                                      double& height) const
{
    width = height = 0;
    if (kind != "Class")
        return;
    switch (ClassIcon(stereotype)) {
    case Figure::Interface:
        width = height = 20;
        break;
    case Figure::Boundary:
        width = 44;
        height = 36;
        break;
    case Figure::Control:
    case Figure::Entity:
        width = height = 36;
        break;
    default:
        break;
    }
}

bool AX_ExtensionHandler::DrawIcon(wxDC& dc, double x, double y, const wxPen* pen, const wxBrush* brush,
                                   const wxString& kind, const wxString& stereotype, double width,
                                   double height) const
{
    const Figure figure = FigureOf(kind, stereotype);
    if (figure == Figure::None)
        return false;
    if (pen)
        dc.SetPen(*pen);
    if (brush)
        dc.SetBrush(*brush);
    const double w = width, h = height;
    switch (figure) {
    case Figure::Actor:
        DrawActor(dc, x, y, w, h);
        break;
    case Figure::UseCase:
        dc.DrawEllipse(R(x - w / 2), R(y - h / 2), R(w), R(h));
        break;
    case Figure::Interface:
        dc.DrawEllipse(static_cast<int>(x - w / 2), static_cast<int>(y - h / 2), static_cast<int>(w),
                       static_cast<int>(h));
        break;
    case Figure::Boundary:
        DrawBoundary(dc, x, y, w, h);
        break;
    case Figure::Control:
        DrawControl(dc, x, y, w, h);
        break;
    default:
        DrawEntity(dc, x, y, w);
        break;
    }
    return true;
}

bool AX_ExtensionHandler::GetIconPerimeterPoint(const wxString& kind, const wxString& stereotype, double width,
                                                double height, double centreX, double centreY, double x1,
                                                double y1, double x2, double y2, double& x, double& y) const
{
    switch (FigureOf(kind, stereotype)) {
    case Figure::Actor:
    case Figure::UseCase:
        oglDrawArcToEllipse(centreX, centreY, width, height, x2, y2, x1, y1, &x, &y);
        return true;
    case Figure::Interface:
    case Figure::Control:
    case Figure::Entity:
        EndForCircle(width / 2, centreX, centreY, x2, y2, x, y);
        return true;
    case Figure::Boundary: {
        const double left = centreX - width / 2;
        const double radius = (width - 8) / 2;
        EndForCircle(radius, left + 8 + radius, centreY, x2, y2, x, y);
        if (x < left + 12)
            x = left;
        return true;
    }
    default:
        return false;
    }
}

// Defined last: its constructor reads the tables above, which must be built first.
AX_ExtensionHandler AX_TheExtensionHandler;
