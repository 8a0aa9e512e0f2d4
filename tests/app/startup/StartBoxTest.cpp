// The start box: the size of its picture, shown and hidden once, and its texts drawn on the lower right.
#include "AppHarness.h"

#include "app/pictures/Pictures.h"
#include "app/startbox/StartBox.h"
#include "app/startbox/StartBoxPanel.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

namespace
{

const long kStyle = wxBORDER_NONE | wxFRAME_NO_TASKBAR;

// Whether any pixel of the two images differs inside box.
bool DiffersIn(const wxImage& a, const wxImage& b, const wxRect& box)
{
    for (int y = box.GetTop(); y <= box.GetBottom(); ++y)
        for (int x = box.GetLeft(); x <= box.GetRight(); ++x)
            if (a.GetRed(x, y) != b.GetRed(x, y) || a.GetGreen(x, y) != b.GetGreen(x, y) ||
                a.GetBlue(x, y) != b.GetBlue(x, y))
                return true;
    return false;
}

} // namespace

TEST(StartBoxTest, TakesThePictureSizeAndShowsAndHidesOnce)
{
    AppHarness harness;
    auto* box = new AX_StartBox(nullptr, "startbox", 400, 300, kStyle);
    const wxSize size = AX_LoadPicture("startbox").GetSize();
    EXPECT_EQ(box->GetSize(), size);
    EXPECT_EQ(box->GetMinSize(), size);
    box->ShowBox(false);
    EXPECT_TRUE(box->IsShown());
    box->ShowBox(true); // already shown: stays as it was, not modal
    EXPECT_FALSE(box->IsModalBox());
    box->HideBox();
    EXPECT_FALSE(box->IsShown());
    box->HideBox();
    EXPECT_FALSE(box->IsShown());
    box->ShowBox(true);
    EXPECT_TRUE(box->IsModalBox());
    box->HideBox();
    EXPECT_FALSE(box->IsModalBox());
    box->Destroy();

    // Without its picture the box is never shown (GTK makes its no size one pixel).
    auto* empty = new AX_StartBox(nullptr, "no such picture", 400, 300, kStyle);
    EXPECT_FALSE(empty->GetPanel()->GetBitmap()->IsOk());
    EXPECT_LE(empty->GetSize().x, 1);
    empty->ShowBox(false);
    EXPECT_FALSE(empty->IsShown());
    empty->Destroy();
    AppHarness::Flush();
}

TEST(StartBoxTest, DrawsItsLinesOnTheLowerRightAndAWhiteStrip)
{
    AppHarness harness;
    auto* box = new AX_StartBox(nullptr, "startbox", 400, 300, kStyle);
    const wxImage clean = AX_LoadPicture("startbox").ConvertToImage();
    const int W = clean.GetWidth(), H = clean.GetHeight();
    wxBitmap drawn(W, H, 24);
    {
        wxMemoryDC dc(drawn);
        box->GetPanel()->DrawContents(dc);
    }
    const wxImage image = drawn.ConvertToImage();
    ASSERT_TRUE(SavePicture(image, "start-box"));
    // The lines' ink stays 5 pixels clear of the right edge (7, less the outline's 2).
    EXPECT_TRUE(DiffersIn(image, clean, wxRect(W / 2, H - 60, W / 2 - 8, 52)));
    EXPECT_FALSE(DiffersIn(image, clean, wxRect(W - 4, 0, 4, H)));
    // The strip of 17 blanks at (10, H - 130) is white.
    EXPECT_EQ(image.GetRed(12, H - 127), 255);
    EXPECT_EQ(image.GetGreen(12, H - 127), 255);
    EXPECT_EQ(image.GetBlue(12, H - 127), 255);
    box->Destroy();
    AppHarness::Flush();
}
