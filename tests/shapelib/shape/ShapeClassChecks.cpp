// Checks run over every shape class a program registers: copies and huge coordinates.
#include "ShapeClassChecks.h"

#include "shapelib/line/LineShape.h"
#include "shapelib/shape/OglFonts.h"
#include "shapelib/shape/Shape.h"

#include "model/clause/Expr.h"
#include "model/clause/ExprDatabase.h"

#include <gtest/gtest.h>

#include <wx/brush.h>
#include <wx/pen.h>

#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>

namespace
{
// Keys a copy may write differently from its original. A copy keeps the
// original's id (undo and the clipboard give new ids themselves), so the list
// is empty today; a key belongs here only with a comment saying why it differs.
const std::set<wxString> kKeysThatDiffer = {};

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
} // namespace

std::vector<const wxClassInfo*> CreatableShapeClasses(const wxString& prefix)
{
    std::vector<const wxClassInfo*> classes;
    for (const wxClassInfo* info = wxClassInfo::GetFirst(); info; info = info->GetNext())
        if (info->IsDynamic() && info->IsKindOf(CLASSINFO(wxShape)) &&
            wxString(info->GetClassName()).StartsWith(prefix))
            classes.push_back(info);
    return classes;
}

std::map<wxString, wxString> ClauseAttributes(wxShape& shape)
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

void ExpectCopyWritesTheSame(wxShape& original, const wxString& name)
{
    std::unique_ptr<wxShape> copy(original.CreateNewCopy());
    ASSERT_TRUE(copy) << name;
    EXPECT_EQ(copy->GetClassInfo(), original.GetClassInfo()) << name;
    SameArrowIds(original, *copy);
    const auto written = ClauseAttributes(original);
    const auto copied = ClauseAttributes(*copy);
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
        if (!written.count(key))
            ADD_FAILURE() << name << ": only the copy writes " << key << " = " << value;
}

std::string ReadFileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string WithHugeReals(const std::string& text)
{
    static const char* const replacements[] = {"1e+300", "-1e+300"};
    const std::regex real(R"(-?[0-9]+\.[0-9]+(e[-+]?[0-9]+)?)");
    std::string out;
    size_t n = 0;
    auto last = text.cbegin();
    for (auto it = std::sregex_iterator(text.begin(), text.end(), real); it != std::sregex_iterator(); ++it)
    {
        out.append(last, text.cbegin() + it->position());
        out += replacements[n++ % 2];
        last = text.cbegin() + it->position() + it->length();
    }
    out.append(last, text.cend());
    return out;
}
