// What a diagram saves does not depend on whether its shapes were painted: a new line is laid out before its first
// write, and a shape read and never laid out since writes what it read; and a save writes what the clauses built in
// full write.
#include "DiagramTestSupport.h"

#include "model/clause/Expr.h"
#include "model/clause/ExprDatabase.h"
#include "model/clause/ExprWriter.h"

#include "diagram/kinds/KindDocuments.h"
#include "shapelib/canvas/ShapeCanvas.h"
#include "shapelib/shape/OglIds.h"
#include "shapelib/shape/ShapeRegion.h"
#include "shapes/element/ElementShape.h"
#include "shapes/handler/EvtHandler.h"
#include "shapes/lines/RelationshipShape.h"
#include "shapes/lines/TransitionShape.h"
#include "shapes/nodes/ClassShape.h"
#include "shapes/nodes/StateShape.h"

#include <gtest/gtest.h>

#include <wx/image.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace
{
// A diagram kind: its document class, a node and a line of its own.
struct KindCase
{
    const char* name;
    wxClassInfo* document;
    std::function<wxShape*(const wxString& name)> node;
    std::function<wxLineShape*()> line;
};

std::ostream& operator<<(std::ostream& out, const KindCase& kind)
{
    return out << kind.name;
}

wxShape* NewCountingClass(const wxString& name)
{
    auto* shape = new AX_ClassShape;
    shape->SetElementName(name);
    shape->Element().attributesText = "- count : int";
    return shape;
}

wxShape* NewState(const wxString& name)
{
    auto* shape = new AX_StateShape;
    shape->SetElementName(name);
    return shape;
}

wxLineShape* NewAssociation()
{
    auto* line = new AX_RelationshipShape;
    line->SetNewLineKind(3);
    line->SetMultiTo("0..*");
    return line;
}

wxLineShape* NewTransition()
{
    return new AX_TransitionShape;
}

// The bytes of diagram as clauses built in full would give them: the
// header, then each stored shape without a parent, followed by the clauses
// of its children. A save writes clauses that turn into text as they are
// filled instead.
std::string BuiltInFull(AX_Diagram& diagram)
{
    std::string text;
    wxExprDatabase database;
    wxExpr header(wxString("diagram"));
    diagram.OnHeaderSave(database, header);
    AX_AppendClauseText(text, header);
    for (wxShape* shape : diagram.GetShapeList())
    {
        if (!AX_IsStoredShape(shape) || shape->GetParent())
            continue;
        wxExpr clause(wxString(shape->IsKindOf(CLASSINFO(wxLineShape)) ? "line" : "shape"));
        diagram.OnShapeSave(database, *shape, clause);
        AX_AppendClauseText(text, clause);
        for (const auto& child : database)
            AX_AppendClauseText(text, *child);
        database.Clear();
    }
    return text;
}

class SavedLayoutTest : public ::testing::TestWithParam<KindCase>
{
protected:
    void SetUp() override
    {
        new wxDocTemplate(fixture.manager.get(), GetParam().name, "*.tsk", fixture.dir.Path(), "tsk", GetParam().name,
                          "Kind View", GetParam().document, CLASSINFO(AX_DiagramView));
        Show(NewDocument());
    }

    AX_DiagramDocument* NewDocument()
    {
        return dynamic_cast<AX_DiagramDocument*>(
            fixture.manager->FindTemplateForPath("x.tsk")->CreateDocument(wxString(), wxDOC_NEW));
    }

    // Shows made in a window of its own, in place of the document shown so far.
    void Show(AX_DiagramDocument* made)
    {
        ASSERT_NE(made, nullptr);
        shown.reset();
        document = made;
        shown = std::make_unique<ShownDocument>(*document, wxSize(500, 400), true);
    }

    // Two nodes placed and a new line drawn between them, as the tools do; nothing painted.
    void Draw()
    {
        wxShape* from = Place(GetParam().node("First"), 120, 120);
        wxShape* to = Place(GetParam().node("Second"), 360, 140);
        wxLineShape* line = GetParam().line();
        line->MakeLineControlPoints(2);
        line->SetId(oglNewId());
        line->SetFrom(from);
        line->SetTo(to);
        AX_AttachEvtHandler(*line);
        Submit(*document, new AX_DiagramCommand("Line", document, new AX_CommandState(AX_StepAddLine, line, nullptr)));
    }

    wxShape* Place(wxShape* node, double x, double y)
    {
        node->SetX(x);
        node->SetY(y);
        node->SetId(oglNewId());
        // As placing does: the element belongs to the diagram's package.
        if (auto* element = dynamic_cast<AX_ElementShape*>(node))
        {
            wxString package;
            document->GetAXDiagram()->GetPackagePath(package);
            element->SetLocation(package);
        }
        AX_AttachEvtHandler(*node);
        Submit(*document, new AX_DiagramCommand("Add", document, new AX_CommandState(AX_StepAddShape, node, nullptr)));
        return node;
    }

    std::string Saved(const std::string& name) { return Clauses(SavedBytes(*document, fixture.dir.File(name))); }

    DocumentFixture fixture;
    AX_DiagramDocument* document = nullptr;
    std::unique_ptr<ShownDocument> shown;
};
} // namespace

TEST_P(SavedLayoutTest, ANewLineSavesAsLaidOutBeforeAnyPaint)
{
    Draw();
    const std::string first = Saved("First.tsk");
    // An empty label region of a line never laid out was written 150 x 50, and 0 x 0 after its layout.
    EXPECT_EQ(first.find("150.0, 50.0"), std::string::npos) << first;
    EXPECT_EQ(Saved("Again.tsk"), first);
    PaintWindow(*shown->canvas);
    EXPECT_EQ(Saved("Painted.tsk"), first);
}

// A file saved by the program, opened again: at each zoom, what it saves does
// not change when the window is painted.
TEST_P(SavedLayoutTest, AnOpenedDiagramSavesTheSameWhetherPaintedOrNot)
{
    Draw();
    Saved("Drawn.tsk");
    std::filesystem::copy_file(fixture.dir.File("Drawn.tsk"), fixture.dir.File("Opened.tsk"));
    Show(NewDocument());
    ASSERT_TRUE(document->OnOpenDocument(wxString::FromUTF8(fixture.dir.File("Opened.tsk"))));
    for (int32_t zoom : {100, 150, 100})
    {
        shown->view->SetZoom(zoom, 0, 0);
        const std::string unpainted = Saved("Unpainted.tsk");
        PaintWindow(*shown->canvas);
        EXPECT_EQ(Saved("Painted.tsk"), unpainted) << zoom;
    }
}

// Saved once laid out, then opened and saved with no change, twice over:
// every save writes the bytes the first one wrote, region lists included.
TEST_P(SavedLayoutTest, AnOpenedDiagramSavesTheBytesItRead)
{
    // Named, so that its elements are placed in the package they are opened in.
    document->SetFilename(wxString::FromUTF8(fixture.dir.File("Drawn.tsk")));
    Draw();
    std::string last = "Drawn.tsk";
    const std::string saved = Saved(last);
    for (const std::string round : {"1", "2"})
    {
        const std::string opened = "Opened" + round + ".tsk";
        std::filesystem::copy_file(fixture.dir.File(last), fixture.dir.File(opened));
        Show(NewDocument());
        ASSERT_TRUE(document->OnOpenDocument(wxString::FromUTF8(fixture.dir.File(opened))));
        last = "Saved" + round + ".tsk";
        EXPECT_EQ(Saved(last), saved) << round;
    }
}

// Laid out as drawn, and opened again unchanged.
TEST_P(SavedLayoutTest, ASaveWritesWhatTheClausesBuiltInFullWrite)
{
    Draw();
    PaintWindow(*shown->canvas);
    const std::string drawn = SavedBytes(*document, fixture.dir.File("Drawn.tsk"));
    EXPECT_EQ(drawn, BuiltInFull(*document->GetAXDiagram()));
    std::filesystem::copy_file(fixture.dir.File("Drawn.tsk"), fixture.dir.File("Opened.tsk"));
    Show(NewDocument());
    ASSERT_TRUE(document->OnOpenDocument(wxString::FromUTF8(fixture.dir.File("Opened.tsk"))));
    const std::string opened = SavedBytes(*document, fixture.dir.File("Opened.tsk"));
    EXPECT_EQ(opened, BuiltInFull(*document->GetAXDiagram()));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SavedLayoutTest,
    ::testing::Values(KindCase{"Class", CLASSINFO(AX_ClassDiagDocument), NewCountingClass, NewAssociation},
                      KindCase{"Statechart", CLASSINFO(AX_StateDiagDocument), NewState, NewTransition}),
    [](const ::testing::TestParamInfo<KindCase>& tested) { return std::string(tested.param.name); });
