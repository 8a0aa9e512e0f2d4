// The object shape: its box or icon, texts, lifeline, clause keys, copying and the hooks of the undo steps.
#include "shapes/sequence/ObjectShape.h"

#include "shapes/element/BoxDrawing.h"
#include "shapes/handler/EvtHandler.h"
#include "shapes/icons/StereotypeIcon.h"
#include "shapes/nodes/NodeDrawing.h"
#include "shapes/sequence/LifeLineShape.h"

#include "model/clause/Expr.h"
#include "model/kinds/ElementKinds.h"
#include "model/kinds/ExtensionHandler.h"
#include "shapelib/line/LineShape.h"
#include "shapelib/shape/DeviceCoordinates.h"
#include "shapelib/shape/DrawTools.h"
#include "shapelib/shape/OglStock.h"

#include <wx/dc.h>
#include <wx/pen.h>

#include <cmath>

// Registers the class with wxWidgets' runtime type system, which lets the object be created from
// its class name.
wxIMPLEMENT_DYNAMIC_CLASS(AX_ObjectShape, AX_ElementShape);

namespace
{
// A multiobject draws two boxes, each this much smaller than the shape and offset by this much.
// For example, a 46 by 28 shape gives two 42 by 24 boxes, one shifted right and one shifted down.
constexpr double kMultiShift = 4.0;
// This is the gap from the box top to the first text region of a single object. Multiobjects use
// the layout offset instead.
constexpr double kTextTop = 8.0;
// LayoutRegions sets this layout offset on every call, so a multiobject's texts start 10 below the
// box top.
constexpr int32_t kMultiTextOffset = 10;

// In icon mode, only these four stereotypes take the stereotype icon's size. Any other stereotype
// keeps the default size.
bool IsIconStereotype(const wxString& stereotype)
{
    return stereotype == "interface" || stereotype == "boundary" || stereotype == "control" || stereotype == "entity";
}
} // namespace

// The lifeline is on by default, so the new object starts pinned to the object row.
AX_ObjectShape::AX_ObjectShape() : AX_NodeElementShape(AX_KindObject, 46.0, 28.0)
{
    SetShowAttributes(false);
    SetShowOperations(false);
    SetShared(false);
    SetSize(46.0, 28.0);
    SetY(kRowY);
}

AX_ObjectShape::~AX_ObjectShape()
{
    // The object is forgotten by the row batch first, so a batch still pending never arranges a
    // deleted object. After that, the lifeline is detached before the object is destroyed.
    AX_ObjectRowBatch::Forget(this);
    SetLifeLine(false);
}

wxString AX_ObjectShape::IconKind() const
{
    // Any basetype other than AX_KindActor, including unknown values, is drawn as a class.
    return basetype == AX_KindActor ? "Actor" : "Class";
}

void AX_ObjectShape::SetLifeLine(bool on)
{
    lifelineon = on;
    if (on)
    {
        EnsureLifeLine();
        return;
    }
    if (!lifeline)
        return;
    // gone owns the lifeline from here on and deletes it at the end of the scope, after it has
    // been hidden and detached. The member is already null by then.
    std::unique_ptr<AX_LifeLineShape> gone = std::move(lifeline);
    if (gone->IsShown())
        gone->Show(false);
    // The lifeline's own canvas may be gone while this object waited in the
    // undo history; the object's is cleared before that happens.
    if (GetCanvas())
        gone->RemoveFromCanvas(GetCanvas());
    // The lifeline's canvas pointer is cleared even when the object has no canvas.
    gone->SetCanvas(nullptr);
}

void AX_ObjectShape::EnsureLifeLine()
{
    if (!lifelineon)
        return;
    // Only a lifeline that is made here gets its event handler attached and triggers a row
    // arrangement. That way the other lifelines of the diagram are evened to include the new one.
    const bool made = !lifeline;
    if (made)
    {
        lifeline = std::make_unique<AX_LifeLineShape>(this, lifelinelen);
        AX_AttachEvtHandler(*lifeline);
    }
    if (!GetCanvas())
        return;
    lifeline->AddToCanvas(GetCanvas());
    // The lifeline is shown or hidden to match the object.
    lifeline->Show(IsShown());
    if (made)
        ArrangeObjects();
}

void AX_ObjectShape::SetLifeLineLength(double length)
{
    // A damaged file may give bars far beyond any page; the length stays an int.
    lifelinelen = oglDeviceTruncate(length);
    // The lifeline takes the truncated value kept in lifelinelen, not the raw length.
    if (lifeline)
        lifeline->SetLength(lifelinelen);
}

void AX_ObjectShape::PlaceLifeLine()
{
    if (!lifelineon || !lifeline)
        return;
    // The canvas is refreshed both before and after the move, so the old area and the new area are
    // both repainted.
    lifeline->RefreshOnCanvas();
    // The lifeline's top meets the bottom of the box. For example, with y 50, height 28 and length
    // 120, the centre is at 124, so the line spans 64 to 184.
    lifeline->SetPosition(GetX(), GetY() + GetHeight() / 2.0 + lifeline->GetLength() / 2.0);
    lifeline->RefreshOnCanvas();
}

void AX_ObjectShape::DrawBoxes(wxDC& dc)
{
    const double left = GetX() - GetWidth() / 2.0, top = GetY() - GetHeight() / 2.0;
    // A missing or invalid pen falls back to the transparent pen. An active element is outlined
    // with a solid pen of width 2 in the same colour.
    const wxPen* pen = m_pen && m_pen->IsOk() ? m_pen : g_oglTransparentPen;
    if (Element().isActive && pen && pen->IsOk())
        pen = wxThePenList->FindOrCreatePen(pen->GetColour(), 2, wxPENSTYLE_SOLID);
    AX_SetOutlineTools(dc, pen, m_brush);
    if (!multiobject)
    {
        AX_DrawBox(dc, left, top, GetWidth(), GetHeight(), GetCornerRadius());
        return;
    }
    const double w = GetWidth() - kMultiShift, h = GetHeight() - kMultiShift;
    // The back box, at the upper right, is drawn first. The front box, at the lower left, is drawn
    // over it.
    AX_DrawBox(dc, left + kMultiShift, top, w, h, GetCornerRadius());
    AX_DrawBox(dc, left, top + kMultiShift, w, h, GetCornerRadius());
}

void AX_ObjectShape::OnDraw(wxDC& dc)
{
    // The lifeline is normally made as the object enters its diagram; one
    // drawn before that (a picture of a copy) is made here without joining
    // any canvas, which may be painting.
    if (lifelineon && !lifeline)
    {
        lifeline = std::make_unique<AX_LifeLineShape>(this, lifelinelen);
        AX_AttachEvtHandler(*lifeline);
    }
    if (IsIconMode())
    {
        EnsureLabelForDrawing(dc);
        DrawIconFigure(dc, IconKind());
    }
    else
        DrawBoxes(dc);
    // The lifeline is drawn through the object's own OnDraw and contents hooks, right after the
    // object itself.
    if (lifelineon && lifeline)
        lifeline->OnDraw(dc);
}

void AX_ObjectShape::OnDrawContents(wxDC& dc)
{
    PrepareTextsDC(dc);
    if (!IsIconMode())
    {
        RegionStack stack;
        // For example, a single object at y 50 with height 28 starts its texts at 36 + 8 = 44. A
        // multiobject uses the layout offset instead, giving 46.
        stack.top = GetY() - GetHeight() / 2.0 + (multiobject ? GetLayoutOffset() : kTextTop);
        stack.centreX = GetX();
        // Only the name and tagged-value regions push the regions below them down.
        stack.takesRoom = [](int index) { return index == RegionName || index == RegionTaggedValues; };
        DrawRegionStack(dc, stack);
    }
    if (lifelineon && lifeline)
        lifeline->OnDrawContents(dc);
}

void AX_ObjectShape::RedrawLines(wxDC& dc)
{
    for (wxLineShape* line : GetLines())
    {
        // Only lines that are on a canvas and shown are drawn. Each one is drawn through its event
        // handler, so any drawing that handler adds is included.
        if (line->GetCanvas() && line->IsShown())
            line->GetEventHandler()->OnDraw(dc);
    }
}

void AX_ObjectShape::OnMovePost(wxDC& dc, double x, double y, double oldX, double oldY, bool display)
{
    AX_ElementShape::OnMovePost(dc, x, y, oldX, oldY, display);
    // An object with a lifeline cannot leave the row. For example, an object dragged to y 80 snaps
    // back to 50, and its links are moved to follow.
    if (lifelineon && GetY() != kRowY)
    {
        SetY(kRowY);
        MoveLinks(dc);
    }
    PlaceLifeLine();
    ArrangeObjects();
}

void AX_ObjectShape::DoGetBoundingBoxMin(double* width, double* height)
{
    *width = GetWidth();
    *height = GetHeight();
}

bool AX_ObjectShape::GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3, double* y3)
{
    return GetFigureOrBoxPoint(IconKind(), x1, y1, x2, y2, x3, y3);
}

void AX_ObjectShape::OnDoCut()
{
    AX_ElementShape::OnDoCut();
    if (!lifelineon || !lifeline)
        return;
    // The lifeline is only hidden and detached, not deleted. OnDoRestore can then put the same
    // lifeline back through EnsureLifeLine.
    lifeline->Show(false);
    lifeline->RemoveFromCanvas(GetCanvas());
}

void AX_ObjectShape::OnDoRestore()
{
    AX_ElementShape::OnDoRestore();
    EnsureLifeLine();
}

void AX_ObjectShape::OnDoReplace(double oldX, double oldY)
{
    AX_ElementShape::OnDoReplace(oldX, oldY);
    // After the base replace, the lifeline is detached just as in a cut.
    OnDoCut();
}

void AX_ObjectShape::Select(bool select, wxDC* dc)
{
    AX_ElementShape::Select(select, dc);
}

void AX_ObjectShape::OnLinesReordered()
{
    // The index keeps the lines' positions, so reordering the lines makes it stale. Forgetting it
    // means it is rebuilt on the next request.
    m_endIndex.Forget();
}

void AX_ObjectShape::UpdateTexts(wxDC& dc)
{
    AX_ElementShape::UpdateTexts(dc);
    // Once the texts are updated, the lifeline is made or rejoins the canvas.
    EnsureLifeLine();
}

void AX_ObjectShape::LayoutRegions()
{
    // The object is pinned to the row before the base layout, so the regions are laid out at its
    // final position.
    if (lifelineon)
        SetY(kRowY);
    SetLayoutOffset(kMultiTextOffset);
    AX_ElementShape::LayoutRegions();
    if (GetCanvas())
        PlaceLifeLine();
}

void AX_ObjectShape::DecorateName(wxString& name) const
{
    // A named object of no class shows its name alone: "a\n:" would put
    // a line holding only the colon under it.
    if (!showclass || (classname.empty() && !name.empty()))
        return;
    if (!name.empty())
        name += "\n";
    name += ":" + classname;
}

void AX_ObjectShape::GetDefaultSize(double* width, double* height) const
{
    *width = 46.0;
    *height = 28.0;
    // Outside icon mode the default stays 46 by 28, as it does for an icon-mode class without an
    // icon stereotype.
    if (!IsIconMode())
        return;
    if (basetype == AX_KindActor)
    {
        *width = 34.0;
        *height = 47.0;
    }
    else if (IsIconStereotype(GetStereotype()))
        AX_StereotypeIcon::GetIconSize("Class", GetStereotype(), *width, *height);
}

void AX_ObjectShape::ApplyStyle(const AX_Style& style)
{
    AX_ElementShape::ApplyStyle(style);
    // The lifeline is styled only when it exists, so one made later does not get the style here.
    if (lifeline)
        lifeline->ApplyStyle(style);
}

void AX_ObjectShape::WriteAttributes(wxExpr* clause)
{
    if (!clause)
        return;
    AX_ElementShape::WriteAttributes(clause);
    clause->AddAttributeValue("lifelineon", lifelineon ? 1L : 0L);
    // The length is written only while the lifeline is on, and multiobject is written only when it
    // is true. On reading, a missing key keeps the current value.
    if (lifelineon)
        clause->AddAttributeValue("lifelinelen", static_cast<long>(lifelinelen));
    clause->AddAttributeValueString("classname", classname);
    clause->AddAttributeValue("classeid", static_cast<long>(classeid));
    clause->AddAttributeValue("basetype", static_cast<long>(basetype));
    if (multiobject)
        clause->AddAttributeValue("multiobject", 1L);
    clause->AddAttributeValue("showclass", showclass ? 1L : 0L);
    auto list = std::make_unique<wxExpr>(wxExprList, wxString());
    list->Reserve(focuses.size());
    for (const auto& bar : focuses)
    {
        auto entry = std::make_unique<wxExpr>(wxExprList, wxString());
        // Each bar is written as a list of three integers (posy, offx, len) truncated toward zero,
        // so 12.7 is written as 12 and -0.5 as 0.
        for (double value : {bar->posy, bar->offx, bar->len})
            entry->Append(std::make_unique<wxExpr>(static_cast<long>(std::trunc(value))));
        list->Append(std::move(entry));
    }
    clause->AddAttributeValue("focuses", std::move(list));
}

void AX_ObjectShape::ReadAttributes(wxExpr* clause)
{
    if (!clause)
        return;
    AX_ElementShape::ReadAttributes(clause);
    SetShared(false);
    bool on = false;
    // A file without this key reads as off, even though a new object starts with its lifeline on.
    lifelineon = clause->GetAttributeValue("lifelineon", on) && on;
    clause->GetAttributeValue("lifelinelen", lifelinelen);
    clause->GetAttributeValue("classname", classname);
    clause->GetAttributeValue("classeid", classeid);
    clause->GetAttributeValue("basetype", basetype);
    // multiobject is cleared first, because a file writes it only when it is true.
    multiobject = false;
    clause->GetAttributeValue("multiobject", multiobject);
    clause->GetAttributeValue("showclass", showclass);
    // The revision is bumped before the bars change, as BarsChanging requires.
    BarsChanging();
    focuses.clear();
    const wxExpr* list = nullptr;
    if (clause->GetAttributeValue("focuses", list) && list && list->Type() == wxExprList)
    {
        for (const auto& entry : list->Elements())
        {
            // Entries that are not lists, or that hold fewer than three items, are skipped. Items
            // after the third are ignored.
            if (!entry || entry->Type() != wxExprList || entry->Number() < 3)
                continue;
            const wxExpr* values[3] = {entry->Nth(0), entry->Nth(1), entry->Nth(2)};
            if (values[0]->Type() != wxExprInteger || values[1]->Type() != wxExprInteger ||
                values[2]->Type() != wxExprInteger)
                continue;
            AX_FocusRec bar;
            bar.posy = static_cast<double>(values[0]->IntegerValue());
            bar.offx = static_cast<double>(values[1]->IntegerValue());
            bar.len = static_cast<double>(values[2]->IntegerValue());
            // Bars are appended in file order with no shifting and no exclusions.
            AddFocus(bar, nullptr, false, nullptr);
        }
    }
    // The stereotype is registered under "Object", and the object's event handler is attached
    // after reading.
    AX_TheExtensionHandler.AddStereotype("Object", GetStereotype());
    AX_AttachEvtHandler(*this);
}

void AX_ObjectShape::Copy(wxShape& copy)
{
    AX_ElementShape::Copy(copy);
    auto* target = dynamic_cast<AX_ObjectShape*>(&copy);
    if (!target)
        return;
    // The target keeps a lifeline of its own (made when it enters a diagram);
    // only its settings are taken over.
    target->lifelinelen = lifelinelen;
    // When the source has no lifeline, the target's lifeline is deleted before the flag is copied.
    // Otherwise the target keeps its own lifeline and only takes over the length.
    if (!lifelineon)
        target->SetLifeLine(false);
    target->lifelineon = lifelineon;
    if (target->lifeline)
        target->lifeline->SetLength(lifelinelen);
    target->classname = classname;
    target->classeid = classeid;
    target->basetype = basetype;
    target->multiobject = multiobject;
    target->showclass = showclass;
    target->BarsChanging();
    target->focuses.clear();
    target->focuses.reserve(focuses.size());
    for (const auto& bar : focuses)
        target->focuses.push_back(std::make_unique<AX_FocusRec>(*bar));
}
