// Every shape class that files create by name copies every field it writes:
// a copy written to a clause equals the original written to a clause.
#include "shapelib/basic/PolygonShape.h"
#include "shapelib/composite/DividedShape.h"
#include "shapelib/drawn/DrawnShape.h"
#include "shapelib/line/LineShape.h"
#include "shapelib/shape/OglFonts.h"
#include "shapelib/shape/Shape.h"

#include "model/clause/Expr.h"
#include "model/clause/ExprDatabase.h"

#include <gtest/gtest.h>

#include <wx/brush.h>
#include <wx/pen.h>

#include <map>
#include <memory>
#include <set>

namespace
{
// Keys a copy may write differently from its original. A copy keeps the
// original's id (undo and the clipboard give new ids themselves), so the list
// is empty today; a key belongs here only with a comment saying why it differs.
const std::set<wxString> kKeysThatDiffer = {};

// The clause's attributes as "key" -> value text, as a file would hold them.
std::map<wxString, wxString> Attributes(wxShape& shape)
{
    auto clause = std::make_unique<wxExpr>(wxString("shape"));
    shape.WriteAttributes(clause.get());
    wxExprDatabase database;
    database.Append(std::move(clause));
    const wxString text = wxString::FromUTF8(database.WriteToString());
    std::map<wxString, wxString> attributes;
    wxString key;
    for (const wxString& line : wxSplit(text, '\n'))
    {
        const wxString trimmed = wxString(line).Trim().Trim(false);
        const int equals = trimmed.Find(" = ");
        if (equals != wxNOT_FOUND)
        {
            key = trimmed.Left(equals);
            attributes[key] = trimmed.Mid(equals + 3);
        }
        else if (!key.empty())
            attributes[key] += "\n" + trimmed; // a value spread over lines
    }
    return attributes;
}

// Non-default values for what every shape holds, so a forgotten field shows.
void SetCommonFields(wxShape& shape)
{
    shape.SetId(4711);
    shape.SetX(123.25);
    shape.SetY(-45.5);
    shape.SetSize(61, 37);
    shape.SetPen(wxThePenList->FindOrCreatePen(wxColour(10, 20, 30), 3, wxPENSTYLE_DOT));
    shape.SetBrush(wxTheBrushList->FindOrCreateBrush(wxColour(200, 100, 50), wxBRUSHSTYLE_CROSSDIAG_HATCH));
    shape.SetFont(oglMatchFont(14));
    shape.SetTextColour("BLUE");
    shape.SetFormatMode(FORMAT_NONE);
    shape.SetRegionName("first");
    shape.AddText("copied text");
    shape.SetSensitivityFilter(OP_CLICK_LEFT | OP_DRAG_RIGHT);
    shape.SetDraggable(false);
    shape.SetFixedSize(true, false);
    shape.SetSpaceAttachments(false);
    shape.SetCentreResize(false);
    shape.SetMaintainAspectRatio(true);
    shape.SetAttachmentMode(ATTACHMENT_MODE_BRANCHING);
    shape.SetDisableLabel(true);
    shape.SetShadowMode(2); // a shadow to the right
    shape.SetShadowOffsets(6, 7);
    shape.SetTextMargins(3, 4);
    shape.SetBranchNeckLength(21);
    shape.SetBranchStemLength(13);
    shape.SetBranchSpacing(9);
    shape.SetBranchStyle(BRANCHING_ATTACHMENT_BLOB);
    shape.GetAttachments().emplace_back(3, 1.5, -2.5);
}

// Values of the kinds that hold more than the base shape.
void SetOwnFields(wxShape& shape)
{
    if (auto* line = dynamic_cast<wxLineShape*>(&shape))
    {
        line->MakeLineControlPoints(3);
        line->EditLineControlPoints()[1] = wxRealPoint(40, 12);
        line->SetSpline(true);
        line->SetAttachments(2, 1);
        line->SetMaintainStraightLines(true);
        line->SetAlignmentType(true, LINE_ALIGNMENT_TO_NEXT_HANDLE);
        line->AddArrow(ARROW_ARROW, ARROW_POSITION_END, 12.0, 1.0, "head");
        line->AddArrow(ARROW_FILLED_CIRCLE, ARROW_POSITION_START, 8.0);
    }
    if (auto* polygon = dynamic_cast<wxPolygonShape*>(&shape))
    {
        polygon->Create({wxRealPoint(-10, -5), wxRealPoint(12, -4), wxRealPoint(2, 9)});
    }
    if (auto* drawn = dynamic_cast<wxDrawnShape*>(&shape))
    {
        drawn->DrawLine(wxPoint(-10, -10), wxPoint(10, 10));
        drawn->DrawRectangle(wxRect(-5, -5, 10, 8));
        drawn->CalculateSize();
    }
}

// An arrowhead's copy gets a new id (arrowhead ids are unique in a diagram,
// and a copied line may stand beside its original): give the copy's arrowheads
// the original ids so that the rest of the "arrows" entry is compared.
void SameArrowIds(wxShape& original, wxShape& copy)
{
    auto* from = dynamic_cast<wxLineShape*>(&original);
    auto* to = dynamic_cast<wxLineShape*>(&copy);
    if (!from || !to || from->GetArrows().size() != to->GetArrows().size())
        return;
    for (size_t i = 0; i < from->GetArrows().size(); ++i)
        to->GetArrows()[i]->SetId(from->GetArrows()[i]->GetId());
}

bool IsCreatableShape(const wxClassInfo& info)
{
    return info.IsDynamic() && info.IsKindOf(CLASSINFO(wxShape));
}

TEST(CopyCompleteness, EveryShapeClassCopiesWhatItWrites)
{
    std::set<wxString> seen;
    for (const wxClassInfo* info = wxClassInfo::GetFirst(); info; info = info->GetNext())
    {
        if (!IsCreatableShape(*info))
            continue;
        const wxString name = info->GetClassName();
        seen.insert(name);
        std::unique_ptr<wxShape> original(static_cast<wxShape*>(info->CreateObject()));
        ASSERT_TRUE(original) << name;
        SetCommonFields(*original);
        SetOwnFields(*original);
        std::unique_ptr<wxShape> copy(original->CreateNewCopy());
        ASSERT_TRUE(copy) << name;
        EXPECT_EQ(copy->GetClassInfo(), info) << name;
        SameArrowIds(*original, *copy);

        const auto written = Attributes(*original);
        const auto copied = Attributes(*copy);
        for (const auto& [key, value] : written)
        {
            if (kKeysThatDiffer.count(key))
                continue;
            const auto found = copied.find(key);
            if (found == copied.end())
                ADD_FAILURE() << name << ": the copy lacks " << key;
            else
                EXPECT_EQ(found->second, value) << name << ": " << key;
        }
        for (const auto& [key, value] : copied)
        {
            if (!written.count(key))
                ADD_FAILURE() << name << ": only the copy writes " << key << " = " << value;
        }
    }
    // The loop reached the library's own classes, not just the test's.
    for (const char* name : {"wxRectangleShape", "wxLineShape", "wxPolygonShape", "wxDrawnShape", "wxDividedShape",
                             "wxDivisionShape", "wxCompositeShape", "wxCircleShape", "wxTextShape"})
        EXPECT_TRUE(seen.count(name)) << name;
}

} // namespace
