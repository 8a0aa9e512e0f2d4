// The repository files byte for byte, and storing, reading, listing and relocating elements.
#include "model/repository/ElementRepository.h"
#include "model/repository/RepositoryHeads.h"

#include "RepositoryTestSupport.h"
#include "support/LockingProcess.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

// Lets EXPECT_EQ compare vectors of index entries field by field. PrintTo below makes a failing
// comparison show each entry as {id, offset, capacity}.
static bool operator==(const AX_IndexEntry& a, const AX_IndexEntry& b)
{
    return a.elementId == b.elementId && a.offset == b.offset && a.capacity == b.capacity;
}

static void PrintTo(const AX_IndexEntry& e, std::ostream* os)
{
    *os << "{" << e.elementId << ", " << e.offset << ", " << e.capacity << "}";
}

namespace
{

const std::string kFixtures = std::string(TESSARON_TEST_DATA) + "/repository/";

// An index file is a 12-byte header followed by 12-byte entries. Each entry holds three
// little-endian int32 fields: element id, slot offset in the data file, and slot capacity. A
// trailing part shorter than 12 bytes is dropped, so a 44-byte index yields two entries, at 12 and
// 24.
std::vector<AX_IndexEntry> EntriesOf(const std::string& index)
{
    std::vector<AX_IndexEntry> entries;
    for (size_t at = 12; at + 12 <= index.size(); at += 12)
        entries.push_back({AX_LoadInt32LE(&index[at]), AX_LoadInt32LE(&index[at + 4]), AX_LoadInt32LE(&index[at + 8])});
    return entries;
}

// Overwrites four bytes at a byte offset with a little-endian int32 and writes the file back
// whole. The damage tests aim it at header, entry or record fields.
void Patch(const std::string& path, size_t at, int32_t value)
{
    std::string bytes = ReadFileBytes(path);
    AX_StoreInt32LE(&bytes[at], value);
    ASSERT_TRUE(WriteFileBytes(path, bytes));
}

// The elements of the worked sequence, as the fixtures hold them.
AX_MetaElement Alpha(const std::string& attributes)
{
    // Each text is stored with its NUL. Alpha("a") therefore needs 3+2+3+1+4+1 = 14 payload bytes
    // and gets a 40-byte slot, while Alpha with 45 'a' needs 58 bytes and gets a 250-byte slot.
    AX_MetaElement e = MakeElement(4, "Alpha", "DesignView/p", {"tv", attributes, "op", "", "doc", ""});
    e.stereotype = "entity";
    e.cardinality = "1";
    e.isAbstract = true;
    return e;
}

AX_MetaElement Beta()
{
    // The payload is 1+51+1+1+1+1 = 56 bytes, so Beta takes a 250-byte slot.
    AX_MetaElement e = MakeElement(4, "Beta", "DesignView/p/q", {"", std::string(50, 'x'), "", "", "", ""});
    e.isActive = true;
    return e;
}

AX_MetaElement Gamma()
{
    // The name is given as raw UTF-8 bytes, so the reference files hold a multi-byte name.
    AX_MetaElement e = MakeElement(7, "\xCE\x93\xCE\xAC\xCE\xBC\xCE\xBC\xCE\xB1", "DesignView");
    e.isParametrized = true;
    return e;
}

AX_MetaElement Delta()
{
    // The payload is 1+1+1+1+95+1 = 100 bytes: too large for a 40-byte slot, so it needs a
    // 250-byte one.
    return MakeElement(4, "Delta", "DesignView/p", {"", "", "", "", std::string(94, 'd'), ""});
}

} // namespace

TEST_F(RepositoryTest, NewRepositoryHoldsHeaderAndRootRecord)
{
    // Fresh files must match the stored reference files exactly.
    EXPECT_EQ(Index(), ReadFileBytes(kFixtures + "fresh.inx"));
    EXPECT_EQ(Data(), ReadFileBytes(kFixtures + "fresh.rep"));
    struct stat info
    {};
    ASSERT_EQ(::stat(inx.c_str(), &info), 0);
    // umask can only be read by setting it, so it is set to 0 and restored at once. The index must
    // have been created with mode 0666 under that mask.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
}

TEST_F(RepositoryTest, StoringGrowingReusingAndRemovingFollowTheSlotRules)
{
    // grown is Alpha with a 58-byte payload under id 1, so writing it must move element 1 out of
    // its 40-byte slot.
    AX_MetaElement grown = Alpha(std::string(45, 'a'));
    grown.elementId = 1;
    AX_MetaElement beta;
    beta.elementId = 2;
    struct Step
    {
        const char* what;
        std::function<bool()> run;
        int32_t lastId;
        std::vector<AX_IndexEntry> entries;
    };
    // Slots follow each other at offset + 360 + capacity: 610 + 360 + 40 = 1010, and 1010 + 360 +
    // 250 = 1620, where the grown element is appended. A freed entry keeps its offset and capacity
    // with id 0. A new element takes a freed slot before anything is appended, and it always gets
    // a fresh id.
    const std::vector<Step> steps = {
        {"first element, capacity 40", [&] { return Store(Alpha("a")) == 1; }, 1, {{1, 610, 40}}},
        {"second behind it", [&] { return Store(Beta()) == 2; }, 2, {{1, 610, 40}, {2, 1010, 250}}},
        {"first outgrows its slot",
         [&] { return AX_ElementRepository::WriteMetaElement(base, grown); },
         2,
         {{0, 610, 40}, {2, 1010, 250}, {1, 1620, 250}}},
        {"freed slot reused first",
         [&] { return Store(Gamma()) == 3; },
         3,
         {{3, 610, 40}, {2, 1010, 250}, {1, 1620, 250}}},
        {"removal frees the entry only",
         [&] {
             // Removal must leave both file sizes as they were and only zero the entry's id.
             const size_t sizes = Index().size() + Data().size();
             return AX_ElementRepository::RemoveMetaElement(base, beta) && sizes == Index().size() + Data().size();
         },
         3,
         {{3, 610, 40}, {0, 1010, 250}, {1, 1620, 250}}},
        {"fresh id in a reused slot",
         [&] { return Store(Delta()) == 4; },
         4,
         {{3, 610, 40}, {4, 1010, 250}, {1, 1620, 250}}},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        ASSERT_TRUE(step.run());
        // Bytes 4 to 7 of the index header hold the last id handed out. It stays at 2 when element
        // 1 is moved.
        EXPECT_EQ(AX_LoadInt32LE(&Index()[4]), step.lastId);
        EXPECT_EQ(EntriesOf(Index()), step.entries);
    }
    // The header's first field counts the six changes; the fixture, as files
    // of earlier versions, holds 0 there.
    EXPECT_EQ(AX_LoadInt32LE(&Index()[0]), 6);
    // Skipping the first four bytes leaves out the change count, the only field where the
    // reference index differs.
    EXPECT_EQ(Index().substr(4), ReadFileBytes(kFixtures + "worked.inx").substr(4));
    EXPECT_EQ(Data(), ReadFileBytes(kFixtures + "worked.rep"));
    // No lock was met, so the user was never asked a question.
    EXPECT_EQ(prompt.questions.size(), 0u);
}

TEST_F(RepositoryTest, StoredElementsReadBackWhole)
{
    // Starting from the reference files tests reading on its own, without any write made by this
    // process.
    ASSERT_TRUE(WriteFileBytes(inx, ReadFileBytes(kFixtures + "worked.inx")));
    ASSERT_TRUE(WriteFileBytes(rep, ReadFileBytes(kFixtures + "worked.rep")));
    bool ok = false;
    const AX_MetaElement alpha = Load(1, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(alpha.kindCode, 4);
    EXPECT_EQ(alpha.name, "Alpha");
    EXPECT_EQ(alpha.location, "DesignView/p");
    EXPECT_EQ(alpha.stereotype, "entity");
    EXPECT_EQ(alpha.cardinality, "1");
    EXPECT_TRUE(alpha.isAbstract);
    EXPECT_FALSE(alpha.isActive || alpha.isParametrized);
    const std::array<std::string, 6> texts = {"tv", std::string(45, 'a'), "op", "", "doc", ""};
    for (size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(alpha.Text(i), texts[i]) << i;
    // 58 is the sum of the six stored lengths 3+46+3+1+4+1, each text counted with its NUL.
    EXPECT_EQ(alpha.payload->size(), 58u);

    const AX_MetaElement gamma = Load(3, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(gamma.name, Gamma().name);
    EXPECT_TRUE(gamma.isParametrized);
    EXPECT_EQ(Load(4).Text(4), std::string(94, 'd'));
}

TEST_F(RepositoryTest, UnknownIdsCannotBeReadWrittenOrRemoved)
{
    ASSERT_EQ(Store(Delta()), 1);
    const std::string index = Index(), data = Data();
    // 0 was never handed out, 2 lies beyond the last id, and -1 is negative. Writing with id 0
    // stores a new element, so that call is skipped for 0.
    for (int32_t id : {0, 2, -1})
    {
        AX_MetaElement element = Delta();
        element.elementId = id;
        bool ok = true;
        Load(id, &ok);
        EXPECT_FALSE(ok) << id;
        EXPECT_FALSE(AX_ElementRepository::RemoveMetaElement(base, element)) << id;
        if (id != 0)
        {
            EXPECT_FALSE(AX_ElementRepository::WriteMetaElement(base, element)) << id;
        }
    }
    // The failed calls leave both files byte for byte as they were.
    EXPECT_EQ(Index(), index);
    EXPECT_EQ(Data(), data);
}

TEST_F(RepositoryTest, IdsAreNeverReusedEvenWhenEveryElementWasRemoved)
{
    for (int32_t id : {1, 2})
    {
        ASSERT_EQ(Store(Delta()), id);
        AX_MetaElement gone;
        gone.elementId = id;
        ASSERT_TRUE(AX_ElementRepository::RemoveMetaElement(base, gone));
    }
    // The header's last id keeps counting after every element is removed, so the next store gets
    // 3.
    EXPECT_EQ(Store(Delta()), 3);
}

TEST_F(RepositoryTest, WriteWithoutAConsistentPayloadChangesNothing)
{
    AX_MetaElement noPayload = Delta();
    // One element has no payload at all; the other has a payload one byte shorter than MakeElement
    // built it.
    noPayload.payload.reset();
    AX_MetaElement shortPayload = Delta();
    shortPayload.payload->pop_back();
    for (AX_MetaElement* element : {&noPayload, &shortPayload})
        EXPECT_FALSE(AX_ElementRepository::WriteMetaElement(base, *element));
    // Neither attempt reaches the index.
    EXPECT_EQ(Index(), ReadFileBytes(kFixtures + "fresh.inx"));
}

TEST(RepositoryCapacity, SmallPayloadsGet40BytesOthersTheNextMultipleOf250)
{
    // Totals below 40 get 40. From 40 on, the capacity is the smallest multiple of 250 above the
    // total, so 250 gives 500 and 501 gives 750. A negative total gives -1.
    const std::vector<std::pair<int32_t, int32_t>> cases = {{0, 40},    {39, 40},   {40, 250}, {249, 250},
                                                            {250, 500}, {501, 750}, {-1, -1}};
    for (const auto& [total, capacity] : cases)
        EXPECT_EQ(AX_ElementRepository::PayloadCapacity(total), capacity) << total;
}

TEST(RepositoryFields, TextsAreCutAtACharacterBoundary)
{
    const std::string a59(59, 'a');
    const struct
    {
        std::string text;
        size_t width;
        std::string stored;
    } cases[] = {
        {std::string(70, 'n'), 61, std::string(60, 'n')},
        {a59 + "\xC3\xA9", 61, a59},                                       // two-byte character across the limit
        {std::string(58, 'a') + "\xE2\x82\xAC", 61, std::string(58, 'a')}, // three bytes
        {a59 + "\xC3\xA9" + "b", 62, a59 + "\xC3\xA9"},                    // fits exactly
        {std::string(70, '\xE9'), 61, std::string(60, '\xE9')},            // Latin-1 bytes cut where they stand
        {"ab", 1, ""},
    };
    for (const auto& c : cases)
    {
        // The field is filled with 'x' first, so the check on its last byte shows that the write
        // puts a NUL there. A field of width 61 holds at most 60 text bytes, and a cut never ends
        // inside a UTF-8 sequence: 59 'a' plus a two-byte character keeps only the 59.
        std::string field(c.width, 'x');
        AX_WriteField(field.data(), c.width, c.text);
        EXPECT_EQ(AX_ReadField(field.data(), c.width), c.stored) << c.text;
        EXPECT_EQ(field.back(), '\0');
    }
}

TEST_F(RepositoryTest, LongNameIsStoredCutAndFullFieldsReadTerminated)
{
    // 59 + 2 = 61 bytes exceed the 60 a name can hold, and cutting at 60 would split the
    // character, so 59 remain.
    ASSERT_EQ(Store(MakeElement(4, std::string(59, 'n') + "\xC3\xA9", "DesignView")), 1);
    EXPECT_EQ(Load(1).name, std::string(59, 'n'));

    // A name field without any NUL (a damaged or foreign record) still ends at 60 bytes.
    std::string data = Data();
    // The name field starts 8 bytes into the record and is 61 bytes wide, so filling all 61 with
    // 'z' removes its NUL. The read still stops at 60 bytes, and location is read from its own
    // offset.
    data.replace(610 + 8, 61, std::string(61, 'z'));
    ASSERT_TRUE(WriteFileBytes(rep, data));
    bool ok = false;
    const AX_MetaElement element = Load(1, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(element.name, std::string(60, 'z'));
    EXPECT_EQ(element.location, "DesignView");
}

TEST_F(RepositoryTest, DamagedFilesFailToReadCleanly)
{
    ASSERT_EQ(Store(Alpha("a")), 1); // entry {1, 610, 40}; lengths 3 2 3 1 4 1, total 14
    const std::string index = Index(), data = Data();
    // Within a record, the six int32 text lengths run from 328 to 352. The int32 total follows at
    // 352 and the payload starts at 356.
    const size_t record = 610, lengths = record + 328, total = record + 352, payload = record + 356;
    const struct
    {
        const char* what;
        std::function<void()> damage;
    } cases[] = {
        {"index header cut short", [&] { WriteFileBytes(inx, index.substr(0, 8)); }},
        {"index entry cut short", [&] { WriteFileBytes(inx, index.substr(0, 20)); }},
        {"zero length balanced by another",
         [&] {
             // A zero length is impossible because each text holds at least its NUL. Raising the
             // second length to 5 keeps the sum at 14, so only that rule can refuse the record.
             Patch(rep, lengths, 0);
             Patch(rep, lengths + 4, 5);
         }},
        {"negative length balanced by another",
         [&] {
             // -1 + 6 = 5 equals the 3 + 2 it replaces, again leaving the sum at 14.
             Patch(rep, lengths, -1);
             Patch(rep, lengths + 4, 6);
         }},
        {"lengths not adding up to the total", [&] { Patch(rep, total, 15); }},
        {"total beyond the slot's capacity", [&] { Patch(inx, 20, 10); }},
        {"huge total in a huge slot",
         [&] {
             // Entry 0's capacity, at index byte 20, becomes the int32 maximum. The fifth length
             // grows so that 3+2+3+1+0x7ffffff5+1 equals the total 0x7fffffff. Every count agrees,
             // but the payload lies far past the end of the file.
             Patch(inx, 20, 0x7fffffff);
             Patch(rep, lengths + 16, 0x7ffffff5);
             Patch(rep, total, 0x7fffffff);
         }},
        {"text without its NUL", [&] { Patch(rep, payload, 0x78787878); }},
        {"last text without its NUL", [&] { Patch(rep, payload + 10, 0x78787878); }},
        {"payload cut short", [&] { WriteFileBytes(rep, data.substr(0, payload + 10)); }},
        {"record cut short", [&] { WriteFileBytes(rep, data.substr(0, record + 100)); }},
        {"negative slot offset", [&] { Patch(inx, 16, -5); }},
        {"slot offset past the end", [&] { Patch(inx, 16, 5000); }},
        {"data file missing", [&] { ::unlink(rep.c_str()); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case starts from the undamaged files. At payload+0 the four 'x' bytes cover "tv"
        // and its NUL; at payload+10 they cover the end of "doc", its NUL and the last text's NUL.
        ASSERT_TRUE(WriteFileBytes(inx, index) && WriteFileBytes(rep, data));
        c.damage();
        AX_MetaElement element;
        element.elementId = 1;
        element.name = "kept";
        // A refused read leaves the element as it was: its name is kept and no payload is
        // attached.
        EXPECT_FALSE(AX_ElementRepository::ReadMetaElement(base, element));
        EXPECT_EQ(element.name, "kept");
        EXPECT_FALSE(element.payload);
    }
}

// A slot offset that the data file cannot hold is damage: writing there would
// grow the data file to gigabytes. Nothing is written to either file.
TEST_F(RepositoryTest, DamagedSlotOffsetsAreRefusedBeforeAnyWrite)
{
    ASSERT_EQ(Store(Alpha("a")), 1); // entry 0: {1, 610, 40}
    ASSERT_EQ(Store(Delta()), 2);    // entry 1: {2, 1010, 250}
    ASSERT_TRUE(AX_ElementRepository::RemoveMetaElement(base, Load(2)));
    // Removing element 2 leaves entry 1 as a free 250-byte slot.
    const std::string index = Index(), data = Data();
    // These are the offset fields of entries 0 and 1 in the index: 12 + 4 and 24 + 4.
    const size_t firstOffset = 16, secondOffset = 28;
    const struct
    {
        const char* what;
        size_t at;
        int32_t element; // 0: a new element
    } cases[] = {
        {"element in place", firstOffset, 1},
        {"element moved into a free slot", secondOffset, 1},
        {"new element in a free slot", secondOffset, 0},
        {"new element behind the last slot", firstOffset, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteFileBytes(inx, index) && WriteFileBytes(rep, data));
        // 0x7fff0000 puts the slot near 2 GiB, far beyond the end of the data file.
        Patch(inx, c.at, 0x7fff0000);
        // Delta's payload needs the free slot's 250 bytes; Alpha's fits in place.
        AX_MetaElement element = c.element == 1 && c.at == firstOffset ? Alpha("b") : Delta();
        element.elementId = c.element;
        if (c.at == firstOffset && c.element == 0)
            Patch(inx, secondOffset, 0); // no free slot: append
        const std::string before = Index();
        // Each write is refused before it reaches the data file.
        EXPECT_FALSE(AX_ElementRepository::WriteMetaElement(base, element));
        // Entries as they were (the change count may have been bumped).
        EXPECT_EQ(Index().substr(4), before.substr(4));
        EXPECT_EQ(Data(), data);
    }
}

TEST_F(RepositoryTest, ListsSelectByKindAndExactLocationAndSortByName)
{
    // The two "beta" elements share kind and location and get ids 1 and 5. Element 4 is of kind 5.
    for (const auto& [kind, name, location] :
         std::vector<std::tuple<int32_t, std::string, std::string>>{{4, "beta", "DesignView/p"},
                                                                    {4, "Zeta", "DesignView/p"},
                                                                    {4, "alpha", "DesignView/p/sub"},
                                                                    {5, "Actor", "DesignView/p"},
                                                                    {4, "beta", "DesignView/p"}})
        ASSERT_NE(Store(MakeElement(kind, name, location)), 0);

    AX_ElementList scanned;
    // An empty location matches every location. The scan returns the kind-4 elements in slot
    // order, unsorted.
    ASSERT_TRUE(AX_ElementRepository::ReadElementList(base, 4, "", scanned));
    ASSERT_EQ(scanned.size(), 4u);
    EXPECT_EQ(scanned[2].name, "alpha");
    EXPECT_EQ(scanned[2].location, "DesignView/p/sub");
    EXPECT_EQ(scanned[2].elementId, 3);
    // 610, 1010, 1410: the third 400-byte slot.
    EXPECT_EQ(scanned[2].offset, 1410); // the third slot of 40 bytes

    AX_ElementRepository repository(base);
    AX_ElementList sorted;
    // Only the exact location counts, so "DesignView/p/sub" is left out. Names sort by byte value,
    // so "Zeta" precedes "beta", and the two equal names come out in id order.
    ASSERT_TRUE(repository.GetElementList(4, "DesignView/p", sorted));
    std::vector<std::pair<std::string, int32_t>> got;
    for (const auto& item : sorted)
        got.emplace_back(item.name, item.elementId);
    EXPECT_EQ(got, (std::vector<std::pair<std::string, int32_t>>{{"Zeta", 2}, {"beta", 1}, {"beta", 5}}));
    AX_ElementRepository::DeleteElementList(sorted);
    EXPECT_TRUE(sorted.empty());

    // A head that cannot be read ends the scan; what was found stays, sorted.
    ASSERT_TRUE(WriteFileBytes(rep, Data().substr(0, 2210 + 100)));
    EXPECT_FALSE(repository.GetElementList(4, "", sorted));
    ASSERT_EQ(sorted.size(), 3u);
    EXPECT_EQ(sorted[0].name, "Zeta");
}

// A repository larger than one read of heads: every location lists whole
// when this process reads its heads for the first time, and a data file cut
// short lists the elements whose heads lie before the cut, and fails.
TEST_F(RepositoryTest, ListsOfARepositoryLargerThanOneReadAreWhole)
{
    // These payloads fit 40-byte slots, and 360 + 40 gives 400 bytes per slot.
    constexpr int kCount = 4000, kLocations = 7; // slots of 400 bytes: 1.6 MB
    for (int i = 0; i < kCount; i++)
        ASSERT_NE(Store(MakeElement(4, "e" + std::to_string(i), "DesignView/p" + std::to_string(i % kLocations))), 0);
    // Forgetting the heads kept in memory makes the next listing this process's first read of
    // them.
    AX_RepositoryHeads::ForgetAll();
    for (int p = 0; p < kLocations; p++)
    {
        AX_ElementList list;
        ASSERT_TRUE(AX_ElementRepository::ReadElementList(base, 4, "DesignView/p" + std::to_string(p), list));
        // The indices i with i % 7 == p number ceil((4000 - p) / 7). Since 4000 = 7 * 571 + 3,
        // that gives 572 for p up to 2 and 571 from 3 on.
        EXPECT_EQ(list.size(), static_cast<size_t>((kCount - p + kLocations - 1) / kLocations));
        for (const AX_ElementListItem& item : list)
            EXPECT_EQ(std::stoi(item.name.substr(1)) % kLocations, p);
    }

    const size_t cut = 1300000;
    // Counts the entries in use whose whole head lies before the cut; each comparison adds 0 or 1.
    size_t before = 0;
    for (const AX_IndexEntry& entry : EntriesOf(Index()))
        before += entry.elementId != 0 && entry.offset + AX_RepositoryLayout::kHeadSize <= static_cast<int64_t>(cut);
    ASSERT_TRUE(WriteFileBytes(rep, Data().substr(0, cut)));
    AX_ElementList all;
    EXPECT_FALSE(AX_ElementRepository::ReadElementList(base, 4, "", all));
    EXPECT_EQ(all.size(), before);
    // (1300000 - 610) / 400 gives about 3248 slots that start before the cut, so the partial list
    // must keep well over 2000 elements.
    EXPECT_GT(before, 2000u);
}

TEST_F(RepositoryTest, RelocationMovesAPackageWithItsSubPackagesOnly)
{
    // Only the location itself and those below it after a "/" move. "DesignView/ab" shares the
    // letters but not the boundary, "Other/DesignView/a" holds them in the middle, and the parent
    // "DesignView" stays.
    const std::vector<std::string> before = {"DesignView/a", "DesignView/a/x", "DesignView/ab", "Other/DesignView/a",
                                             "DesignView"};
    for (const std::string& location : before)
    {
        AX_MetaElement element = Alpha("a");
        element.location = location;
        ASSERT_NE(Store(element), 0);
    }
    ASSERT_TRUE(AX_ElementRepository::RelocateInFiles(base, "DesignView/a", "DesignView/b"));
    const std::vector<std::string> after = {"DesignView/b", "DesignView/b/x", "DesignView/ab", "Other/DesignView/a",
                                            "DesignView"};
    for (size_t i = 0; i < after.size(); ++i)
    {
        bool ok = false;
        // Ids 1 to 5 follow the order of before.
        const AX_MetaElement element = Load(static_cast<int32_t>(i + 1), &ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(element.location, after[i]);
        EXPECT_EQ(element.stereotype, "entity"); // the rest of the record is untouched
        EXPECT_EQ(element.Text(4), "doc");
    }

    // 175 + "/x" gives 177 bytes, which fit the location field. The next relocation gives 175 + 4
    // + 2 = 181 bytes, and the cut falls before the two-byte character, leaving 179.
    const std::string longer(175, 'L');
    ASSERT_TRUE(AX_ElementRepository::RelocateInFiles(base, "DesignView/b", longer));
    EXPECT_EQ(Load(2).location, longer + "/x"); // 177 bytes fit
    EXPECT_EQ(Load(1).location, longer);
    ASSERT_TRUE(AX_ElementRepository::RelocateInFiles(base, longer, longer + "abcd\xC3\xA9"));
    EXPECT_EQ(Load(1).location, longer + "abcd"); // 181 bytes cut before the character
}

TEST_F(RepositoryTest, NoRepositoryBasePathTouchesNoFile)
{
    // "?" is the repository value of a project that has none, as the project file test writes it.
    // Every call must fail, and the absent "?.inx" shows that no file was made.
    const wxString none = "?";
    AX_MetaElement element = Delta();
    AX_ElementList list;
    EXPECT_FALSE(AX_ElementRepository::CreateFiles(none));
    EXPECT_FALSE(AX_ElementRepository::WriteMetaElement(none, element));
    EXPECT_FALSE(AX_ElementRepository::ReadMetaElement(none, element));
    EXPECT_FALSE(AX_ElementRepository::ReadElementList(none, 4, "", list));
    EXPECT_FALSE(AX_ElementRepository::RelocateInFiles(none, "a", "b"));
    EXPECT_FALSE(AX_ElementRepository(none).Exists());
    EXPECT_EQ(::access("?.inx", F_OK), -1);
    EXPECT_EQ(prompt.questions.size(), 0u);

    // The test's own base has its files, so it exists; base + "x" names none.
    EXPECT_TRUE(AX_NewElementRepository(base)->Exists());
    EXPECT_FALSE(AX_ElementRepository(base + "x").Exists());
}

TEST_F(RepositoryTest, ChangesWaitForTheUserWhileAnotherProcessHoldsTheLock)
{
    ASSERT_EQ(Store(Delta()), 1);
    const std::string index = Index(), data = Data();
    {
        // The index is held under a lock of the given kind by another process while reader is in
        // scope.
        LockingProcess reader(inx, LOCK_SH);
        EXPECT_EQ(Load(1).Text(4), std::string(94, 'd')); // readers share the file
        EXPECT_EQ(prompt.questions.size(), 0u);

        AX_MetaElement element = Delta();
        // Each of the three changes asks the user once and gives up, leaving both files as they
        // were.
        EXPECT_FALSE(AX_ElementRepository::WriteMetaElement(base, element));
        EXPECT_FALSE(AX_ElementRepository::RemoveMetaElement(base, element));
        EXPECT_FALSE(AX_ElementRepository::RelocateInFiles(base, "DesignView", "x"));
        ASSERT_EQ(prompt.questions.size(), 3u);
        EXPECT_TRUE(prompt.questions.back().StartsWith("Repository locked or unaccessible."));
    }
    {
        // Under an exclusive lock even a read fails and asks.
        LockingProcess writer(inx, LOCK_EX);
        bool ok = true;
        Load(1, &ok);
        EXPECT_FALSE(ok);
        EXPECT_EQ(prompt.questions.size(), 4u);
    }
    EXPECT_EQ(Index(), index);
    EXPECT_EQ(Data(), data);
}

// This process keeps what it read of the index between operations; another
// process's changes (in place, or growing the file) must be seen at once,
// also when they keep both files' sizes within one tick of a coarse clock.
TEST_F(RepositoryTest, ChangesOfAnotherProcessBetweenTwoOperationsAreRead)
{
    // The same steps run once without a CoarseClock and once with one alive.
    for (const bool coarse : {false, true})
    {
        SCOPED_TRACE(coarse ? "coarse clock" : "fine clock");
        // Each round starts from new empty files, also over those of the first round.
        ASSERT_TRUE(AX_ElementRepository::CreateFiles(base));
        std::optional<CoarseClock> clock;
        if (coarse)
            clock.emplace();
        ASSERT_EQ(Store(Alpha("a")), 1);
        ASSERT_EQ(Store(Beta()), 2);
        bool ok = false;
        // Loading element 2 first makes this process hold the index as it was before the other
        // process changes it.
        Load(2, &ok);
        ASSERT_TRUE(ok);
        // Removing rewrites one entry in place: the file keeps its size.
        InAnotherProcess([&] { return AX_ElementRepository::RemoveMetaElement(base, Load(2)); });
        Load(2, &ok);
        EXPECT_FALSE(ok);
        // The other process takes the freed slot and the next id.
        InAnotherProcess([&] {
            AX_MetaElement gamma = MakeElement(4, "Gamma", "DesignView/p", {"", "g", "", "", "", ""});
            return AX_ElementRepository::WriteMetaElement(base, gamma) && gamma.elementId == 3;
        });
        // The other process took id 3, so this process must read the new last id and hand out 4.
        EXPECT_EQ(Load(3, &ok).name, "Gamma");
        EXPECT_TRUE(ok);
        EXPECT_EQ(Store(Beta()), 4);
        AX_ElementList list;
        ASSERT_TRUE(AX_ElementRepository::ReadElementList(base, 4, "DesignView/p", list));
        ASSERT_EQ(list.size(), 2u);
        // Element 4, the new Beta, lies in "DesignView/p/q", so the list holds only Alpha and
        // Gamma, in name order.
        EXPECT_EQ(list[1].name, "Gamma");
        // Moved in place: no file changes its size.
        InAnotherProcess([&] { return AX_ElementRepository::RelocateInFiles(base, "DesignView/p", "DesignView/r"); });
        list.clear();
        ASSERT_TRUE(AX_ElementRepository::ReadElementList(base, 4, "DesignView/r", list));
        EXPECT_EQ(list.size(), 2u);
        list.clear();
        ASSERT_TRUE(AX_ElementRepository::ReadElementList(base, 4, "DesignView/p", list));
        EXPECT_EQ(list.size(), 0u);
        // A repository made anew in the same place.
        ASSERT_TRUE(AX_ElementRepository::CreateFiles(base));
        // The new files hold no element 1 until the next store, which again gets id 1.
        Load(1, &ok);
        EXPECT_FALSE(ok);
        EXPECT_EQ(Store(Beta()), 1);
    }
}
