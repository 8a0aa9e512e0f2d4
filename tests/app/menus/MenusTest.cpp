// The standard menus, Insert items, popups and accelerator tables carry the ids and labels users see.
#include "app/menus/CommandIds.h"
#include "app/menus/Menus.h"
#include "shapes/nodes/ClassShape.h"
#include "shapes/nodes/UseCaseShape.h"
#include "shapes/sequence/MessageShape.h"

#include <gtest/gtest.h>
#include <wx/menu.h>

#include <vector>

namespace
{

// The ids of a menu in order, 0 for a separator.
std::vector<int> Ids(const wxMenu& menu)
{
    std::vector<int> ids;
    // A separator is stored as 0, so the expected lists show where a menu is divided as well as
    // the order of its items.
    for (const wxMenuItem* item : menu.GetMenuItems())
        ids.push_back(item->IsSeparator() ? 0 : item->GetId());
    return ids;
}

// Builds the six standard menus for one test. They are never attached to a menu bar, so the
// destructor deletes each one, even when an assertion ends the test early.
struct Menus
{
    wxMenu *file, *edit, *view, *insert, *tools, *help;
    // AX_CreateMenuBarMenus fills all six pointers at once; the order of the arguments matches the
    // order of the fields.
    Menus() { AX_CreateMenuBarMenus(file, edit, view, insert, tools, help); }
    ~Menus()
    {
        for (wxMenu* menu : {file, edit, view, insert, tools, help})
            delete menu;
    }
};

} // namespace

TEST(MenusTest, StandardMenusHoldTheirItemsInOrder)
{
    Menus m;
    // The expected lists mix wx stock ids with the program's own numbers. Because each separator
    // is a 0 in the list, a moved separator fails the test just as a moved item does.
    EXPECT_EQ(Ids(*m.file), (std::vector<int>{33, 34, 0, wxID_NEW, wxID_OPEN, wxID_CLOSE, wxID_SAVE, wxID_SAVEAS, 29, 0,
                                              wxID_PRINT, wxID_PREVIEW, wxID_PRINT_SETUP, 0, wxID_EXIT}));
    EXPECT_EQ(Ids(*m.edit),
              (std::vector<int>{wxID_UNDO, wxID_REDO, 0, wxID_CUT, wxID_COPY, wxID_PASTE, 105, 0, 102, 0, 4, 104}));
    EXPECT_EQ(Ids(*m.view), (std::vector<int>{28, 0, 30, 0, 24, 25, 26, 0, 27}));
    EXPECT_EQ(Ids(*m.insert), (std::vector<int>{112, 113, 114, 0}));
    EXPECT_EQ(Ids(*m.tools), (std::vector<int>{35, 36, 0, 37, 39, 40, 0, 18, 0, 103}));
    EXPECT_EQ(Ids(*m.help), (std::vector<int>{wxID_HELP_CONTENTS, 0, 100}));
    // The project tree item must be a check item and must start unchecked.
    EXPECT_TRUE(m.view->FindItem(AX_ID_SHOW_PROJECT_TREE)->IsCheckable());
    EXPECT_FALSE(m.view->IsChecked(AX_ID_SHOW_PROJECT_TREE));
    // GetLabel returns the label with its & mnemonic, so the mnemonic is part of the expected
    // text.
    EXPECT_EQ(m.help->GetLabel(AX_ID_ABOUT), "&About Tessaron");
}

// The main keyboard's + and - must not zoom (and not the wrong way round).
TEST(MenusTest, ZoomLabelsBindNoKey)
{
    Menus m;
    for (int id : {AX_ID_ZOOM_IN, AX_ID_ZOOM_OUT})
    {
        // GetAccel returns a newly allocated entry or null, and unique_ptr frees the entry at the
        // end of each pass.
        std::unique_ptr<wxAcceleratorEntry> accel(m.view->FindItem(id)->GetAccel());
        EXPECT_EQ(accel, nullptr) << id;
    }
    // Save is the control case: it must have Ctrl-style 'S', so the null results above cannot come
    // from GetAccel never finding any key.
    std::unique_ptr<wxAcceleratorEntry> save(m.file->FindItem(wxID_SAVE)->GetAccel());
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->GetKeyCode(), 'S');
}

TEST(MenusTest, InsertItemsPerKind)
{
    const std::vector<std::vector<int>> expected = {
        {128, 129, 130, 0, 122, 123, 126, 127},
        {120, 121, 0, 122, 123, 124, 125, 126, 127},
        {131, 0, 132, 133, 134},
        {135, 121, 0, 122, 127},
        {138, 139, 140, 141, 0, 142},
        {145, 138, 139, 142, 146, 147, 148, 131, 149, 0, 150},
        {144, 121, 0, 122, 127},
    };
    // Kind k is checked against expected[k - 1]; kind 1 uses the first row.
    for (int kind = 1; kind <= 7; ++kind)
    {
        wxMenu menu;
        AX_AppendInsertItems(menu, kind);
        EXPECT_EQ(Ids(menu), expected[kind - 1]) << "kind " << kind;
    }
    // Kind 6 is the row that holds id 147, whose stored label is checked here.
    wxMenu activity;
    AX_AppendInsertItems(activity, 6);
    EXPECT_EQ(activity.GetLabel(147), "&Horizonal fork/join"); // spelt as stored
    wxMenu none;
    // Kind 0 appends nothing, not even a separator.
    AX_AppendInsertItems(none, 0);
    EXPECT_EQ(none.GetMenuItemCount(), 0u);
}

TEST(MenusTest, PopupsFollowTheShape)
{
    AX_UseCaseShape useCase;
    // The popup is chosen by the shape's type; a use case gets four entries.
    EXPECT_EQ(Ids(*AX_CreateShapePopupMenuFor(useCase)), (std::vector<int>{4, 0, wxID_CUT, 42}));
    AX_ClassShape shared;
    shared.SetShared(true);
    auto menu = AX_CreateShapePopupMenuFor(shared);
    // A shared class gets twelve entries, in three groups split by separators.
    EXPECT_EQ(Ids(*menu), (std::vector<int>{35, 36, 43, 0, 4, 109, 0, wxID_CUT, 42, 0, 110, 111}));
    EXPECT_TRUE(menu->IsChecked(AX_ID_AUTOSIZE));
    // A message: its properties, then its receiver's operations (none without a receiver).
    AX_MessageShape message;
    // A message without a receiver has no operations to list, which leaves only the one item.
    EXPECT_EQ(Ids(*AX_CreateShapePopupMenuFor(message)), (std::vector<int>{4}));
    auto package = AX_CreatePackagePopupMenu();
    EXPECT_EQ(Ids(*package), (std::vector<int>{107, 108, 0, 106, 105, 0, 32}));
    EXPECT_EQ(package->GetLabel(107), "New packgage"); // spelt as stored
    auto diagram = AX_CreateDiagramPopupMenu();
    EXPECT_EQ(Ids(*diagram), (std::vector<int>{35, 36, 0, 104, 41}));
    // The diagram popup's hide-details check item starts unchecked.
    EXPECT_FALSE(diagram->IsChecked(AX_ID_HIDE_DETAILS));
}

TEST(MenusTest, AcceleratorTablesAreComplete)
{
    // Both tables must build into valid accelerator tables.
    EXPECT_TRUE(AX_MainFrameAccelerators().IsOk());
    EXPECT_TRUE(AX_DiagramAccelerators().IsOk());
}
