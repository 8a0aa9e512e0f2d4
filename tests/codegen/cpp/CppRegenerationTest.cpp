// Regenerating C++ files: user blocks survive where their keys match, marker modes switch, failures keep old files.
#include "codegen/cpp/GeneModuleCpp.h"

#include "GeneFixture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace
{

// Only the first occurrence of from is replaced. The assertion fails the test when the text has no
// such occurrence, so edits cannot silently miss their place.
void Replace(std::string& text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

// SetUp generates Shape once with the fixed time. Every test therefore starts with both files on
// disk, with predictable bytes.
struct RegenFixture : testing::Test
{
    TempDir dir;
    AX_ConfigHandler config;
    AX_GeneModuleCpp generator{config};
    AX_GeneClass shape;

    void SetUp() override
    {
        SetUpConfig(config, dir.Path());
        generator.SetGenerationTime(kFixtureTime);
        shape = BuildDiagram({{"Shape", "- size : int", "+ move(dx : int)\n+ draw()"}}, {}).front();
        ASSERT_TRUE(Generate());
    }
    // The header is written first. The source is tried only when the header succeeds.
    bool Generate() { return generator.WriteHeader(shape) && generator.WriteSource(shape); }
    std::string Header() { return ReadFileBytes(dir.File("Shape.h")); }
    std::string Body() { return ReadFileBytes(dir.File("Shape.cpp")); }
};

} // namespace

TEST_F(RegenFixture, EditedBlocksSurviveAndRenamedOperationsLoseTheirs)
{
    std::string header = Header(), body = Body();
    Replace(header, "//#UBLK-BEG-CLASSMEMB\n", "//#UBLK-BEG-CLASSMEMB\n   int kept;\n");
    // This replace and the one on the move method leave the text unchanged. They only assert that
    // both blocks carry a key beginning with "1-".
    Replace(header, "//#UBLK-BEG-OPERDESC 1-", "//#UBLK-BEG-OPERDESC 1-");
    Replace(header, "//#UBLK-END-OPERDESC\n//----------------------------------------------------\n   void move",
            "   moves it\n//#UBLK-END-OPERDESC\n//----------------------------------------------------\n   void move");
    Replace(body, "void Shape::move(int dx)\n//#UBLK-BEG-METHOD 1-", "void Shape::move(int dx)\n//#UBLK-BEG-METHOD 1-");
    Replace(body,
            "{\n}\n//#UBLK-END-METHOD\n\n\n//----------------------------------------------------\n"
            "// <<METHOD>>: Shape::draw",
            "{ step(dx); }\n//#UBLK-END-METHOD\n\n\n//----------------------------------------------------\n"
            "// <<METHOD>>: Shape::draw");
    Replace(body, "void Shape::draw()\n//#UBLK-BEG-METHOD 0-0\n{\n}\n",
            "void Shape::draw()\n//#UBLK-BEG-METHOD 0-0\n{ paint(); }\n");
    ASSERT_TRUE(WriteFileBytes(dir.File("Shape.h"), header));
    ASSERT_TRUE(WriteFileBytes(dir.File("Shape.cpp"), body));

    // With an unchanged model, regenerating must give back both edited files byte for byte, user
    // lines included.
    ASSERT_TRUE(Generate()) << generator.GetErrorText();
    EXPECT_EQ(Header(), header);
    EXPECT_EQ(Body(), body);

    // Renaming draw to render keeps move's edited blocks. The edited body of draw is dropped, and
    // render gets an empty body.
    shape.SetMemberTexts("- size : int", "+ move(dx : int)\n+ render()", "");
    ASSERT_TRUE(Generate());
    EXPECT_NE(Header().find("   int kept;\n"), std::string::npos);
    EXPECT_NE(Header().find("   moves it\n"), std::string::npos);
    EXPECT_NE(Body().find("{ step(dx); }"), std::string::npos);
    EXPECT_EQ(Body().find("paint()"), std::string::npos); // the renamed operation starts afresh
    EXPECT_NE(Body().find("void Shape::render()\n//#UBLK-BEG-METHOD 0-0\n{\n}\n"), std::string::npos);
}

TEST_F(RegenFixture, SwitchingMarkerModesKeepsCodeAndDropsDescriptions)
{
    std::string header = Header();
    Replace(header, "//#UBLK-BEG-CLASSDEF\n", "//#UBLK-BEG-CLASSDEF\n   // defined\n");
    Replace(header, "//#UBLK-BEG-CLASSDESC\n", "//#UBLK-BEG-CLASSDESC\n// described\n");
    ASSERT_TRUE(WriteFileBytes(dir.File("Shape.h"), header));

    // In minimum-marker mode the code block CLASSDEF keeps its line, but the description block
    // CLASSDESC loses its text.
    generator.SetFullMarkers(false);
    ASSERT_TRUE(Generate());
    EXPECT_NE(Header().find("// defined\n"), std::string::npos);
    EXPECT_EQ(Header().find("described"), std::string::npos);

    // Going back to full markers does not restore the description. Its block comes back holding
    // the "not found" placeholder instead.
    generator.SetFullMarkers(true);
    ASSERT_TRUE(Generate());
    EXPECT_NE(Header().find("// defined\n"), std::string::npos);
    EXPECT_NE(Header().find("//#UBLK-BEG-CLASSDESC\n// userblock not found!\n//#UBLK-END-CLASSDESC\n"),
              std::string::npos);
}

TEST_F(RegenFixture, DamagedBlocksFailTheClassAndWriteNothing)
{
    std::string body = Body();
    // Only the first METHOD end marker is removed. The block structure is then broken, though the
    // header stays intact.
    Replace(body, "//#UBLK-END-METHOD\n", "");
    ASSERT_TRUE(WriteFileBytes(dir.File("Shape.cpp"), body));
    const std::string header = Header();
    shape.SetMemberTexts("- size : int", "+ move(dx : int)\n+ draw()\n+ more()", "");
    EXPECT_TRUE(generator.WriteHeader(shape));
    EXPECT_FALSE(generator.WriteSource(shape));
    // The failed source write leaves the damaged file on disk exactly as it was.
    EXPECT_EQ(Body(), body);
    EXPECT_NE(generator.GetFailureMessage().find("userblock structure is valid"), std::string::npos);
    EXPECT_NE(generator.GetErrorText().find("has no end marker of its own"), std::string::npos);
}

TEST_F(RegenFixture, FileWithoutMarkersIsKeptAsBackup)
{
    // Written on Windows, with a stray CR and a byte that is no UTF-8: the
    // backup is a byte copy.
    const std::string handWritten = "int handWritten;\r\nint more; \r// \xff\r\n";
    ASSERT_TRUE(WriteFileBytes(dir.File("Shape.cpp"), handWritten));
    ASSERT_TRUE(Generate());
    // The earlier file has no markers, so it is saved as Shape.cpp.bak. The new file gets
    // placeholder user blocks.
    EXPECT_EQ(ReadFileBytes(dir.File("Shape.cpp.bak")), handWritten);
    EXPECT_NE(Body().find("//#UBLK-BEG-HEADERC\n// userblock not found!\n"), std::string::npos);
}

TEST_F(RegenFixture, FailedWriteLeavesThePreviousFile)
{
    const std::string before = Body();
    shape.SetMemberTexts("- size : int", "+ move(dx : int)\n+ draw()\n+ more()", "");
    // A file size limit makes every write past it fail, as a full disk does.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit tiny = old;
    // Only the soft limit drops, to 512 bytes. This stays within the hard limit, and the later
    // setrlimit call can raise it back.
    tiny.rlim_cur = 512;
    setrlimit(RLIMIT_FSIZE, &tiny);
    const bool written = generator.WriteSource(shape);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(written);
    // The previous body survives the failed write byte for byte.
    EXPECT_EQ(Body(), before);
    EXPECT_NE(generator.GetErrorText().find("cannot be written"), std::string::npos);
}
