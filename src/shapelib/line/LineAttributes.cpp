// The clause keys of a line, reading of the older five-region layout, and
// copying a line.
#include "shapelib/line/LineShape.h"

#include "shapelib/shape/OglIds.h"
#include "shapelib/shape/ShapeKeys.h"

#include "model/clause/Expr.h"

namespace
{
std::unique_ptr<wxExpr> ArrowExpr(const wxExpr& parent, const wxArrowHead& arrow)
{
    // Element order is type, position, xOffset, size, name, id, yOffset, spacing; ReadArrows reads
    // the same indices.
    auto item = parent.NewList();
    item->AppendInteger(arrow.GetType());
    item->AppendInteger(arrow.GetPosition());
    item->AppendReal(arrow.GetXOffset());
    item->AppendReal(arrow.GetSize());
    item->AppendText(wxExprString, arrow.GetName());
    item->AppendInteger(arrow.GetId());
    item->AppendReal(arrow.GetYOffset());
    item->AppendReal(arrow.GetSpacing());
    return item;
}
} // namespace

void wxLineShape::WriteAttributes(wxExpr* clause)
{
    LayOutForWriting();
    wxShape::WriteAttributes(clause);
    // With a null clause the line adds no keys of its own.
    if (!clause)
        return;
    // Ends are written by shape id; a missing end writes no key.
    if (m_from)
        clause->AddAttributeValue("from", m_from->GetId());
    if (m_to)
        clause->AddAttributeValue("to", m_to->GetId());
    // Zero attachments and alignments are left out, so a clause holds only nonzero ones.
    if (m_attachmentTo != 0)
        clause->AddAttributeValue("attachment_to", m_attachmentTo);
    if (m_attachmentFrom != 0)
        clause->AddAttributeValue("attachment_from", m_attachmentFrom);
    if (m_alignmentStart != 0)
        clause->AddAttributeValue("align_start", m_alignmentStart);
    if (m_alignmentEnd != 0)
        clause->AddAttributeValue("align_end", m_alignmentEnd);
    // Always written, as 0 or 1.
    clause->AddAttributeValue("is_spline", m_isSpline ? 1 : 0);
    if (m_maintainStraightLines)
        clause->AddAttributeValue("keep_lines_straight", 1);
    clause->AddAttributeValue("controls", oglPointListExpr(*clause, m_lineControlPoints));
    // A line with no arrowheads writes no "arrows" key.
    if (m_arcArrows.empty())
        return;
    auto arrows = clause->NewList();
    for (const auto& arrow : m_arcArrows)
        arrows->Append(ArrowExpr(*arrows, *arrow));
    clause->AddAttributeValue("arrows", std::move(arrows));
}

namespace
{
// Files from before six label regions: five regions, the shape's old text
// lines going into the first.
void RebuildOldRegions(wxLineShape& line)
{
    // Regions are added in this order, so "Middle" is first and receives the text.
    for (const char* name : {"Middle", "Start1", "Start2", "End1", "End2"})
    {
        auto* region = new wxShapeRegion;
        region->SetName(name);
        region->SetSize(150, 50);
        line.AddRegion(region);
        // A size of one means the region just added is the only one.
        if (line.GetRegions().size() == 1 && !line.GetText().empty())
        {
            region->ClearText();
            // The shape's text moves into the region, and the shape is left with none.
            region->GetFormattedText() = std::move(line.GetText());
            line.GetText().clear();
        }
    }
}
} // namespace

void wxLineShape::ReadAttributes(wxExpr* clause)
{
    if (!clause)
        return;
    wxShape::ReadAttributes(clause);
    clause->GetAttributeValue("is_spline", m_isSpline);
    clause->GetAttributeValue("keep_lines_straight", m_maintainStraightLines);
    clause->GetAttributeValue("align_start", m_alignmentStart);
    clause->GetAttributeValue("align_end", m_alignmentEnd);
    // Having no regions after the base read marks an older file.
    if (m_regions.empty())
        RebuildOldRegions(*this);
    // Reset first so that a clause omitting these keys, which are written only when nonzero,
    // leaves them at 0.
    m_attachmentTo = 0;
    m_attachmentFrom = 0;
    clause->GetAttributeValue("attachment_to", m_attachmentTo);
    clause->GetAttributeValue("attachment_from", m_attachmentFrom);

    const wxExpr* controls = clause->AttributeValue("controls");
    if (controls)
    {
        std::vector<wxRealPoint>& points = m_lineControlPoints.Edit();
        // Control points from the clause replace the current ones; elements that are not lists are
        // skipped.
        points.clear();
        for (const auto& item : controls->Elements())
        {
            if (item->Type() == wxExprList)
                points.emplace_back(oglNumberOf(item->Nth(0)), oglNumberOf(item->Nth(1)));
        }
    }
    // Every later use needs two ends.
    EnsurePoints();

    // Read arrowheads are appended after any the line already holds.
    if (const wxExpr* arrows = clause->AttributeValue("arrows"))
        ReadArrows(*arrows);
}

void wxLineShape::ReadArrows(const wxExpr& arrows)
{
    for (const auto& item : arrows.Elements())
    {
        if (item->Type() != wxExprList)
            continue;
        auto at = [&item](size_t i) { return item->Nth(i); };
        // Missing elements default to an ARROW_ARROW type, the start position and id -1; the type
        // passes through short.
        const int type = at(0) ? static_cast<short>(oglIntegerOf(at(0))) : ARROW_ARROW;
        const int position = at(1) ? static_cast<int>(oglIntegerOf(at(1))) : ARROW_POSITION_START;
        const long id = at(5) ? oglIntegerOf(at(5)) : -1;
        // Only a real id is registered with oglRegisterId.
        if (id != -1)
            oglRegisterId(id);
        wxArrowHead* arrow =
            AddArrow(type, position, oglNumberOf(at(3)), oglNumberOf(at(2)), oglTextOf(at(4)), nullptr, id);
        // y offset and spacing are set only when the list reaches that far.
        if (at(6))
            arrow->SetYOffset(oglNumberOf(at(6)));
        if (at(7))
            arrow->SetSpacing(oglNumberOf(at(7)));
    }
}

void wxLineShape::Copy(wxShape& copy)
{
    wxShape::Copy(copy);
    auto* target = dynamic_cast<wxLineShape*>(&copy);
    if (!target)
        return;
    // Ends are copied as pointers, so the copy is attached to the same shapes.
    target->m_to = m_to;
    target->m_from = m_from;
    target->m_attachmentTo = m_attachmentTo;
    target->m_attachmentFrom = m_attachmentFrom;
    target->m_isSpline = m_isSpline;
    target->m_alignmentStart = m_alignmentStart;
    target->m_alignmentEnd = m_alignmentEnd;
    target->m_maintainStraightLines = m_maintainStraightLines;
    target->m_lineOrientations = m_lineOrientations;
    target->m_lineControlPoints.Edit() = m_lineControlPoints.Get();
    // Keeps the copy's two-end guarantee even when the source had fewer points.
    target->EnsurePoints();
    // Until the caller gives the copy new ids it stands for this line, as
    // the copies an edit keeps for undo do: its arrowheads keep their ids,
    // so swapping a copy in and out writes the bytes that were there.
    target->m_arcArrows.clear();
    for (const auto& arrow : m_arcArrows)
        target->m_arcArrows.push_back(std::make_unique<wxArrowHead>(*arrow, arrow->GetId()));
}

void wxLineShape::AssignNewIds()
{
    wxShape::AssignNewIds();
    // After the base assigns new ids, each arrowhead gets a fresh id too.
    for (const auto& arrow : m_arcArrows)
        arrow->SetId(oglNewId());
}
