// Every shape class that files create by name copies every field it writes:
// a copy written to a clause equals the original written to a clause.
#include "ShapeClassChecks.h"

#include "shapelib/basic/PolygonShape.h"
#include "shapelib/composite/DividedShape.h"
#include "shapelib/drawn/DrawnShape.h"
#include "shapelib/line/LineShape.h"
#include "shapelib/shape/Shape.h"

#include <gtest/gtest.h>

#include <wx/brush.h>
#include <wx/pen.h>

#include <memory>
#include <set>

namespace
{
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

TEST(CopyCompleteness, EveryShapeClassCopiesWhatItWrites)
{
    std::set<wxString> seen;
    for (const wxClassInfo* info : CreatableShapeClasses(""))
    {
        const wxString name = info->GetClassName();
        seen.insert(name);
        std::unique_ptr<wxShape> original(static_cast<wxShape*>(info->CreateObject()));
        ASSERT_TRUE(original) << name;
        SetCommonFields(*original);
        SetOwnFields(*original);
        ExpectCopyWritesTheSame(*original, name);
    }
    // The loop reached the library's own classes, not just the test's.
    for (const char* name : {"wxRectangleShape", "wxLineShape", "wxPolygonShape", "wxDrawnShape", "wxDividedShape",
                             "wxDivisionShape", "wxCompositeShape", "wxCircleShape", "wxTextShape"})
        EXPECT_TRUE(seen.count(name)) << name;
}

} // namespace
