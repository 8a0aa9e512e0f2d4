// The picture on the system clipboard: what other programs read, drawn and encoded at their first request.
#include "shapelib/clipboard/ClipboardPicture.h"

#include "support/SystemClipboardLock.h"

#include <gtest/gtest.h>

#include <wx/clipbrd.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <memory>
#include <string>

namespace
{

wxBitmap TwoColours(const wxColour& left, const wxColour& right)
{
    wxBitmap bitmap(40, 20);
    wxMemoryDC dc(bitmap);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(left));
    dc.DrawRectangle(0, 0, 20, 20);
    dc.SetBrush(wxBrush(right));
    dc.DrawRectangle(20, 0, 20, 20);
    return bitmap;
}

// The picture another program reads from the system clipboard.
wxImage ReadClipboard()
{
    wxBitmapDataObject data;
    if (!wxTheClipboard->Open())
        return wxImage();
    const bool read = wxTheClipboard->IsSupported(wxDF_BITMAP) && wxTheClipboard->GetData(data);
    wxTheClipboard->Close();
    return read ? data.GetBitmap().ConvertToImage() : wxImage();
}

bool IsColour(const wxImage& image, int x, int y, const wxColour& colour)
{
    return image.GetRed(x, y) == colour.Red() && image.GetGreen(x, y) == colour.Green() &&
           image.GetBlue(x, y) == colour.Blue();
}

} // namespace

// Nothing is drawn when the picture is offered; the first program that asks
// has it drawn, and later requests read the same picture.
TEST(ClipboardPicture, DrawnAtTheFirstRequestOnly)
{
    const SystemClipboardLock systemClipboard;
    auto drawings = std::make_shared<int>(0);
    ASSERT_TRUE(AX_ClipboardPicture::Offer([drawings] {
        ++*drawings;
        return TwoColours(*wxRED, *wxBLUE);
    }));
    EXPECT_EQ(*drawings, 0);
    for (int request = 1; request <= 2; ++request)
    {
        SCOPED_TRACE(request);
        const wxImage image = ReadClipboard();
        ASSERT_TRUE(image.IsOk());
        EXPECT_EQ(image.GetSize(), wxSize(40, 20));
        EXPECT_TRUE(IsColour(image, 5, 10, *wxRED));
        EXPECT_TRUE(IsColour(image, 35, 10, *wxBLUE));
    }
    EXPECT_EQ(*drawings, 1);
}

// The PNG is the same at every request; a picture that cannot be drawn
// offers no data, and nothing is taken in.
TEST(ClipboardPicture, DataIsOneStablePngOrNothing)
{
    const SystemClipboardLock systemClipboard;
    const AX_ClipboardPicture picture([] { return TwoColours(*wxBLACK, *wxWHITE); });
    const size_t size = picture.GetDataSize();
    ASSERT_GT(size, 8u);
    std::string first(size, '\0'), second(size, '\0');
    ASSERT_TRUE(picture.GetDataHere(first.data()));
    ASSERT_EQ(picture.GetDataSize(), size);
    ASSERT_TRUE(picture.GetDataHere(second.data()));
    EXPECT_EQ(first, second);
    EXPECT_EQ(first.substr(1, 3), "PNG");

    AX_ClipboardPicture empty([] { return wxBitmap(); });
    EXPECT_EQ(empty.GetDataSize(), 0u);
    char byte = 0;
    EXPECT_FALSE(empty.GetDataHere(&byte));
    EXPECT_FALSE(empty.SetData(1, &byte));
}
