// Diagram-file keys of the relationship and transition lines: what each kind
// writes and in which order, round trips, and damaged line clauses.
#include "LinesTestSupport.h"

#include "support/TempDir.h"

#include "model/clause/Expr.h"
#include "model/clause/ExprDatabase.h"
#include "model/kinds/ExtensionHandler.h"

#include <gtest/gtest.h>

namespace
{
// Deletes all its shapes when destroyed, so shapes added or loaded in a test are freed at scope
// end.
struct OwningDiagram : wxDiagram
{
    ~OwningDiagram() override { DeleteAllShapes(); }
};

// The attribute names of a clause after the given one, in order.
std::vector<std::string> KeysAfter(const wxExpr& clause, const std::string& after)
{
    // Element 0 of the clause is skipped; for each later element, the item at Nth(1) is read as
    // the key.
    std::vector<std::string> keys;
    // With an empty after, every key is kept.
    bool seen = after.empty();
    for (size_t i = 1; i < clause.Number(); i++)
    {
        const std::string key(clause.Nth(i)->Nth(1)->Text().utf8_str());
        if (seen)
            keys.push_back(key);
        // seen is updated after the push, so the after key itself is left out. If after never
        // appears, the result is empty. For example, keys arrows, stereotype with after "arrows"
        // give {stereotype}.
        seen = seen || key == after;
    }
    return keys;
}

std::unique_ptr<wxExpr> Written(wxLineShape& line)
{
    // The clause is named "line", and WriteAttributes appends the line's keys to it.
    auto clause = std::make_unique<wxExpr>(wxString("line"));
    line.WriteAttributes(clause.get());
    return clause;
}

TEST(LineFile, RelationshipKeysInOrderAndOnlyWhenSet)
{
    auto bare = MakeLine({{0, 0}, {100, 0}});
    // A bare dependency still writes these four keys. None of the multiplicity, role, visibility
    // or navigable keys appear, because none is set.
    bare->SetDependency();
    EXPECT_EQ(KeysAfter(*Written(*bare), "arrows"),
              (std::vector<std::string>{"stereotype", "relatype", "name", "textdocum"}));

    auto full = MakeLine({{0, 0}, {100, 0}});
    // Kind 4 with all six end fields set appends them in from-then-to order, followed by
    // navigable.
    full->SetNewLineKind(4);
    full->SetMultiFrom("1");
    full->SetRoleFrom("whole");
    full->SetVisiFrom(2);
    full->SetMultiTo("*");
    full->SetRoleTo("part");
    full->SetVisiTo(3);
    std::unique_ptr<wxExpr> clause = Written(*full);
    EXPECT_EQ(KeysAfter(*clause, "textdocum"), (std::vector<std::string>{"multifrom", "rolefrom", "visifrom", "multito",
                                                                         "roleto", "visito", "navigable"}));
    // Starts at 0 so a failed read cannot pass as 4.
    long relatype = 0;
    EXPECT_TRUE(clause->GetAttributeValue("relatype", relatype));
    EXPECT_EQ(relatype, 4);

    auto anchor = MakeLine({{0, 0}, {100, 0}});
    // After textdocum an anchor writes only readlast, with the value 1.
    anchor->SetAnchor();
    std::unique_ptr<wxExpr> anchorClause = Written(*anchor);
    EXPECT_EQ(KeysAfter(*anchorClause, "textdocum"), std::vector<std::string>{"readlast"});
    long readlast = 0;
    EXPECT_TRUE(anchorClause->GetAttributeValue("readlast", readlast));
    EXPECT_EQ(readlast, 1);
}

TEST(LineFile, NoLabelTextIsStored)
{
    auto line = MakeLine({{0, 0}, {100, 0}});
    line->SetLineName("owns");
    line->SetRoleTo("items");
    ScratchDC scratch;
    // The label texts are laid out, yet text1 up to text LINE_LABEL_COUNT are absent or empty;
    // only the name field is stored.
    line->UpdateTexts(scratch.dc);
    std::unique_ptr<wxExpr> clause = Written(*line);
    for (int n = 1; n <= LINE_LABEL_COUNT; n++)
    {
        const wxExpr* text = clause->AttributeValue(AX_ExprName("text", n));
        EXPECT_TRUE(!text || text->Elements().empty()) << n;
    }
    wxString name;
    EXPECT_TRUE(clause->GetAttributeValue("name", name));
    EXPECT_EQ(name, "owns");
}

TEST(LineFile, TransitionKeys)
{
    auto plain = MakeLine<AX_TransitionShape>({{0, 0}, {100, 0}});
    // A transition with nothing set writes only navigable after textdocum.
    plain->SetTransitionKind();
    EXPECT_EQ(KeysAfter(*Written(*plain), "textdocum"), std::vector<std::string>{"navigable"});
    auto full = MakeLine<AX_TransitionShape>({{0, 0}, {100, 0}});
    full->SetTransitionKind();
    full->SetEvent("e");
    full->SetGuard("g");
    full->SetAction("a");
    full->SetNavigable(false);
    std::unique_ptr<wxExpr> clause = Written(*full);
    EXPECT_EQ(KeysAfter(*clause, "textdocum"), (std::vector<std::string>{"event", "guard", "action", "navigable"}));
    // Starts at 1 so only a stored 0 passes.
    long navigable = 1;
    EXPECT_TRUE(clause->GetAttributeValue("navigable", navigable));
    EXPECT_EQ(navigable, 0);
}

class LineFileRoundTrip : public ::testing::Test
{
protected:
    // Two classes joined by one line of every kind, each with its texts.
    void Populate(wxDiagram& diagram)
    {
        // Ids 1 and 2 are the ones the loaded lines are checked against. release hands each
        // rectangle to the diagram, which deletes it.
        wxShape* a = MakeRect(100, 100, 60, 40, 1).release();
        wxShape* b = MakeRect(300, 100, 60, 40, 2).release();
        diagram.AddShape(a);
        diagram.AddShape(b);
        for (int kind = 1; kind <= 7; kind++)
        {
            auto* line = Join(*a, *b, kind, {{200, 100.0 + 10 * kind}});
            line->SetId(10 + kind);
            line->SetStereotype(wxString::Format("st%d", kind));
            line->SetLineName(wxString::Format("name%d", kind));
            line->SetDocumentation("docs\nline two");
            line->SetMultiFrom("1");
            line->SetRoleFrom(kind % 2 ? "" : "from");
            line->SetVisiFrom(static_cast<uint8_t>(kind % 4));
            line->SetMultiTo(kind == 3 ? "" : "0..*");
            line->SetRoleTo("to");
            line->SetVisiTo(7);
            diagram.AddShape(line);
        }
        auto* transition = Join<AX_TransitionShape>(*a, *b, 11);
        transition->SetId(30);
        transition->SetEvent("go");
        transition->SetGuard("ready");
        transition->SetAction("start()");
        transition->SetNavigable(false);
        diagram.AddShape(transition);
        // A second transition, from b back to a, left with its defaults.
        auto* plain = Join<AX_TransitionShape>(*b, *a, 11);
        plain->SetId(31);
        diagram.AddShape(plain);
        ScratchDC scratch;
        // Texts are laid out before saving, so the save runs with labels present.
        for (wxShape* shape : diagram.GetShapeList())
            shape->UpdateTexts(scratch.dc);
    }
};

TEST_F(LineFileRoundTrip, EveryKindComesBack)
{
    TempDir dir;
    const std::string path = dir.File("lines.cdiag");
    std::vector<std::vector<wxRealPoint>> points;
    {
        OwningDiagram diagram;
        Populate(diagram);
        for (long id = 11; id <= 17; id++)
            points.push_back(dynamic_cast<wxLineShape*>(diagram.FindShape(id))->GetLineControlPoints());
        ASSERT_TRUE(diagram.SaveFile(path));
    }
    OwningDiagram loaded;
    ASSERT_TRUE(loaded.LoadFile(path));
    ScratchDC scratch;
    for (int kind = 1; kind <= 7; kind++)
    {
        auto* line = dynamic_cast<AX_RelationshipShape*>(loaded.FindShape(10 + kind));
        ASSERT_NE(line, nullptr) << kind;
        // A line built fresh with the same kind supplies the navigability and arrows that the kind
        // alone should give.
        AX_RelationshipShape expected;
        expected.SetNewLineKind(kind);
        EXPECT_EQ(line->GetRelationKind(), kind);
        EXPECT_EQ(line->IsNavigable(), expected.IsNavigable()) << kind;
        ASSERT_EQ(line->GetArrows().size(), expected.GetArrows().size()) << kind;
        for (size_t i = 0; i < expected.GetArrows().size(); i++)
        {
            EXPECT_EQ(line->GetArrows()[i]->GetType(), expected.GetArrows()[i]->GetType()) << kind;
            EXPECT_EQ(line->GetArrows()[i]->GetName(), expected.GetArrows()[i]->GetName()) << kind;
        }
        EXPECT_EQ(line->GetStereotype(), wxString::Format("st%d", kind));
        EXPECT_EQ(line->GetLineName(), wxString::Format("name%d", kind));
        EXPECT_EQ(line->GetDocumentation(), "docs\nline two");
        EXPECT_EQ(line->GetRoleFrom(), kind % 2 ? "" : "from");
        EXPECT_EQ(line->GetVisiFrom(), kind % 4);
        EXPECT_EQ(line->GetMultiTo(), kind == 3 ? "" : "0..*");
        EXPECT_EQ(line->GetVisiTo(), 7);
        // Numbers are stored with six digits.
        ASSERT_EQ(line->GetLineControlPoints().size(), points[kind - 1].size());
        for (size_t i = 0; i < points[kind - 1].size(); i++)
        {
            // The tolerance is 1e-3, since values come back through a six-digit text form.
            EXPECT_NEAR(line->GetLineControlPoints()[i].x, points[kind - 1][i].x, 1e-3) << kind;
            EXPECT_NEAR(line->GetLineControlPoints()[i].y, points[kind - 1][i].y, 1e-3) << kind;
        }
        EXPECT_EQ(line->GetFrom(), loaded.FindShape(1));
        EXPECT_EQ(line->GetTo(), loaded.FindShape(2));
        // The texts come back from the fields, not from the file.
        line->UpdateTexts(scratch.dc);
        EXPECT_EQ(line->GetRegion(1)->GetText(), wxString::Format("name%d", kind));
        // Region 5 is built from the to-role "to" and its visibility 7 set in Populate.
        EXPECT_EQ(line->GetRegion(5)->GetText(), "?to");
    }
    auto* transition = dynamic_cast<AX_TransitionShape*>(loaded.FindShape(30));
    ASSERT_NE(transition, nullptr);
    EXPECT_EQ(transition->GetRelationKind(), 11);
    EXPECT_FALSE(transition->IsNavigable());
    EXPECT_TRUE(transition->GetArrows().empty());
    // Event, then the guard in brackets, then "/", then the action on the next line.
    EXPECT_EQ(transition->TransitionText(), "go [ready] /\nstart()");
    auto* plain = dynamic_cast<AX_TransitionShape*>(loaded.FindShape(31));
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->IsNavigable());
    // Left at its defaults, a transition is navigable and has one arrow.
    EXPECT_EQ(plain->GetArrows().size(), 1u);
    // Stereotypes join the lists of their kinds.
    wxArrayString dependencies, others;
    // Loading puts each line's stereotype in its kind's list: kind 2's under "Dependency", kind
    // 6's under "Relationship".
    AX_TheExtensionHandler.GetStereotypeChoices("Dependency", dependencies);
    AX_TheExtensionHandler.GetStereotypeChoices("Relationship", others);
    EXPECT_NE(dependencies.Index("st2"), wxNOT_FOUND);
    EXPECT_NE(others.Index("st6"), wxNOT_FOUND);

    // Saved again, the file is the same.
    const std::string again = dir.File("again.cdiag");
    ASSERT_TRUE(loaded.SaveFile(again));
    // Byte for byte, so key order and number format must be stable.
    EXPECT_EQ(ReadFileBytes(again), ReadFileBytes(path));
}

TEST(LineFile, DamagedLinesLoadWithoutLosingAnything)
{
    TempDir dir;
    const std::string path = dir.File("damaged.cdiag");
    // Lines with no points, one point, a missing end shape and no "navigable"
    // key, between two good shapes and one good line.
    ASSERT_TRUE(WriteFileBytes(
        path, "diagram(version = 1).\r\n"
              "shape(type = \"wxRectangleShape\", id = 1, x = 50.0, y = 50.0, width = 40.0, height = 30.0).\r\n"
              "shape(type = \"wxRectangleShape\", id = 2, x = 250.0, y = 50.0, width = 40.0, height = 30.0).\r\n"
              "line(type = \"AX_RelationshipShape\", id = 3, from = 1, to = 2, relatype = 6, multito = \"1\").\r\n"
              "line(type = \"AX_RelationshipShape\", id = 4, from = 1, to = 2, controls = [[10.0, 10.0]]).\r\n"
              "line(type = \"AX_TransitionShape\", id = 5, from = 1, to = 99, relatype = 11,\r\n"
              "  controls = [[0.0, 0.0], [9.0, 9.0]], event = \"tick\").\r\n"
              "line(type = \"AX_RelationshipShape\", id = 6, from = 1, to = 2, relatype = 2, name = \"good\",\r\n"
              "  controls = [[70.0, 50.0], [230.0, 50.0]], arrows = [[21, 1, 0.0, 16.0, \"Dependency\", 40, 0.0, "
              "5.0]]).\r\n"));
    OwningDiagram diagram;
    ASSERT_TRUE(diagram.LoadFile(path));
    // Two rectangles plus all four lines, damaged ones included.
    ASSERT_EQ(diagram.GetCount(), 6);
    ScratchDC scratch;
    // Each line must survive text layout, a link move, drawing and a hit test on the scratch DC.
    for (long id = 3; id <= 6; id++)
    {
        auto* line = dynamic_cast<AX_BaseRelationshipShape*>(diagram.FindShape(id));
        ASSERT_NE(line, nullptr) << id;
        // Every line has its two ends, placeholders at worst.
        EXPECT_GE(line->GetLineControlPoints().size(), 2u) << id;
        ASSERT_EQ(line->GetNumberOfTextRegions(), LINE_LABEL_COUNT) << id;
        line->UpdateTexts(scratch.dc);
        line->GetEventHandler()->OnMoveLink(scratch.dc, true);
        line->Draw(scratch.dc);
        int attachment = 0;
        double distance = 0;
        line->HitTest(10, 10, &attachment, &distance);
    }
    EXPECT_EQ(dynamic_cast<AX_RelationshipShape*>(diagram.FindShape(3))->GetRelationKind(), 6);
    // relatype 6 is kept, and multito "1" reaches label region 4 once texts are laid out.
    EXPECT_EQ(dynamic_cast<AX_RelationshipShape*>(diagram.FindShape(3))->GetRegion(4)->GetText(), "1");
    auto* loose = dynamic_cast<AX_TransitionShape*>(diagram.FindShape(5));
    // to = 99 names no shape, so the end stays null; with no navigable key the line is navigable.
    EXPECT_EQ(loose->GetTo(), nullptr);
    EXPECT_TRUE(loose->IsNavigable());
    EXPECT_EQ(loose->GetEvent(), "tick");
    auto* good = dynamic_cast<AX_RelationshipShape*>(diagram.FindShape(6));
    EXPECT_EQ(good->GetLineName(), "good");
    EXPECT_EQ(good->GetArrows().size(), 1u);
    // All four lines name shape 1 as from, but its list holds three.
    EXPECT_EQ(diagram.FindShape(1)->GetLines().size(), 3u);
    // And it saves again.
    EXPECT_TRUE(diagram.SaveFile(dir.File("saved.cdiag")));
}
} // namespace
