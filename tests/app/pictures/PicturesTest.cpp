// The program's pictures: every name the toolbar, palettes, tree and frames ask for exists, drawn on a sheet to look
// at.
#include "AppHarness.h"

#include "app/pictures/Pictures.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/imagpng.h>

TEST(PicturesTest, EveryNamedPictureExistsAndIsDrawn)
{
    // The order of the names sets each picture's cell on the sheet: name i goes to row i / 12 and
    // column i % 12.
    const char* const names[] = {
        "new",         "open",         "save",         "print",        "generate",    "analyze",     "cut",
        "copy",        "paste",        "undo",         "redo",         "nextdiag",    "zoomsw",      "zoomin",
        "zoomout",     "help",         "corner",       "toolarrow",    "symtextbox",  "symnote",     "symanchor",
        "symactor",    "symusecase",   "symsysbound",  "symdepend",    "symassoc",    "symgeneral",  "symrealisat",
        "symclass",    "syminterface", "symaggregate", "symcomposite", "symobjectlf", "symmessage",  "symmsgreturn",
        "symmsgself",  "sympackage",   "syministate",  "symfinstate",  "symhisstate", "symstate",    "symtransit",
        "symactstate", "symbranch",    "symhfork",     "symvfork",     "symobject",   "symswimlane", "symcomponent",
        "rootsmicon",  "packsmicon",   "udsmicon",     "pdsmicon",     "cdsmicon",    "sdsmicon",    "tdsmicon",
        "adsmicon",    "kdsmicon",     "bdsmicon",     "udiagicon",    "cdiagicon",   "sdiagicon",   "pdiagicon",
        "tdiagicon",   "adiagicon",    "kdiagicon",    "appicon"};
    // Each cell is 30 pixels. A 22-pixel picture drawn 4 pixels in leaves 4 spare pixels on the
    // far side.
    const int columns = 12, cell = 30;
    const int count = static_cast<int>(WXSIZEOF(names));
    // The row count rounds up: 67 names give (67 + 11) / 12 = 6 rows, so the bitmap is 360 by 180.
    wxBitmap sheet(columns * cell, (count + columns - 1) / columns * cell);
    {
        // The DC lives in its own scope, so the sheet is released from it before ConvertToImage
        // reads the bitmap below.
        wxMemoryDC dc(sheet);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        for (int i = 0; i < count; ++i)
        {
            EXPECT_TRUE(AX_HasPicture(names[i])) << names[i];
            const wxBitmap picture = AX_LoadBitmap(names[i]);
            ASSERT_TRUE(picture.IsOk()) << names[i];
            EXPECT_EQ(picture.GetSize(), wxSize(22, 22));
            // Index 13 lands in row 1, column 1, at (34, 34). The final true draws through the
            // mask, so transparent parts stay white.
            dc.DrawBitmap(picture, i % columns * cell + 4, i / columns * cell + 4, true);
        }
    }
    // An unknown name still gives a bitmap a tool bar accepts.
    EXPECT_FALSE(AX_HasPicture("nosuchpicture"));
    // A name that is missing still yields a valid bitmap when a size is given.
    EXPECT_TRUE(AX_LoadBitmap("nosuchpicture", 16).IsOk());
    wxFileName::Mkdir("artefacts", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    // The PNG handler is added only when it is absent, so a second registration in the same
    // process cannot happen.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxImage image = sheet.ConvertToImage();
    // The sheet is saved at double size into the artefacts directory, created above with any
    // missing parents, so it can be viewed.
    EXPECT_TRUE(
        image.Scale(image.GetWidth() * 2, image.GetHeight() * 2).SaveFile("artefacts/pictures.png", wxBITMAP_TYPE_PNG));
}
