// Every shape class of this library that files create by name: a copy writes what its original writes, and a diagram
// damaged to huge coordinates loads, draws and saves.
#include "element/ElementTestSupport.h"
#include "shapelib/shape/ShapeClassChecks.h"

#include "shapes/element/ElementShape.h"
#include "shapes/lines/RelationshipShape.h"
#include "shapes/nodes/StateShape.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <fstream>
#include <memory>
#include <set>
#include <vector>

namespace
{

// Values of what the element shapes and the lines hold beyond the base shape.
void SetOwnFields(wxShape& shape)
{
    if (auto* element = dynamic_cast<AX_ElementShape*>(&shape))
    {
        element->SetElementName("Copied");
        element->SetLocation("DesignView/p");
        element->SetShared(true);
        element->SetCornerRadius(4);
        element->SetLeaf(true);
        element->SetShowAttributes(false);
        element->SetShowExtras(false);
        element->SetAutoSize(false);
        element->SetSourceFile("copied.h");
        element->SetCodeLanguage(2);
        element->SetLayoutOffset(3);
    }
    if (auto* line = dynamic_cast<AX_BaseRelationshipShape*>(&shape))
    {
        line->MakeLineControlPoints(3);
        line->EditLineControlPoints()[1] = wxRealPoint(40.5, 12.5);
        line->SetStereotype("uses");
        line->SetLineName("link");
        line->SetDocumentation("why");
        line->SetBlockHeight(7);
    }
    if (auto* relationship = dynamic_cast<AX_RelationshipShape*>(&shape))
    {
        relationship->SetMultiFrom("1");
        relationship->SetRoleFrom("owner");
        relationship->SetVisiFrom(2);
        relationship->SetMultiTo("*");
        relationship->SetRoleTo("items");
        relationship->SetVisiTo(1);
    }
}

std::unique_ptr<wxShape> Create(const wxClassInfo& info)
{
    return std::unique_ptr<wxShape>(static_cast<wxShape*>(info.CreateObject()));
}

// The classes the loops must reach, so that a change in how classes are
// found cannot empty them unseen.
void ExpectReached(const std::set<wxString>& seen)
{
    for (const char* name :
         {"AX_ClassShape", "AX_ActorShape", "AX_UseCaseShape", "AX_StateShape", "AX_NoteShape", "AX_TextShape",
          "AX_RelationshipShape", "AX_TransitionShape", "AX_PackageShape", "AX_ComponentShape",
          "AX_SystemBoundaryShape", "AX_ObjectShape", "AX_MessageShape", "AX_LifeLineShape", "AX_BranchShape",
          "AX_ForkShape", "AX_SwimlaneShape", "AX_IconLabelShape"})
        EXPECT_TRUE(seen.count(name)) << name;
}

class ShapeClassesTest : public ElementCanvasTest
{};

TEST_F(ShapeClassesTest, EveryClassCopiesWhatItWrites)
{
    std::set<wxString> seen;
    for (const wxClassInfo* info : CreatableShapeClasses("AX_"))
    {
        const wxString name = info->GetClassName();
        seen.insert(name);
        std::unique_ptr<wxShape> original = Create(*info);
        ASSERT_TRUE(original) << name;
        SetCommonFields(*original);
        SetOwnFields(*original);
        ExpectCopyWritesTheSame(*original, name);
    }
    ExpectReached(seen);
}

// One shape of every class, the lines joining the first two nodes; every
// real of the saved file is then replaced by a huge value.
TEST_F(ShapeClassesTest, DiagramDamagedToHugeCoordinatesLoadsDrawsAndSaves)
{
    std::vector<wxShape*> nodes;
    std::vector<wxLineShape*> lines;
    long id = 1;
    for (const wxClassInfo* info : CreatableShapeClasses("AX_"))
    {
        wxShape* shape = Create(*info).release();
        shape->SetId(id++);
        shape->SetX(20.5 + 30.25 * static_cast<double>(id));
        shape->SetY(40.5 + 10.25 * static_cast<double>(id));
        shape->Show(true);
        if (auto* line = dynamic_cast<wxLineShape*>(shape))
            lines.push_back(line);
        else
            nodes.push_back(shape);
        diagram.AddShape(shape);
    }
    ASSERT_GE(nodes.size(), 2u);
    for (wxLineShape* line : lines)
    {
        line->MakeLineControlPoints(3);
        line->EditLineControlPoints()[1] = wxRealPoint(100.5, 60.5);
        nodes[0]->AddLine(line, nodes[1]);
    }
    TempDir dir;
    const std::string path = dir.File("d.diag"), damaged = dir.File("damaged.diag");
    ASSERT_TRUE(diagram.SaveFile(path));
    const std::string text = WithHugeReals(ReadFileText(path));
    ASSERT_NE(text.find("1e+300"), std::string::npos);
    std::ofstream(damaged, std::ios::binary) << text;

    // Icon labels are made by their owners, not read: count what a sound file gives.
    diagram.DeleteAllShapes();
    diagram.LoadFile(path);
    const size_t count = diagram.GetShapeList().size();
    diagram.DeleteAllShapes();
    diagram.LoadFile(damaged); // may report damage; must not crash
    EXPECT_EQ(diagram.GetShapeList().size(), count);
    wxBitmap bitmap(300, 300);
    wxMemoryDC dc(bitmap);
    diagram.Redraw(dc);
    // Selecting adds handles to the canvas's diagram: walk a copy of the list.
    const std::vector<wxShape*> shapes(diagram.GetShapeList().begin(), diagram.GetShapeList().end());
    for (wxShape* shape : shapes)
    {
        shape->Select(true, &dc);
        shape->Draw(dc);
        shape->Select(false, &dc);
    }
    EXPECT_TRUE(diagram.SaveFile(dir.File("again.diag")));
}

} // namespace
