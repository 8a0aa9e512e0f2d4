// Element data of a shape through the repository: save, load, delete, list, relocate and the byte cuts.
#include "RepositoryTestSupport.h"

#include "model/scan/LexScan.h"
#include "model/settings/ConfigHandler.h"
#include "support/LockingProcess.h"

#include <memory>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

// Stands for an element shape: records how the repository used it.
class FakeElement : public AX_RepositoryElement
{
public:
    // The repository takes the data to store from here.
    const AX_ElementData& GetElementData() const override { return data; }
    void SetElementData(const AX_ElementData& d) override
    {
        // Each load that reaches the shape bumps stereotypeSets, so a test can tell whether data
        // was handed over.
        data = d;
        ++stereotypeSets;
    }
    // The repository reports here whether the element was reached. The field starts true, so a
    // false shows that a call set it.
    void SetInRepository(bool reached) override { inRepository = reached; }

    AX_ElementData data;
    bool inRepository = true;
    int stereotypeSets = 0;
};

// Every field is filled, including a non-ASCII attribute text and a multi-line documentation, so a
// round trip checks each one.
FakeElement MakeFull(const wxString& name)
{
    FakeElement e;
    e.data.kindCode = 4;
    e.data.elementName = name;
    e.data.location = "DesignView/p";
    e.data.stereotype = "entity";
    e.data.cardinality = "0..*";
    e.data.isAbstract = true;
    e.data.isParametrized = true;
    e.data.taggedValues = "author=me";
    e.data.attributesText = wxString::FromUTF8("+ größe : int\n- name : String");
    e.data.operationsText = "+ run() : void";
    e.data.extraData = "";
    e.data.documentation = "Line one\nLine two";
    e.data.parameters = "T";
    return e;
}

class ElementTransferTest : public RepositoryTest
{
protected:
    // Each test gets a repository over the files its fixture made.
    std::unique_ptr<AX_ElementRepository> repo = AX_NewElementRepository(base);
};

TEST_F(ElementTransferTest, SavedElementLoadsBackWholeIntoAnotherShape)
{
    FakeElement saved = MakeFull("Order");
    // Saving a shape without an id stores a new element and writes the id back into the shape's
    // data.
    ASSERT_TRUE(repo->SaveElement(&saved));
    EXPECT_GT(saved.data.elementId, 0);
    EXPECT_TRUE(saved.inRepository);

    FakeElement loaded;
    loaded.data.elementId = saved.data.elementId;
    // Starting with the flag false shows that LoadElement sets it.
    loaded.inRepository = false;
    ASSERT_TRUE(repo->LoadElement(&loaded));
    EXPECT_TRUE(loaded.inRepository);
    const AX_ElementData& a = saved.data;
    const AX_ElementData& b = loaded.data;
    EXPECT_EQ(b.kindCode, 4);
    EXPECT_EQ(b.elementName, "Order");
    EXPECT_EQ(b.location, "DesignView/p");
    EXPECT_EQ(b.stereotype, "entity");
    EXPECT_EQ(b.cardinality, "0..*");
    EXPECT_TRUE(b.isAbstract);
    EXPECT_FALSE(b.isActive);
    EXPECT_TRUE(b.isParametrized);
    EXPECT_EQ(b.taggedValues, a.taggedValues);
    EXPECT_EQ(b.attributesText, a.attributesText);
    EXPECT_EQ(b.operationsText, a.operationsText);
    EXPECT_EQ(b.extraData, "");
    EXPECT_EQ(b.documentation, a.documentation);
    EXPECT_EQ(b.parameters, "T");
    EXPECT_GT(loaded.stereotypeSets, 0);

    // Saving again updates in place under the same id.
    const int32_t id = saved.data.elementId;
    // 2000 characters outgrow the slot of the first save, yet the element keeps its id.
    saved.data.operationsText = wxString('x', 2000);
    ASSERT_TRUE(repo->SaveElement(&saved));
    EXPECT_EQ(saved.data.elementId, id);
    ASSERT_TRUE(repo->LoadElement(&loaded));
    EXPECT_EQ(loaded.data.operationsText.length(), 2000u);
}

TEST_F(ElementTransferTest, EmptyNameIsShownAsNoNameButStoredEmpty)
{
    FakeElement e;
    e.data.kindCode = 1;
    ASSERT_TRUE(repo->SaveElement(&e));
    // The shape shows "NoName" after the save, while the record keeps the empty name.
    EXPECT_EQ(e.data.elementName, "NoName");
    const AX_MetaElement record = Load(e.data.elementId);
    EXPECT_EQ(record.name, "");
    // A reload (the refresh after an edit) shows what the save showed, so
    // the diagram file keeps "NoName" too.
    FakeElement reloaded;
    reloaded.data.elementId = e.data.elementId;
    ASSERT_TRUE(repo->LoadElement(&reloaded));
    EXPECT_EQ(reloaded.data.elementName, "NoName");
    FakeElement read;
    read.data.elementId = e.data.elementId;
    // A load inside a ReadRun shows the same name.
    ASSERT_TRUE(AX_ElementRepository::ReadRun(*repo).LoadElement(&read));
    EXPECT_EQ(read.data.elementName, "NoName");
}

TEST_F(ElementTransferTest, FixedTextsAreCutAtCharacterBoundaries)
{
    // 59 ASCII bytes and a two-byte character: 61 bytes, cut to 59 (not 60,
    // which would split the character).
    FakeElement e;
    e.data.elementName = wxString('a', 59) + wxString::FromUTF8("é");
    // Five two-byte characters and a "1" make 11 bytes, cut to the 10 the field holds.
    e.data.cardinality = wxString::FromUTF8("ééééé1"); // 11 bytes -> 10
    // Locations keep 180 bytes.
    e.data.location = wxString('d', 200);
    // The three-byte "€" and 59 's' make 62 bytes. Cut to 60, they keep 57 's'.
    e.data.stereotype = wxString::FromUTF8("€") + wxString('s', 59); // 62 bytes -> 60
    ASSERT_TRUE(repo->SaveElement(&e));
    EXPECT_EQ(e.data.elementName, wxString('a', 59));
    EXPECT_EQ(e.data.cardinality, wxString::FromUTF8("ééééé"));
    EXPECT_EQ(e.data.location, wxString('d', 180));
    EXPECT_EQ(e.data.stereotype, wxString::FromUTF8("€") + wxString('s', 57));
    // The user is told of every cut, once per save.
    ASSERT_EQ(prompt.messages.size(), 1u);
    for (const char* field : {"name", "stereotype", "location", "multiplicity"})
        EXPECT_TRUE(prompt.messages[0].Contains(wxString("The ") + field + " keeps its first")) << field;

    // A 70-character name keeps its first 60 characters.
    FakeElement longName;
    longName.data.elementName = wxString('n', 70);
    ASSERT_TRUE(repo->SaveElement(&longName));
    EXPECT_EQ(longName.data.elementName, wxString('n', 60));
    ASSERT_EQ(prompt.messages.size(), 2u);
    // The message names the field, the number of bytes kept and the stored text.
    EXPECT_EQ(prompt.messages[1], "The repository stored a text cut short.\nThe name keeps its first 60 bytes: \"" +
                                      wxString('n', 60) + "\".");

    // Texts that fit are stored without a word.
    FakeElement fits = MakeFull(wxString::FromUTF8("Größe"));
    // Non-ASCII texts within their limits raise no message.
    ASSERT_TRUE(repo->SaveElement(&fits));
    EXPECT_EQ(prompt.messages.size(), 2u);
}

TEST_F(ElementTransferTest, RecordWithoutPayloadGivesNullTexts)
{
    AX_MetaElement record;
    record.elementId = 7;
    record.name = "x";
    FakeElement e;
    // A record without a payload puts the text "NULL" into each of the six texts, not empty
    // strings.
    repo->CopyToShape(record, e);
    EXPECT_EQ(e.data.elementId, 7);
    for (const wxString* text : {&e.data.taggedValues, &e.data.attributesText, &e.data.operationsText,
                                 &e.data.extraData, &e.data.documentation, &e.data.parameters})
        EXPECT_EQ(*text, "NULL");
}

TEST_F(ElementTransferTest, DeleteAndFailuresSetTheReachFlag)
{
    // Deleting nothing counts as done, while saving or loading nothing fails.
    EXPECT_TRUE(repo->DeleteElement(nullptr));
    EXPECT_FALSE(repo->SaveElement(nullptr));
    EXPECT_FALSE(repo->LoadElement(nullptr));

    FakeElement e = MakeFull("Gone");
    ASSERT_TRUE(repo->SaveElement(&e));
    const int32_t id = e.data.elementId;
    ASSERT_TRUE(repo->DeleteElement(&e));
    // A delete leaves the shape's id and reach flag as they were.
    EXPECT_TRUE(e.inRepository);
    EXPECT_EQ(e.data.elementId, id);

    // The id is gone from the index, so a second delete fails and clears the flag.
    EXPECT_FALSE(repo->DeleteElement(&e));
    EXPECT_FALSE(e.inRepository);

    // A failed load leaves the data as it was.
    e.data.elementName = "Kept";
    EXPECT_FALSE(repo->LoadElement(&e));
    EXPECT_EQ(e.data.elementName, "Kept");
    EXPECT_FALSE(e.inRepository);
}

TEST_F(ElementTransferTest, DamagedRecordIsRefusedAndNothingIsWritten)
{
    FakeElement e = MakeFull("Order");
    ASSERT_TRUE(repo->SaveElement(&e));
    // Break the stored lengths so that they no longer add up to the total.
    std::string data = Data();
    ASSERT_GT(data.size(), 610u + AX_RepositoryLayout::kRecordSize);
    const size_t slot = 610;
    // Setting the low byte of the first little-endian length to 120 makes the lengths no longer
    // add up to the total.
    data[slot + AX_RepositoryLayout::kLengthsOffset] = static_cast<char>(120);
    WriteFileBytes(rep, data);
    const std::string indexBefore = Index(), dataBefore = Data();

    FakeElement loaded;
    loaded.data.elementId = e.data.elementId;
    loaded.data.elementName = "Before";
    EXPECT_FALSE(repo->LoadElement(&loaded));
    EXPECT_EQ(loaded.data.elementName, "Before");
    EXPECT_FALSE(loaded.inRepository);
    // The refused load writes to neither file.
    EXPECT_EQ(Index(), indexBefore);
    EXPECT_EQ(Data(), dataBefore);
}

TEST_F(ElementTransferTest, ListIsSortedByNameInByteOrderWithinTheLocation)
{
    for (const char* name : {"beta", "Alpha", "alpha", "Zeta"})
    {
        FakeElement e;
        e.data.kindCode = 4;
        e.data.elementName = name;
        e.data.location = "DesignView/p";
        ASSERT_TRUE(repo->SaveElement(&e));
    }
    FakeElement other;
    other.data.kindCode = 4;
    other.data.elementName = "Aardvark";
    other.data.location = "DesignView/q";
    ASSERT_TRUE(repo->SaveElement(&other));

    AX_ElementList list;
    ASSERT_TRUE(repo->GetElementList(4, "DesignView/p", list));
    std::vector<std::string> names;
    for (const auto& item : list)
        names.push_back(item.name);
    // Byte order puts upper case before lower case. "Aardvark" lies in another location and is
    // left out.
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "Zeta", "alpha", "beta"}));
    AX_ElementRepository::DeleteElementList(list);
    EXPECT_TRUE(list.empty());
}

TEST_F(ElementTransferTest, RelocateMovesAPackageAndItsSubpackages)
{
    const wxString previous = AX_TheConfigHandler.projDir;
    // RelocateElements takes full folder paths. With projDir at "/proj" they become the locations
    // "DesignView/p" and "ImplView/n", and projDir is put back right after.
    AX_TheConfigHandler.projDir = "/proj";
    FakeElement inside = MakeFull("A"), below = MakeFull("B"), outside = MakeFull("C");
    inside.data.location = "DesignView/p";
    below.data.location = "DesignView/p/sub";
    outside.data.location = "DesignView/pq";
    for (FakeElement* e : {&inside, &below, &outside})
        ASSERT_TRUE(repo->SaveElement(e));

    EXPECT_TRUE(repo->RelocateElements("/proj/DesignView/p", "/proj/ImplView/n"));
    AX_TheConfigHandler.projDir = previous;
    for (FakeElement* e : {&inside, &below, &outside})
        ASSERT_TRUE(repo->LoadElement(e));
    EXPECT_EQ(inside.data.location, "ImplView/n");
    EXPECT_EQ(below.data.location, "ImplView/n/sub");
    // "DesignView/pq" does not begin with "DesignView/p/", so it stays.
    EXPECT_EQ(outside.data.location, "DesignView/pq");
}

// A run of loads is one read: found elements load whole, a missing one fails
// alone, and writers (of this process too) are kept out until the run ends.
TEST_F(ElementTransferTest, ReadRunLoadsUnderOneReadLock)
{
    FakeElement a = MakeFull("A"), gone = MakeFull("Gone"), c = MakeFull("C");
    for (FakeElement* e : {&a, &gone, &c})
        ASSERT_TRUE(repo->SaveElement(e));
    ASSERT_TRUE(repo->DeleteElement(&gone));
    {
        AX_ElementRepository::ReadRun run(*repo);
        // A null shape fails without ending the run.
        EXPECT_FALSE(run.LoadElement(nullptr));
        for (FakeElement* e : {&a, &gone, &c})
        {
            e->data.elementName = "Before";
            e->inRepository = true;
        }
        ASSERT_TRUE(run.LoadElement(&a));
        EXPECT_EQ(a.data.elementName, "A");
        EXPECT_EQ(a.data.attributesText, MakeFull("A").data.attributesText);
        // The deleted element fails alone: it keeps its name, its flag is cleared, and the next
        // load still succeeds.
        EXPECT_FALSE(run.LoadElement(&gone));
        EXPECT_EQ(gone.data.elementName, "Before");
        EXPECT_FALSE(gone.inRepository);
        ASSERT_TRUE(run.LoadElement(&c));
        EXPECT_EQ(c.data.elementName, "C");
        EXPECT_TRUE(c.inRepository);

        FakeElement writer = MakeFull("W");
        // The run's read lock also blocks writes from this same process: the save fails after one
        // question.
        EXPECT_FALSE(repo->SaveElement(&writer));
        EXPECT_EQ(prompt.questions.size(), 1u);
    }
    FakeElement writer = MakeFull("W");
    // Once the run has ended, the same save succeeds.
    EXPECT_TRUE(repo->SaveElement(&writer));
}

// The files are opened once per run: a locked index is asked about once,
// and a run after another process's change reads the change.
TEST_F(ElementTransferTest, ReadRunAsksOnceAndSeesChangesMadeBeforeIt)
{
    FakeElement a = MakeFull("A");
    ASSERT_TRUE(repo->SaveElement(&a));
    {
        LockingProcess writer(inx, LOCK_EX);
        AX_ElementRepository::ReadRun run(*repo);
        // Two loads under another process's exclusive lock bring one question, because the run
        // opens the files once.
        EXPECT_FALSE(run.LoadElement(&a));
        EXPECT_FALSE(run.LoadElement(&a));
        EXPECT_EQ(prompt.questions.size(), 1u);
    }
    {
        AX_ElementRepository::ReadRun run(*repo);
        ASSERT_TRUE(run.LoadElement(&a));
    }
    // Another process renames the element and makes its texts longer, so
    // that it moves to a new slot.
    const pid_t child = ::fork();
    // The child saves under the element's id with 600 characters of documentation, more than the
    // element's slot holds, and reports success as exit status 0. _exit skips the exit handlers of
    // the test process.
    if (child == 0)
    {
        FakeElement renamed = MakeFull("Renamed");
        renamed.data.elementId = a.data.elementId;
        renamed.data.documentation = wxString('d', 600);
        ::_exit(AX_NewElementRepository(base)->SaveElement(&renamed) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // A run begun after the child's change reads the moved record.
    AX_ElementRepository::ReadRun run(*repo);
    ASSERT_TRUE(run.LoadElement(&a));
    EXPECT_EQ(a.data.elementName, "Renamed");
    EXPECT_EQ(a.data.documentation, wxString('d', 600));
}

TEST(ElementBytes, InvalidUtf8IsReadAsLatin1)
{
    // A lone 0xE9 is no valid UTF-8, so the bytes are read as Latin-1. The two-byte form decodes
    // as UTF-8 to the same text.
    EXPECT_EQ(AX_TextFromBytes(std::string("caf\xe9")), wxString::FromUTF8("café"));
    EXPECT_EQ(AX_TextFromBytes(std::string("caf\xc3\xa9")), wxString::FromUTF8("café"));
    EXPECT_EQ(AX_TextFromBytes(""), "");
    // ASCII takes a shorter way, which must keep every byte as the decoder does.
    for (const std::string& bytes : {std::string("- id : int\r\n+ load()"), std::string("a\0b", 3)})
        EXPECT_EQ(AX_TextFromBytes(bytes), wxString::FromUTF8(bytes.data(), bytes.size()));
    // Four-byte sequences beyond U+10FFFF are no UTF-8: as Latin-1 they can
    // be written back (the toolkit asserted when such a text was drawn).
    for (const std::string& bytes : {std::string("x \xF4\x90\x80\x80"), std::string("\xF7\xBF\xBF\xBF")})
    {
        const wxString text = AX_TextFromBytes(bytes);
        EXPECT_EQ(text, wxString(bytes.data(), wxConvISO8859_1, bytes.size()));
        // AX_ScanBytesToText yields the same text, and the result's UTF-8 form equals that of the
        // Latin-1 reading.
        EXPECT_EQ(AX_ScanBytesToText(bytes), text);
        EXPECT_EQ(text.utf8_string(), wxString(bytes.data(), wxConvISO8859_1, bytes.size()).utf8_string());
    }
}

} // namespace
