// The analysis modules' own rules: the macro setting cut into names, token texts and source paths.
#include "reverse/modules/AnalModuleBase.h"

#include "model/scan/IgnoredMacros.h"
#include "model/scan/LexScan.h"
#include "model/settings/ConfigHandler.h"

#include <gtest/gtest.h>

TEST(AnalModuleBaseTest, MacroSettingIsCutAtNewlines)
{
    const auto macros = AX_AnalModuleBase::MakeIgnoredMacros("EXPORT\r\nDECLARE()\n\n  LAST  ");
    EXPECT_TRUE(macros->Matches("EXPORT")); // a CR carried over from Windows is dropped
    EXPECT_TRUE(macros->Matches("DECLARE"));
    EXPECT_TRUE(macros->Matches("LAST")); // the last piece is trimmed
    EXPECT_FALSE(macros->Matches("  LAST  "));
    EXPECT_FALSE(macros->Matches("OTHER"));

    // A setting ending in a newline adds nothing for its end.
    EXPECT_TRUE(AX_AnalModuleBase::MakeIgnoredMacros("A\n")->Matches("A"));
    EXPECT_TRUE(AX_AnalModuleBase::MakeIgnoredMacros("   ")->Empty());
}

TEST(AnalModuleBaseTest, MacroSetIsBuiltOncePerSetting)
{
    const wxString saved = AX_TheConfigHandler.macros;
    AX_TheConfigHandler.macros = "EXPORT\nAPI()";
    const auto first = AX_AnalModuleBase::CurrentIgnoredMacros();
    // Every file of a run gets the same set, not one built per file.
    EXPECT_EQ(AX_AnalModuleBase::CurrentIgnoredMacros(), first);
    EXPECT_TRUE(first->Matches("API"));
    AX_TheConfigHandler.macros = "OTHER";
    const auto changed = AX_AnalModuleBase::CurrentIgnoredMacros();
    EXPECT_NE(changed, first);
    EXPECT_TRUE(changed->Matches("OTHER"));
    EXPECT_FALSE(changed->Matches("API"));
    AX_TheConfigHandler.macros = saved;
}

TEST(AnalModuleBaseTest, EndTokenReadsAsEof)
{
    EXPECT_EQ(AX_AnalModuleBase::GetTokenText(AX_EndToken), "<EOF>");
    EXPECT_EQ(AX_AnalModuleBase::GetTokenText("int"), "int");
}
