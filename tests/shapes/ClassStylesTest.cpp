// Drawing styles: shared pens and brushes, the settings' fonts and styles, and the class-wide styles.
#include "shapes/ClassStyles.h"

#include "model/settings/ConfigHandler.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <wx/brush.h>
#include <wx/fileconf.h>
#include <wx/font.h>
#include <wx/pen.h>
#include <wx/utils.h>

namespace
{

TEST(Style, EqualColoursShareOnePenAndBrush)
{
    // The first colour becomes the brush's fill and the second the pen's colour, as the checks
    // below show; the third colour is not checked here.
    const AX_Style a(wxColour(1, 2, 3), wxColour(4, 5, 6), wxColour(7, 8, 9), nullptr);
    AX_Style b;
    // The pen and brush are compared by pointer, so the assignment must give b the very same
    // objects, not merely equal ones.
    b = a;
    EXPECT_EQ(a.GetPen(), b.GetPen());
    EXPECT_EQ(a.GetBrush(), b.GetBrush());
    EXPECT_EQ(a.GetPen()->GetColour(), wxColour(4, 5, 6));
    EXPECT_EQ(a.GetPen()->GetWidth(), 1);
    EXPECT_EQ(a.GetPen()->GetStyle(), wxPENSTYLE_SOLID);
    EXPECT_EQ(a.GetBrush()->GetColour(), wxColour(1, 2, 3));
    // A default style has other colours, so it is given a different pen.
    EXPECT_NE(AX_Style().GetPen(), a.GetPen());
}

TEST(Style, LoadMakesFontsAndTheClassStylesFollowTheSettings)
{
    TempDir dir;
    // The file sets only two colours. The Package fill is expected as (0, 0, 44), which is the
    // out-of-range blue 300 taken modulo 256.
    ASSERT_TRUE(WriteFileBytes(dir.File("s.conf"), "messageCol=200,0,0\npackFillCol=0,0,300\n"));
    AX_ConfigHandler settings;
    {
        auto store = AX_OpenSettingsStore(dir.File("s.conf"));
        ASSERT_TRUE(settings.Load(*store));
    }
    // Values the file does not set keep their defaults: a 10-point normal font, an 8-point small
    // font, and a white fill with black lines.
    ASSERT_NE(settings.GetNormalFont(), nullptr);
    EXPECT_EQ(settings.GetNormalFont()->GetPointSize(), 10);
    EXPECT_FALSE(settings.GetNormalFont()->GetUnderlined());
    EXPECT_TRUE(settings.GetUnderlinedFont()->GetUnderlined());
    EXPECT_EQ(settings.GetSmallFont()->GetPointSize(), 8);
    EXPECT_EQ(settings.GetStyle(AX_StyleElement).fillColour, *wxWHITE);
    EXPECT_EQ(settings.GetStyle(AX_StyleElement).lineColour, *wxBLACK);
    EXPECT_EQ(settings.GetStyle(AX_StyleElement).font, settings.GetNormalFont());
    EXPECT_EQ(settings.GetBackgroundColour(), wxColour(245, 245, 245));

    // The class-wide styles are global, and they follow the settings only after this call.
    AX_UpdateClassStyles(settings);
    struct Case
    {
        AX_StyleClass target;
        wxColour fill;
    };
    // Line takes the message colour (200, 0, 0), and Package takes the file's fill. Element and
    // Branch stay white, while State, Component, Text and Note keep fills that the file does not
    // touch.
    const Case cases[] = {
        {AX_StyleClass::Element, wxColour(255, 255, 255)}, {AX_StyleClass::Branch, wxColour(255, 255, 255)},
        {AX_StyleClass::Line, wxColour(200, 0, 0)},        {AX_StyleClass::Package, wxColour(0, 0, 44)},
        {AX_StyleClass::State, wxColour(215, 235, 230)},   {AX_StyleClass::Component, wxColour(255, 235, 205)},
        {AX_StyleClass::Text, wxColour(255, 233, 233)},    {AX_StyleClass::Note, wxColour(255, 233, 233)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AX_GetClassStyle(c.target).fillColour, c.fill) << static_cast<int>(c.target);
    EXPECT_EQ(AX_GetClassStyle(AX_StyleClass::Line).textColour, wxColour(200, 0, 0));
    // Setting a class style replaces it whole, so a default style brings back the white fill.
    AX_SetClassStyle(AX_StyleClass::Line, AX_Style());
    EXPECT_EQ(AX_GetClassStyle(AX_StyleClass::Line).fillColour, *wxWHITE);
}

TEST(SettingsStore, LivesUnderTheXdgConfigFolder)
{
    TempDir dir;
    wxString previous;
    // The old value, or its absence, is restored afterwards, so later tests in the same process
    // see the environment unchanged.
    const bool hadPrevious = wxGetEnv("XDG_CONFIG_HOME", &previous);
    wxSetEnv("XDG_CONFIG_HOME", dir.Path());
    {
        AX_ConfigHandler settings;
        settings.userName = "Ann";
        auto store = AX_OpenSettingsStore();
        EXPECT_TRUE(settings.Save(*store));
    }
    if (hadPrevious)
        wxSetEnv("XDG_CONFIG_HOME", previous);
    else
        wxUnsetEnv("XDG_CONFIG_HOME");
    // The file was written while the variable pointed into dir, so it is read there under its
    // fixed name.
    EXPECT_NE(ReadFileBytes(dir.File("Tessaron 2.0.conf")).find("userName=Ann"), std::string::npos);
}

} // namespace
