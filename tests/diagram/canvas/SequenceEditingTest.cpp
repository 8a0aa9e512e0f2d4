// Sequence diagrams edited on the canvas: objects, messages, activation bars through add, cut, undo and moves.
#include "canvas/EditingFixture.h"

#include "diagram/document/SequenceDiagram.h"
#include "shapes/handler/ShapeEditSink.h"
#include "shapes/sequence/LifeLineShape.h"
#include "shapes/sequence/MessageShape.h"
#include "shapes/sequence/ObjectShape.h"

#include "model/kinds/ElementKinds.h"
#include "model/repository/ElementRepository.h"
#include "shapelib/line/LineControlPoint.h"
#include "shapes/nodes/ClassShape.h"

#include <wx/cmdproc.h>
#include <wx/dcclient.h>
#include <wx/menu.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{
// The palette of a sequence diagram, its message tools drawing their kinds.
class SequencePalette : public FakePalette
{
public:
    SequencePalette() : FakePalette(AX_DiagramKindSequence) {}
    int32_t GetLineKind() override
    {
        static const std::map<int32_t, int32_t> kinds{{205, 8}, {206, 10}, {207, 9}};
        auto it = kinds.find(tool);
        return it == kinds.end() ? 0 : it->second;
    }
};

// The bars of an object as "offx,posy,len" in list order, joined by spaces.
std::string Bars(const AX_ObjectShape& object)
{
    std::ostringstream out;
    for (const auto& bar : object.GetFocuses())
        out << (out.tellp() > 0 ? " " : "") << bar->offx << "," << bar->posy << "," << bar->len;
    return out.str();
}

// A message's ends as "fromY/fromX>toY/toX".
std::string Ends(const AX_MessageShape& message)
{
    std::ostringstream out;
    out << message.GetLineYPosFrom() << "/" << message.GetFromOffX() << ">" << message.GetLineYPosTo() << "/"
        << message.GetToOffX();
    return out.str();
}

class SequenceEditingTest : public EditingTest
{
protected:
    SequenceEditingTest() { sequence = true; }

    void SetUp() override
    {
        EditingTest::SetUp();
        AX_InstallMessageMaker();
        SequenceDiagram()->SetUseFocs(true);
    }

    AX_SequenceDiagram* SequenceDiagram() { return dynamic_cast<AX_SequenceDiagram*>(document->GetAXDiagram()); }

    AX_ObjectShape* PlaceObject(const wxString& name, double x)
    {
        auto* object = new AX_ObjectShape;
        object->SetElementName(name);
        object->SetX(x);
        objects[name.ToStdString()] = Place(object);
        return object;
    }

    // Objects A, B and C at x 100, 250 and 400, clear of one another.
    void PlaceRow()
    {
        PlaceObject("A", 100);
        PlaceObject("B", 250);
        PlaceObject("C", 400);
    }

    // An empty diagram without history, then PlaceRow.
    void StartAgainWithRow()
    {
        objects.clear();
        messages.clear();
        document->GetCommandProcessor()->ClearCommands();
        document->GetAXDiagram()->DeleteAllShapes();
        PlaceRow();
    }

    // Draws a message of kind as the line tool does, from `from` to `to` at
    // canvas height y; the new message, or null.
    AX_MessageShape* AddMessage(int kind, const std::string& from, const std::string& to, double y)
    {
        AX_ObjectShape* sender = objects[from];
        AX_ObjectShape* receiver = objects[to];
        const wxRealPoint placeholder(-999.0, -999.0);
        std::vector<wxRealPoint> points{placeholder};
        if (kind == AX_RelationMessageToSelf)
            points.insert(points.end(), {{sender->GetX(), y}, {sender->GetX(), y + 20.0}});
        points.push_back(placeholder);
        AX_NewMessage made{kind, sender, receiver, 0, 0, points, y};
        std::unique_ptr<wxLineShape> line = AX_GetMessageMaker()(*canvas, made);
        auto* message = dynamic_cast<AX_MessageShape*>(line.get());
        if (!message)
            return nullptr;
        AX_LineCommand command{"Line", {}, {}};
        command.steps.push_back({AX_StepAddLineSelect, std::move(line), nullptr});
        EXPECT_TRUE(AX_GetLineEditSink().Submit(*canvas, std::move(command)));
        messages.push_back(message);
        return message;
    }

    void Undo() { ASSERT_TRUE(document->GetCommandProcessor()->Undo()); }
    void Redo() { ASSERT_TRUE(document->GetCommandProcessor()->Redo()); }
    void Cut(wxShape* shape) { view->DoCut(oglShapeList{shape}); }

    // Every object's bars, by name.
    std::map<std::string, std::string> AllBars()
    {
        std::map<std::string, std::string> bars;
        for (auto& [name, object] : objects)
            bars[name] = Bars(*object);
        return bars;
    }

    // Every object's bars as "name:bars", joined by "|".
    std::string JoinedBars()
    {
        std::string joined;
        for (const auto& [name, bars] : AllBars())
            joined += (joined.empty() ? "" : "|") + name + ":" + bars;
        return joined;
    }

    // The bars of every object in the file the diagram writes now, read back.
    std::map<std::string, std::string> BarsAfterRoundTrip()
    {
        // The diagram keeps its lock on the file it saved: the copy is read.
        const std::string bytes = SavedBytes(*document, fixture.dir.File("Saved.tss"));
        const std::string path = fixture.dir.File("RoundTrip.tss");
        std::ofstream(path, std::ios::binary) << bytes;
        AX_DiagramDocument* reopened = fixture.OpenDocument(path);
        std::map<std::string, std::string> bars;
        if (!reopened)
            return bars;
        for (AX_ObjectShape* object : ShapesOf<AX_ObjectShape>(*reopened))
            bars[object->GetElementName().ToStdString()] = Bars(*object);
        fixture.Close(reopened);
        return bars;
    }

    // Every bar of every object counts the message ends on it as a walk
    // over the object's lines finds them.
    void ExpectBarsCountTheirEnds()
    {
        for (const auto& [name, object] : objects)
        {
            for (const auto& bar : object->GetFocuses())
            {
                int ends = 0;
                for (wxLineShape* line : object->GetLines())
                {
                    auto* message = dynamic_cast<AX_MessageShape*>(line);
                    for (bool isTo : {false, true})
                        ends += message && message->GetCanvas() &&
                                (isTo ? message->GetTo() : message->GetFrom()) == object &&
                                bar->Covers(message->GetEndY(isTo)) &&
                                message->GetEndOffX(isTo) == static_cast<int32_t>(bar->offx);
                }
                EXPECT_EQ(object->CountFocusMessages(bar.get(), nullptr), ends)
                    << name << " bar " << bar->offx << "," << bar->posy << "," << bar->len;
            }
        }
    }

    std::map<std::string, AX_ObjectShape*> objects;
    std::vector<AX_MessageShape*> messages;
};
} // namespace

TEST_F(SequenceEditingTest, ObjectsSitOnOneRowWithEvenLifelinesAndKeepApart)
{
    AX_ObjectShape* a = PlaceObject("a", 100);
    AX_ObjectShape* b = PlaceObject("b", 120);
    AX_ObjectShape* c = PlaceObject("c", 240);
    for (AX_ObjectShape* object : {a, b, c})
    {
        EXPECT_EQ(object->GetY(), 50.0);
        ASSERT_TRUE(object->GetLifeLine());
        EXPECT_TRUE(document->GetAXDiagram()->IsListed(object->GetLifeLine()));
        EXPECT_EQ(object->GetLifeLineLength(), 120);
    }
    // b was pushed clear of a when it arrived: 100 + w/2 + 6 + w/2.
    EXPECT_EQ(b->GetX(), a->GetX() + a->GetWidth() / 2 + 6 + b->GetWidth() / 2);
    EXPECT_EQ(c->GetX(), 240.0);
    const AX_LifeLineShape& line = *a->GetLifeLine();
    EXPECT_EQ(line.GetX(), a->GetX());
    EXPECT_EQ(line.GetY() - line.GetLength() / 2.0, a->GetY() + a->GetHeight() / 2.0);
    // Dropped lower, an object goes back to the row.
    Drag({{240, 50}, {250, 90}, {260, 130}});
    EXPECT_EQ(LastCommandName(), "Move");
    EXPECT_EQ(c->GetY(), 50.0);
    EXPECT_EQ(c->GetX(), 260.0);
    // Cut and undo take the lifeline along.
    Cut(c);
    EXPECT_FALSE(document->GetAXDiagram()->IsListed(c->GetLifeLine()));
    Undo();
    EXPECT_TRUE(document->GetAXDiagram()->IsListed(c->GetLifeLine()));
}

TEST_F(SequenceEditingTest, ScenariosKeepTheBarsInStep)
{
    struct Step
    {
        char op; // a add, c cut a message, u undo, r redo
        int kind;
        const char* from;
        const char* to;
        double y; // canvas height of an added message; index of a cut one
    };
    struct Scenario
    {
        const char* what;
        std::vector<Step> steps;
        std::map<std::string, std::string> bars;
    };
    const std::vector<Scenario> scenarios = {
        {"one call", {{'a', 8, "A", "B", 150}}, {{"A", "0,100,28"}, {"B", "0,100,16"}, {"C", ""}}},
        {"nested call",
         {{'a', 8, "A", "B", 150}, {'a', 8, "B", "C", 160}},
         {{"A", "0,100,50"}, {"B", "0,100,38"}, {"C", "0,110,16"}}},
        {"cut the outer call",
         {{'a', 8, "A", "B", 150}, {'a', 8, "B", "C", 160}, {'c', 0, "", "", 0}},
         {{"A", ""}, {"B", ""}, {"C", ""}}},
        // Only the callers' bars are fitted again: B keeps its length.
        {"cut the inner call",
         {{'a', 8, "A", "B", 150}, {'a', 8, "B", "C", 160}, {'c', 0, "", "", 1}},
         {{"A", "0,100,50"}, {"B", "0,100,38"}, {"C", ""}}},
        {"cut and undo",
         {{'a', 8, "A", "B", 150}, {'a', 8, "B", "C", 160}, {'c', 0, "", "", 0}, {'u', 0, "", "", 0}},
         {{"A", "0,100,50"}, {"B", "0,100,38"}, {"C", "0,110,16"}}},
        {"cut, undo and redo",
         {{'a', 8, "A", "B", 150},
          {'a', 8, "B", "C", 160},
          {'c', 0, "", "", 0},
          {'u', 0, "", "", 0},
          {'r', 0, "", "", 0}},
         {{"A", ""}, {"B", ""}, {"C", ""}}},
        {"message to self in a call",
         {{'a', 8, "A", "B", 150}, {'a', 9, "B", "B", 155}},
         {{"A", "0,100,53"}, {"B", "0,100,41 4,113,16"}, {"C", ""}}},
        // A return opens a bar like any message (one level in, on the caller's bar).
        {"call and return",
         {{'a', 8, "A", "B", 150}, {'a', 10, "B", "A", 170}},
         {{"A", "0,100,28 4,120,16"}, {"B", "0,100,16 0,120,28"}, {"C", ""}}},
        {"two calls in a row",
         {{'a', 8, "A", "B", 150}, {'a', 8, "A", "C", 200}},
         {{"A", "0,100,28 0,150,28"}, {"B", "0,100,16"}, {"C", "0,150,16"}}},
        {"call inside a call from the same sender",
         {{'a', 8, "A", "B", 150}, {'a', 8, "B", "C", 160}, {'a', 8, "C", "A", 170}},
         {{"A", "0,100,72 4,120,16"}, {"B", "0,100,60"}, {"C", "0,110,38"}}},
        // The later outer call pushes B's bar one level in but is not fitted around it.
        {"added in reverse order",
         {{'a', 8, "B", "C", 160}, {'a', 8, "A", "B", 150}},
         {{"A", "0,100,28"}, {"B", "4,110,28 0,100,16"}, {"C", "0,110,16"}}},
    };
    for (const Scenario& scenario : scenarios)
    {
        SCOPED_TRACE(scenario.what);
        StartAgainWithRow();
        for (const Step& step : scenario.steps)
        {
            if (step.op == 'a')
                AddMessage(step.kind, step.from, step.to, step.y);
            else if (step.op == 'c')
                Cut(messages.at(static_cast<size_t>(step.y)));
            else if (step.op == 'u')
                Undo();
            else
                Redo();
        }
        EXPECT_EQ(AllBars(), scenario.bars);
        EXPECT_EQ(BarsAfterRoundTrip(), AllBars());
    }
}

// A sender's bar is fitted to the receiver's bar its message opens (12
// below, at least 16 long); a bar from which no message starts goes after
// the diagnostic box and the bars nested in it move one level out. Without
// bars the lowest point is the lowest message end + 10; off any sequence
// diagram the bar setting cannot be read.
TEST_F(SequenceEditingTest, BarsAreFittedToWhatTheyHold)
{
    AX_ObjectShape* a = PlaceObject("A", 100);
    AX_ObjectShape* b = PlaceObject("B", 250);
    AddMessage(8, "A", "B", 90); // at 40 from the objects' centres
    struct Case
    {
        double receiverLength;
        double fitted;
    };
    for (const Case c : {Case{110, 122}, Case{2, 16}})
    {
        SCOPED_TRACE(c.receiverLength);
        b->SetFocuses({{0, 40, c.receiverLength}});
        a->SetFocuses({{0, 40, 30}});
        EXPECT_TRUE(a->TuneFocus(a->GetFocuses().front().get()));
        EXPECT_EQ(Bars(*a), "0,40," + std::to_string(static_cast<int>(c.fitted)));
        EXPECT_FALSE(a->TuneFocus(a->GetFocuses().front().get()));
    }
    a->SetFocuses({{0, 40, 16}, {0, 200, 30}, {4, 205, 16}});
    EXPECT_FALSE(a->TuneFocus(a->GetFocuses()[1].get()));
    EXPECT_EQ(fixture.prompt.shown, std::vector<wxString>{"NO LINES IN FOC; DELETED"});
    EXPECT_EQ(Bars(*a), "0,40,16 0,205,16");

    SequenceDiagram()->SetUseFocs(false);
    EXPECT_EQ(a->GetLowestPoint(), 50.0);
    EXPECT_EQ(b->GetLowestPoint(), 50.0);
    SequenceDiagram()->SetUseFocs(true);
    EXPECT_EQ(b->GetLowestPoint(), 42.0);
    fixture.prompt.shown.clear();
    AX_ObjectShape alone;
    EXPECT_EQ(alone.GetLowestPoint(), 0.0);
    EXPECT_EQ(fixture.prompt.shown, std::vector<wxString>{"Cannot determine FOC usage."});
}

TEST_F(SequenceEditingTest, PaletteClicksPlaceObjectsAndDragsDrawMessages)
{
    SequencePalette tools;
    auto place = [&](int x) {
        tools.tool = 204;
        Click(x, 50);
        return dynamic_cast<AX_ObjectShape*>(view->GetSelection().empty() ? nullptr : view->GetSelection().front());
    };
    AX_ObjectShape* a = place(100);
    AX_ObjectShape* b = place(260);
    ASSERT_TRUE(a && b && a != b);
    EXPECT_EQ(LastCommandName(), "Object");
    EXPECT_EQ(tools.tool, 200);
    objects = {{"a", a}, {"b", b}};
    // A message from lifeline to lifeline, released at the receiver.
    tools.tool = 205;
    Drag({{100, 150}, {150, 150}, {260, 152}});
    EXPECT_EQ(LastCommandName(), "Line");
    auto messagesNow = ShapesOf<AX_MessageShape>(*document);
    ASSERT_EQ(messagesNow.size(), 1u);
    AX_MessageShape* call = messagesNow[0];
    EXPECT_EQ(call->GetFrom(), a);
    EXPECT_EQ(call->GetTo(), b);
    EXPECT_EQ(Ends(*call), "102/0>102/0");
    EXPECT_EQ(Bars(*a), "0,102,28");
    EXPECT_EQ(Bars(*b), "0,102,16");
    // A message to self on the receiver's bar opens a bar one level in.
    tools.tool = 207;
    Drag({{260, 110}, {270, 112}, {280, 110}});
    messagesNow = ShapesOf<AX_MessageShape>(*document);
    ASSERT_EQ(messagesNow.size(), 2u);
    AX_MessageShape* self = messagesNow[1];
    EXPECT_TRUE(self->IsToSelf());
    EXPECT_EQ(Ends(*self), "60/0>68/4");
    // Released on the empty canvas, a message is given up.
    tools.tool = 206;
    const size_t commands = CommandCount();
    Drag({{260, 170}, {300, 170}, {500, 400}});
    EXPECT_EQ(CommandCount(), commands);
    EXPECT_FALSE(AnyCapture());
    SaveCanvasPicture("sequence_drawn_with_the_palette.png");
}

TEST_F(SequenceEditingTest, CutAndUndoGiveTheSameFileBack)
{
    PlaceRow();
    AddMessage(8, "A", "B", 150);
    AddMessage(8, "B", "C", 160);
    AddMessage(9, "C", "C", 170);
    AddMessage(10, "B", "A", 210);
    AddMessage(8, "A", "C", 250);
    const std::string path = fixture.dir.File("Cut.tss");
    // The first save writes the new messages' labels as laid out, as the next saves do.
    const std::string first = SavedBytes(*document, path);
    const std::string before = SavedBytes(*document, path);
    EXPECT_EQ(first, before);
    const std::map<std::string, std::string> bars = AllBars();
    std::vector<wxShape*> cuts(messages.begin(), messages.end());
    for (auto& [name, object] : objects)
        cuts.push_back(object);
    for (wxShape* shape : cuts)
    {
        SCOPED_TRACE(shape->GetClassInfo()->GetClassName());
        Cut(shape);
        EXPECT_FALSE(document->GetAXDiagram()->IsListed(shape));
        // What is left is saved with bars that hold every remaining message end.
        for (AX_MessageShape* message : ShapesOf<AX_MessageShape>(*document))
        {
            if (auto* receiver = message->Receiver())
            {
                EXPECT_TRUE(receiver->FindFocus(message->GetLineYPosTo(), message->GetToOffX())) << Ends(*message);
            }
        }
        Undo();
        EXPECT_EQ(AllBars(), bars);
        EXPECT_EQ(SavedBytes(*document, path), before);
        Redo();
        Undo();
        EXPECT_EQ(SavedBytes(*document, path), before);
    }
    EXPECT_TRUE(fixture.prompt.shown.empty());
}

TEST_F(SequenceEditingTest, MessagesMoveAndTheirEndsMoveToOtherLifelines)
{
    AX_ObjectShape* a = PlaceObject("A", 100);
    AX_ObjectShape* b = PlaceObject("B", 250);
    AX_ObjectShape* c = PlaceObject("C", 400);
    AX_MessageShape* call = AddMessage(8, "A", "B", 150);
    AddMessage(8, "B", "C", 160);
    view->SelectAll(false);
    const std::string path = fixture.dir.File("Move.tss");
    SavedBytes(*document, path);
    const std::string before = SavedBytes(*document, path);
    // Dragged 40 down, the call takes its nested call along.
    Drag({{175, 150}, {175, 170}, {175, 190}});
    EXPECT_EQ(LastCommandName(), "Move message");
    auto moved = ShapesOf<AX_MessageShape>(*document);
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_FALSE(document->GetAXDiagram()->IsListed(call));
    std::map<std::string, std::string> ends;
    for (AX_MessageShape* message : moved)
        ends[Ends(*message)] = message->GetTo() == b ? "B" : "C";
    EXPECT_EQ(ends, (std::map<std::string, std::string>{{"140/0>140/0", "B"}, {"150/0>150/0", "C"}}));
    EXPECT_EQ(Bars(*a), "0,140,50");
    EXPECT_EQ(Bars(*b), "0,140,38");
    EXPECT_EQ(Bars(*c), "0,150,16");
    Undo();
    EXPECT_EQ(SavedBytes(*document, path), before);
    // The receiving end dropped on a free height of another lifeline.
    view->SelectAll(false);
    Click(175, 150);
    ASSERT_TRUE(call->Selected());
    Drag({{250, 150}, {300, 150}, {400, 150}});
    EXPECT_EQ(LastCommandName(), "Move message end");
    AX_MessageShape* rerouted = ShapesOf<AX_MessageShape>(*document).back();
    EXPECT_EQ(rerouted->GetTo(), c);
    EXPECT_EQ(Ends(*rerouted), "100/0>100/0");
    // B's nested call went out with the call that opened its bar.
    EXPECT_EQ(ShapesOf<AX_MessageShape>(*document).size(), 1u);
    EXPECT_EQ(Bars(*b), "");
    EXPECT_EQ(Bars(*c), "0,100,16");
    // Dropped on a bar (its own receiver's, below the end), it stays.
    fixture.prompt.shown.clear();
    view->SelectAll(false);
    Click(175, 150);
    ASSERT_TRUE(rerouted->Selected());
    const size_t commands = CommandCount();
    Drag({{400, 150}, {400, 155}, {400, 160}});
    EXPECT_EQ(CommandCount(), commands);
    EXPECT_EQ(fixture.prompt.shown, std::vector<wxString>{"Can change end only to empty space on lifeline."});
}

TEST_F(SequenceEditingTest, DamagedFilesLoadAndSaveAsTheyLoaded)
{
    PlaceRow();
    AddMessage(8, "A", "B", 150);
    // Returned inside the call: the callers of the bars form a cycle.
    AddMessage(8, "B", "A", 160);
    AX_MessageShape* lost = AddMessage(8, "B", "C", 170);
    std::string text = SavedBytes(*document, fixture.dir.File("Good.tss"));
    auto replace = [&text](const std::string& from, const std::string& to) {
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    };
    // Bars that hold no message, huge and negative ones, a message to a
    // missing object and one with huge offsets.
    replace("focuses = [[", "focuses = [[2000000000, -2000000000, 2000000000], [-500, -8, -30], [");
    replace("to = " + std::to_string(lost->GetTo()->GetId()), "to = 99999");
    replace("lineyposfm = 110", "lineyposfm = 2000000000");
    const std::string path = fixture.dir.File("Damaged.tss");
    std::ofstream(path, std::ios::binary) << text;
    document->Modify(false);
    ASSERT_TRUE(document->OnOpenDocument(path));
    ASSERT_EQ(ShapesOf<AX_ObjectShape>(*document).size(), 3u);
    const std::string loaded = SavedBytes(*document, fixture.dir.File("Loaded.tss"));
    EXPECT_NE(loaded.find("2000000000"), std::string::npos);
    for (AX_MessageShape* message : ShapesOf<AX_MessageShape>(*document))
    {
        Cut(message);
        Undo();
    }
    SaveCanvasPicture("sequence_damaged_file.png");
    document->Modify(false);
    ASSERT_TRUE(document->OnOpenDocument(fixture.dir.File("Loaded.tss")));
    EXPECT_EQ(SavedBytes(*document, fixture.dir.File("Again.tss")), loaded);
}

// Objects that a file puts on one x: opening sets the later one clear of
// its twin once, and from then on opening and saving keeps the file's bytes.
TEST_F(SequenceEditingTest, ObjectsAtOneXAreSetApartOnceAndThenKeepTheirPlaces)
{
    PlaceRow();
    AddMessage(8, "A", "B", 150);
    AddMessage(8, "B", "C", 160);
    std::string text = SavedBytes(*document, fixture.dir.File("Apart.tss"));
    const std::string placed = "x = 250";
    const size_t at = text.find(placed);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, placed.size(), "x = 100");
    const std::string path = fixture.dir.File("Twins.tss");
    std::ofstream(path, std::ios::binary) << text;
    std::vector<std::string> saves;
    for (int open = 0; open < 3; open++)
    {
        document->Modify(false);
        ASSERT_TRUE(document->OnOpenDocument(path));
        std::map<std::string, double> xs;
        for (AX_ObjectShape* object : ShapesOf<AX_ObjectShape>(*document))
            xs[object->GetElementName().ToStdString()] = object->GetX();
        // B moves just clear of A (100 + 23 + 6 + 23); C, far enough, stays.
        EXPECT_EQ(xs, (std::map<std::string, double>{{"A", 100.0}, {"B", 152.0}, {"C", 400.0}})) << "open " << open;
        ASSERT_TRUE(document->OnSaveDocument(path));
        saves.push_back(ReadFileBytes(path));
    }
    EXPECT_NE(saves[0], text);
    EXPECT_EQ(saves[1], saves[0]);
    EXPECT_EQ(saves[2], saves[0]);
}

TEST_F(SequenceEditingTest, PictureOfNestedCallsASendAReturnAndAMessageToSelf)
{
    const char* names[][2] = {{"shop", "Shop"}, {"", "Order"}, {"db", "Store"}};
    const char* keys[] = {"A", "B", "C"};
    for (int i = 0; i < 3; i++)
    {
        AX_ObjectShape* object = PlaceObject(keys[i], 80 + 200 * i);
        object->SetElementName(names[i][0]);
        object->SetClassName(names[i][1]);
    }
    objects["B"]->SetMultiObject(true);
    AX_MessageShape* call = AddMessage(8, "A", "B", 130);
    call->SetLineName("place()");
    AddMessage(8, "B", "C", 140)->SetLineName("save()");
    AddMessage(9, "C", "C", 150)->SetLineName("check()");
    AddMessage(10, "B", "A", 230)->SetLineName("done");
    AX_MessageShape* send = AddMessage(8, "A", "C", 290);
    send->SetSynchType(2);
    send->SetMessage();
    send->SetLineName("notify()");
    view->SelectAll(false);
    document->GetAXDiagram()->RefreshAllShapes();
    // Each caller's bar reaches 12 below the bar its call opened.
    EXPECT_EQ(Bars(*objects["A"]), "0,80,80 0,180,16 0,240,28");
    EXPECT_EQ(Bars(*objects["B"]), "0,80,68 0,180,28");
    EXPECT_EQ(Bars(*objects["C"]), "0,90,46 4,108,16 0,240,16");
    SaveCanvasPicture("sequence_nested_calls.png");
}

// An operation chosen from a message's popup names the message in one
// undoable step.
TEST_F(SequenceEditingTest, OperationItemNamesTheMessage)
{
    PlaceObject("A", 100);
    PlaceObject("B", 300);
    AX_MessageShape* call = AddMessage(8, "A", "B", 150);
    ASSERT_TRUE(call && call->Selected());
    const wxString before = call->GetLineName();
    wxMenu popup;
    popup.Append(7001, "draw()");
    popup.Append(7002, "resize()");
    wxCommandEvent chosen(wxEVT_MENU, 7002);
    chosen.SetEventObject(&popup);
    view->OnEditShapeProperties(chosen);
    EXPECT_EQ(document->GetCommandProcessor()->GetCurrentCommand()->GetName(), "Edit properties");
    ASSERT_EQ(ShapesOf<AX_MessageShape>(*document).size(), 1u);
    EXPECT_EQ(ShapesOf<AX_MessageShape>(*document)[0]->GetLineName(), "resize()");
    Undo();
    EXPECT_EQ(ShapesOf<AX_MessageShape>(*document)[0]->GetLineName(), before);
    Redo();
    EXPECT_EQ(ShapesOf<AX_MessageShape>(*document)[0]->GetLineName(), "resize()");
}

// A message's popup offers the operations of its receiver's class, as items
// 7001 on; a class the repository cannot give offers nothing and says why.
TEST_F(SequenceEditingTest, PopupOffersTheReceiverClassOperations)
{
    const std::string base = fixture.dir.File("model");
    ASSERT_TRUE(AX_ElementRepository::CreateFiles(base));
    UseRepository(*document, base);
    AX_ClassShape shop;
    shop.SetElementName("Shop");
    shop.Element().operationsText = "op1()\r\n+place(count: int): bool";
    ASSERT_TRUE(AX_ElementRepository(base).SaveElement(&shop));
    PlaceObject("A", 100);
    AX_ObjectShape* b = PlaceObject("B", 250);
    AX_MessageShape* call = AddMessage(8, "A", "B", 150);
    auto items = [call] {
        wxMenu menu;
        call->AppendOperationItems(menu);
        std::vector<std::pair<int, wxString>> found;
        for (const wxMenuItem* item : menu.GetMenuItems())
            found.emplace_back(item->GetId(), item->GetItemLabelText());
        return found;
    };
    EXPECT_TRUE(items().empty()); // bound to no class
    b->SetClassElementId(shop.GetElementId());
    EXPECT_EQ(items(), (std::vector<std::pair<int, wxString>>{{7001, "op1()"}, {7002, "place()"}}));
    EXPECT_TRUE(fixture.prompt.shown.empty());
    b->SetClassElementId(shop.GetElementId() + 100);
    EXPECT_TRUE(items().empty());
    UseRepository(*document, wxString::FromUTF8(fixture.dir.File("missing")));
    b->SetClassElementId(shop.GetElementId());
    EXPECT_TRUE(items().empty());
    EXPECT_EQ(fixture.prompt.shown, (std::vector<wxString>{"Repository load failed.", "Repository load failed."}));
}

// Cutting an object cuts all its messages in one command; each cut rebuilds
// the bars of its sender and receiver as the cuts before it left them, and
// later cuts collect their call trees from those bars. The bars after each
// cut are pinned as the bookkeeping makes them, odd as some look; undo gives
// the file back and redo the same bars again.
TEST_F(SequenceEditingTest, CuttingObjectsWithNestedAndRecursiveCallsLeavesTheseBars)
{
    struct Scenario
    {
        const char* what;
        // The messages drawn, in order: "kind from to y" each.
        const char* added;
        // The bars after cutting A, B, C, D and all messages, each from the start.
        std::vector<std::string> bars;
    };
    const std::vector<Scenario> scenarios = {
        {"calls back into the caller",
         "8 A B 150  8 B A 160  9 A A 170  8 A C 180  8 C B 190  10 B A 230  8 D A 260  8 A B 270",
         {"A:|B:|C:|D:", "A:0,210,38|B:|C:|D:0,210,50",
          "A:0,100,184 4,110,150 8,128,80 12,180,16 8,210,38|B:0,100,172 4,220,16|C:|D:0,210,50",
          "A:0,100,120 4,110,82 8,128,52 12,180,16|B:0,100,108 4,140,16|C:0,130,38|D:", "A:|B:|C:|D:"}},
        {"returns and calls added out of order",
         "10 A C 253  8 A C 179  10 D A 216  8 B D 196  10 C B 188  8 B C 262  8 B D 185  10 D C 308  10 D A 121",
         {"A:|B:0,182,28 0,248,28 0,135,28|C:0,248,16|D:0,182,16 0,135,16 0,258,18",
          "A:0,203,28 0,129,65 4,166,16 0,71,16|B:|C:0,203,16 0,129,37 0,222,16|D:0,166,28 0,222,18 0,71,28",
          "A:0,202,16 0,71,16|B:0,182,28 0,135,28|C:|D:0,202,28 0,182,16 0,135,16 0,71,28",
          "A:0,203,28 0,129,49|B:0,138,16 0,212,28|C:0,203,16 0,129,37|D:", "A:|B:|C:|D:"}},
        {"calls among four objects added out of order",
         "8 C A 165  8 C D 222  8 D A 306  8 A B 191  8 B A 240  8 B C 181  8 C D 205  8 C A 194  8 C B 124",
         {"A:|B:0,167,74 0,74,16|C:0,151,68 0,244,28 4,167,41 0,74,28|D:0,244,16 0,191,16",
          "A:0,115,16 0,256,16|B:|C:0,115,32 4,172,28 0,155,32|D:0,172,16 0,256,28 0,155,16",
          "A:0,256,16 0,141,28 0,190,16|B:0,141,16 0,190,28|C:|D:0,256,28",
          "A:0,151,52 0,213,28 0,262,16 4,180,16|B:4,213,16 0,262,28 0,167,53 0,74,16|C:0,151,68 4,167,41 0,74,28|D:",
          "A:|B:|C:|D:"}},
    };
    const std::string path = fixture.dir.File("Cut.tss");
    for (const Scenario& scenario : scenarios)
    {
        SCOPED_TRACE(scenario.what);
        StartAgainWithRow();
        PlaceObject("D", 550);
        std::istringstream added(scenario.added);
        int kind = 0;
        std::string from, to;
        double y = 0;
        while (added >> kind >> from >> to >> y)
            AddMessage(kind, from, to, y);
        SavedBytes(*document, path);
        const std::string before = SavedBytes(*document, path);
        std::vector<oglShapeList> cuts{{objects["A"]}, {objects["B"]}, {objects["C"]}, {objects["D"]}, {}};
        for (AX_MessageShape* message : messages)
        {
            if (document->GetAXDiagram()->IsListed(message))
                cuts.back().push_back(message);
        }
        std::vector<std::string> bars;
        for (const oglShapeList& cut : cuts)
        {
            view->DoCut(cut);
            bars.push_back(JoinedBars());
            Undo();
            EXPECT_EQ(SavedBytes(*document, path), before);
            Redo();
            EXPECT_EQ(JoinedBars(), bars.back());
            Undo();
        }
        EXPECT_EQ(bars, scenario.bars);
    }
    fixture.prompt.shown.clear();
}

// The ends a bar holds are looked up, not walked: the lookup follows every
// way ends change (cuts, undo, redo, moved ends, reordered lines).
TEST_F(SequenceEditingTest, BarsCountTheEndsTheLinesHoldThroughEdits)
{
    PlaceRow();
    PlaceObject("D", 550);
    std::istringstream added("8 A B 150  8 B A 160  9 A A 170  8 A C 180  8 C B 190  10 B A 230  8 D A 260  8 A B 270");
    int kind = 0;
    std::string from, to;
    double y = 0;
    while (added >> kind >> from >> to >> y)
        AddMessage(kind, from, to, y);
    ExpectBarsCountTheirEnds();
    for (const char* name : {"A", "B", "C", "D"})
    {
        SCOPED_TRACE(name);
        Cut(objects[name]);
        ExpectBarsCountTheirEnds();
        Undo();
        ExpectBarsCountTheirEnds();
        Redo();
        ExpectBarsCountTheirEnds();
        Undo();
        ExpectBarsCountTheirEnds();
    }
    // Ends moved, and a message to self moved onto a bar's level of its own.
    messages[3]->SetLineYPos(messages[3]->GetLineYPosFrom() + 5, messages[3]->GetLineYPosTo() + 5);
    messages[2]->SetEndOffX(true, messages[2]->GetToOffX() + 4);
    ExpectBarsCountTheirEnds();
    // Reordered lines, then one of them cut.
    oglLineList reversed(objects["A"]->GetLines().rbegin(), objects["A"]->GetLines().rend());
    objects["A"]->SortLines(0, reversed);
    ExpectBarsCountTheirEnds();
    Cut(messages[0]);
    ExpectBarsCountTheirEnds();
    Undo();
    ExpectBarsCountTheirEnds();
    fixture.prompt.shown.clear();
}

// The undo of a cut puts back the bars of every object it changed as they
// were before it, also when they changed since by other means than undo.
TEST_F(SequenceEditingTest, UndoingACutPutsBackTheBarsAlsoAfterOtherChanges)
{
    PlaceRow();
    AddMessage(8, "A", "B", 150);
    AddMessage(8, "B", "C", 160);
    AddMessage(8, "A", "C", 250);
    const std::map<std::string, std::string> bars = AllBars();
    // The outer call takes the inner one along.
    Cut(messages[0]);
    objects["A"]->SetFocuses({{0, 300, 16}});
    objects["B"]->SetFocuses({});
    objects["C"]->SetFocuses({{0, 100, 16}, {0, 200, 16}, {4, 210, 16}});
    Undo();
    EXPECT_EQ(AllBars(), bars);
}

// A message's label confirmed, undone and redone, for each kind of message.
TEST_F(SequenceEditingTest, PropertyEditsOfMessagesUndoToTheBytesBefore)
{
    PlaceRow();
    const auto label = [](wxShape& shape) { dynamic_cast<AX_BaseRelationshipShape&>(shape).SetLineName("pay()"); };
    for (int kind : {AX_RelationMessage, AX_RelationMessageToSelf, AX_RelationReturnMessage})
    {
        SCOPED_TRACE(kind);
        AX_MessageShape* message =
            AddMessage(kind, "A", kind == AX_RelationMessageToSelf ? "A" : "B", 100.0 + 40.0 * kind);
        ASSERT_NE(message, nullptr);
        CheckPropertyEditBytes(*message, label);
    }
}

// Saved as into another folder: the objects go with the diagram into its new
// package, and the saves after that (laid out and painted in between, or
// opened again) all write the bytes of the first.
TEST_F(SequenceEditingTest, SavesAfterASaveAsIntoAnotherFolderAgree)
{
    wxString package;
    SequenceDiagram()->GetPackagePath(package);
    for (const auto& [name, x] : {std::pair{"A", 100.0}, {"B", 250.0}})
    {
        // As placing does: the object belongs to the diagram's package.
        auto* object = new AX_ObjectShape;
        object->SetElementName(name);
        object->SetX(x);
        object->SetLocation(package);
        object->AssignNewIds();
        objects[name] = Place(object);
    }
    AddMessage(AX_RelationMessage, "A", "B", 120);
    ASSERT_TRUE(document->Save());
    std::filesystem::create_directory(fixture.dir.File("moved"));
    const std::string moved = fixture.dir.File("moved/Editing.tss");
    fixture.prompt.fileNames.push_back(wxString::FromUTF8(moved));
    ASSERT_TRUE(document->SaveAs());
    const std::string first = ReadFileBytes(moved);
    for (int save = 1; save <= 2; ++save)
    {
        SequenceDiagram()->RefreshAllShapes();
        PaintWindow(*canvas);
        document->Modify(true);
        ASSERT_TRUE(document->Save());
        EXPECT_EQ(ReadFileBytes(moved), first) << save;
    }
    const std::string copy = fixture.dir.File("moved/Copy.tss");
    std::filesystem::copy_file(moved, copy);
    AX_DiagramDocument* opened = fixture.OpenDocument(copy);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(Clauses(SavedBytes(*opened, fixture.dir.File("moved/Saved.tss"))), Clauses(first));
}

// The index of an object's message ends names the ends in the object's line
// order; a new attachment order and a copy of another shape's list reorder
// the lines without adding or removing one, and the index follows both.
TEST_F(SequenceEditingTest, MessageEndIndexFollowsReorderedLines)
{
    PlaceRow();
    for (const double y : {100.0, 140.0, 180.0, 220.0})
        ASSERT_NE(AddMessage(AX_RelationMessage, "A", "B", y), nullptr);
    AX_ObjectShape& receiver = *objects["B"];
    // The messages ending at receiver, level by level: as the index names
    // them, and as a walk over the line list finds them.
    std::set<int32_t> levels;
    for (AX_MessageShape* message : messages)
        levels.insert(message->GetToOffX());
    const auto named = [&] {
        std::vector<const wxLineShape*> found;
        for (const int32_t level : levels)
            for (const AX_MessageEndIndex::End& end :
                 receiver.GetEndIndex().Between(receiver, level, -1e6, 1e6, nullptr))
                found.push_back(end.message);
        return found;
    };
    const auto walked = [&] {
        std::vector<const wxLineShape*> found;
        for (const int32_t level : levels)
            for (wxLineShape* line : receiver.GetLines())
                if (auto* message = dynamic_cast<AX_MessageShape*>(line); message && message->GetToOffX() == level)
                    found.push_back(message);
        return found;
    };
    ASSERT_EQ(named().size(), messages.size());
    ASSERT_EQ(named(), walked());
    const oglLineList listed = receiver.GetLines();

    receiver.ApplyAttachmentOrdering(oglLineList(listed.rbegin(), listed.rend()));
    EXPECT_EQ(named(), walked()) << "after a new attachment order";

    // A copy hands its list over whole, here in a third order.
    oglLineList rotated(listed.begin() + 1, listed.end());
    rotated.push_back(listed.front());
    AX_ObjectShape saved;
    receiver.Copy(saved);
    saved.GetLines() = rotated;
    saved.Copy(receiver);
    saved.GetLines().clear(); // the lines are the receiver's
    ASSERT_EQ(receiver.GetLines(), rotated);
    EXPECT_EQ(named(), walked()) << "after a copy";
}
