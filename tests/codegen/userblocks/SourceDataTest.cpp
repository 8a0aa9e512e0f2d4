// User-block stores: plain and keyed blocks, marker modes, damaged structures.
#include "codegen/userblocks/CppSourceData.h"
#include "codegen/userblocks/JavaSourceData.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace
{

// One block of each kind: plain blocks, a key line with trailing spaces, a keyed description and
// body numbered 1-5, and a last block with CR LF endings.
const std::string kJavaFile = "//#UBLK-BEG-HEADER\nhead\n//#UBLK-END-HEADER\n\n"
                              "//#UBLK-BEG-CLASSDESC\ndesc\n//#UBLK-END-CLASSDESC\n"
                              "   // <<METHOD>>: Shape::move  \n"
                              "   //#UBLK-BEG-OPERDESC 1-5\n   moves\n   //#UBLK-END-OPERDESC\n"
                              "   public void move(int dx)\n"
                              "   //#UBLK-BEG-METHOD 1-5\n   { go(); }\n   //#UBLK-END-METHOD\n\n"
                              "//#UBLK-BEG-GLOBAL\r\nglobal\r\n//#UBLK-END-GLOBAL\r\n";

struct StoreFixture : testing::Test
{
    TempDir dir;
    // Every call overwrites the same file.java in the fixture's directory.
    std::string Write(const std::string& text)
    {
        const std::string path = dir.File("file.java");
        EXPECT_TRUE(WriteFileBytes(path, text));
        return path;
    }
};

} // namespace

TEST_F(StoreFixture, ReadsPlainAndKeyedBlocksOfFullMarkers)
{
    AX_JavaSourceData store;
    ASSERT_TRUE(store.ReadBlocks(Write(kJavaFile)));
    EXPECT_EQ(store.GetBlock("HEADER"), "head\n");
    EXPECT_EQ(store.GetBlock("CLASSDESC"), "desc\n");
    EXPECT_EQ(store.GetBlock("GLOBAL"), "global\n"); // CR LF read as LF
    EXPECT_EQ(store.GetBlock("CLASSDEF"), AX_UserBlockNotFound);
    // A keyed lookup joins the key line's name and the marker's number, so Shape::move with 1-5
    // gives "Shape::move1-5". The text keeps the end marker's indent, and the trailing spaces on
    // the key line do not count.
    EXPECT_EQ(store.GetOperationBlock("Shape::move1-5"), "   moves\n   ");
    EXPECT_EQ(store.GetMethodBlock("Shape::move1-5"), "   { go(); }\n   ");
    // An unknown key gives an empty string, not AX_UserBlockNotFound.
    EXPECT_EQ(store.GetMethodBlock("Shape::move1-6"), "");
    EXPECT_TRUE(store.HadMarkers());
}

TEST_F(StoreFixture, MinimumMarkersDropDescriptions)
{
    AX_JavaSourceData store;
    // The minimal read drops description blocks but keeps method bodies.
    ASSERT_TRUE(store.ReadBlocksMinimal(Write(kJavaFile)));
    EXPECT_EQ(store.GetBlock("CLASSDESC"), AX_UserBlockNotFound);
    EXPECT_EQ(store.GetOperationBlock("Shape::move1-5"), "");
    EXPECT_EQ(store.GetMethodBlock("Shape::move1-5"), "   { go(); }\n   ");
}

TEST_F(StoreFixture, RepeatedKeysAreHandedOutInFileOrder)
{
    // The same key twice: each lookup hands out the next block in file order, then empty once both
    // are used.
    const std::string text = "// <<METHOD>>: A::get\n//#UBLK-BEG-METHOD 0-0\nfirst\n//#UBLK-END-METHOD\n"
                             "// <<METHOD>>: A::get\n//#UBLK-BEG-METHOD 0-0\nsecond\n//#UBLK-END-METHOD\n";
    AX_CppSourceData store;
    ASSERT_TRUE(store.ReadSource(Write(text)));
    EXPECT_EQ(store.GetMethodBlock("A::get0-0"), "first\n");
    EXPECT_EQ(store.GetMethodBlock("A::get0-0"), "second\n");
    EXPECT_EQ(store.GetMethodBlock("A::get0-0"), "");
}

TEST_F(StoreFixture, NamesMatchWholeNotAsPrefixes)
{
    AX_JavaSourceData store;
    // A block named HEADERH must not be found under HEADER.
    ASSERT_TRUE(store.ReadBlocks(Write("//#UBLK-BEG-HEADERH\nx\n//#UBLK-END-HEADERH\n")));
    EXPECT_EQ(store.GetBlock("HEADER"), AX_UserBlockNotFound);
}

TEST_F(StoreFixture, DamagedStructuresFailTheRead)
{
    // Nested blocks are reported at the outer begin line, since an inner end marker does not close
    // the outer block; a key line must be followed by its block, and a METHOD block needs a key
    // line.
    const struct
    {
        const char* text;
        const char* error;
    } cases[] = {
        {"//#UBLK-BEG-CLASSDEF\nx\n", "Line 1: the user block CLASSDEF has no end marker of its own."},
        {"x\n//#UBLK-END-CLASSDEF\n", "Line 2: an end marker has no begin marker before it."},
        {"//#UBLK-BEG-CLASSDEF\n//#UBLK-BEG-GLOBAL\n//#UBLK-END-GLOBAL\n//#UBLK-END-CLASSDEF\n",
         "Line 1: the user block CLASSDEF has no end marker of its own."},
        {"// <<METHOD>>: A::f\n{ lost(); }\n// <<METHOD>>: A::g\n//#UBLK-BEG-METHOD 0-0\n{}\n//#UBLK-END-METHOD\n",
         "Line 1: the key line has no user block after it."},
        {"// <<METHOD>>: A::f\n", "Line 1: the key line has no user block after it."},
        {"//#UBLK-BEG-METHOD 0-0\n{}\n//#UBLK-END-METHOD\n",
         "Line 1: the user block METHOD has no key line before it."},
    };
    for (const auto& c : cases)
    {
        AX_JavaSourceData store;
        EXPECT_FALSE(store.ReadBlocks(Write(c.text))) << c.text;
        EXPECT_EQ(store.GetErrorText(), c.error) << c.text;
        // After a failed read, lookups give an empty string rather than AX_UserBlockNotFound.
        EXPECT_EQ(store.GetBlock("CLASSDEF"), ""); // nothing of a damaged file is kept
    }
}

TEST_F(StoreFixture, MissingFileFailsAndFileWithoutMarkersReads)
{
    AX_CppSourceData store;
    // A missing file fails the read, but a file with no markers reads fine and reports none.
    EXPECT_FALSE(store.ReadHeader(dir.File("none.h")));
    ASSERT_TRUE(store.ReadHeader(Write("int x;\n")));
    EXPECT_FALSE(store.HadMarkers());
    EXPECT_EQ(store.GetBlock("HEADERH"), AX_UserBlockNotFound);
}
