// Cut, copy, paste and undo between two diagrams of one project, and the picture on the system clipboard.
#include "DiagramTestSupport.h"

#include "diagram/clipboard/DiagramClipboard.h"
#include "diagram/shell/DiagramShell.h"

#include "model/kinds/ElementKinds.h"
#include "model/repository/ElementRepository.h"
#include "shapelib/shape/OglIds.h"
#include "shapes/handler/EvtHandler.h"
#include "shapes/lines/RelationshipShape.h"
#include "shapes/nodes/ClassShape.h"

#include "support/SystemClipboardLock.h"

#include <gtest/gtest.h>

#include <wx/clipbrd.h>
#include <wx/cmdproc.h>
#include <wx/dataobj.h>
#include <wx/image.h>

#include <cstring>

namespace
{
class ClipboardTest : public ::testing::Test
{
protected:
    // Copies place a picture on the display's clipboard.
    const SystemClipboardLock m_systemClipboard;

    void SetUp() override { clipboard().DeleteAllShapes(); }
    void TearDown() override { clipboard().DeleteAllShapes(); }

    static AX_DiagramClipboard& clipboard() { return AX_GetDiagramShell().GetClipboard(); }

    AX_ClassShape* AddClass(AX_DiagramDocument& document, const wxString& name, double x, double y)
    {
        return project.AddClass(document, name, x, y);
    }

    static void Run(AX_DiagramView& view, void (AX_DiagramView::*command)(wxCommandEvent&))
    {
        wxCommandEvent event;
        (view.*command)(event);
    }

    // Cuts the selected shapes without the clipboard (as Deep delete does).
    static void CutSelection(AX_DiagramView& view)
    {
        oglShapeList shapes;
        view.FindSelectedShapes(shapes);
        view.DoCut(shapes);
    }

    static std::vector<AX_ClassShape*> Classes(AX_DiagramDocument& document)
    {
        return ShapesOf<AX_ClassShape>(document);
    }
    static std::vector<wxLineShape*> Lines(AX_DiagramDocument& document) { return ShapesOf<wxLineShape>(document); }

    size_t StoredClassCount()
    {
        AX_ElementList list;
        AX_ElementRepository(project.base).GetElementList(4, wxString(), list);
        return list.size();
    }

    SharedProject project;
    AX_DiagramDocument* first = project.first;
    AX_DiagramDocument* second = project.second;
    ShownDocument* shownFirst = project.shownFirst.get();
    ShownDocument* shownSecond = project.shownSecond.get();
};
} // namespace

// Two classes with the association between them go to the other diagram with
// new shape ids, the same elements and the line joined to the new classes;
// the selected line to the unselected box stays behind. Undo takes the paste back in
// one step, and a second paste lands at the same place.
TEST_F(ClipboardTest, CopyAndPasteIntoAnotherDiagramOfTheProject)
{
    AX_ClassShape* order = AddClass(*first, "Order", 100, 100);
    AX_ClassShape* item = AddClass(*first, "Item", 300, 100);
    wxShape* box = AddBox(*first, 200, 300);
    wxLineShape* association = AddLine(*first, *order, *item, 1, 3);
    shownFirst->Select(*AddLine(*first, *item, *box));
    shownFirst->Select(*order);
    shownFirst->Select(*item);
    shownFirst->Select(*association);
    Run(*shownFirst->view, &AX_DiagramView::OnCopy);
    EXPECT_EQ(clipboard().GetCount(), 3); // two classes and their association
    ASSERT_EQ(StoredClassCount(), 2u);

    Run(*shownSecond->view, &AX_DiagramView::OnPaste);
    const auto pasted = Classes(*second);
    ASSERT_EQ(pasted.size(), 2u);
    const auto lines = Lines(*second);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(pasted[0]->GetId(), order->GetId());
    EXPECT_NE(lines[0]->GetId(), association->GetId());
    EXPECT_EQ(pasted[0]->GetElementId(), order->GetElementId());
    EXPECT_EQ(pasted[1]->GetElementId(), item->GetElementId());
    EXPECT_EQ(pasted[0]->GetX(), order->GetX() + 20);
    EXPECT_EQ(pasted[0]->GetY(), order->GetY() + 20);
    EXPECT_EQ(lines[0]->GetFrom(), pasted[0]);
    EXPECT_EQ(lines[0]->GetTo(), pasted[1]);
    EXPECT_EQ(lines[0]->GetAttachmentFrom(), 1);
    EXPECT_EQ(lines[0]->GetAttachmentTo(), 3);
    EXPECT_EQ(pasted[0]->GetLines(), oglLineList{lines[0]});
    EXPECT_EQ(StoredClassCount(), 2u); // the same elements, none stored twice

    wxCommandProcessor& processor = *second->GetCommandProcessor();
    EXPECT_EQ(processor.GetCurrentCommand()->GetName(), "Paste");
    ASSERT_TRUE(processor.Undo());
    EXPECT_TRUE(second->GetAXDiagram()->GetShapeList().empty());
    ASSERT_TRUE(processor.Redo());
    EXPECT_EQ(Classes(*second).size(), 2u);

    Run(*shownSecond->view, &AX_DiagramView::OnPaste);
    const auto again = Classes(*second);
    ASSERT_EQ(again.size(), 4u);
    EXPECT_EQ(again[2]->GetX(), order->GetX() + 20);
    EXPECT_EQ(again[2]->GetY(), order->GetY() + 20);
    EXPECT_EQ(Lines(*second).size(), 2u);
}

// Cut takes the class and the association that joins it to an unselected
// class; the element stays in the repository; undo joins the line again at
// its old places. A cut that is not the Cut command leaves the clipboard alone.
TEST_F(ClipboardTest, CutUndoAndCutWithoutClipboard)
{
    AX_ClassShape* order = AddClass(*first, "Order", 100, 100);
    AX_ClassShape* item = AddClass(*first, "Item", 300, 100);
    wxLineShape* association = AddLine(*first, *order, *item);
    shownFirst->Select(*order);
    Run(*shownFirst->view, &AX_DiagramView::OnCut);
    EXPECT_EQ(clipboard().GetCount(), 1);
    EXPECT_EQ(Classes(*first), std::vector<AX_ClassShape*>{item});
    EXPECT_TRUE(Lines(*first).empty());
    EXPECT_TRUE(item->GetLines().empty());
    EXPECT_EQ(StoredName(project.base, order->GetElementId()), "Order");
    EXPECT_TRUE(shownFirst->view->GetSelection().empty());

    ASSERT_TRUE(first->GetCommandProcessor()->Undo());
    EXPECT_EQ(Classes(*first), (std::vector<AX_ClassShape*>{order, item}));
    EXPECT_EQ(association->GetFrom(), order);
    EXPECT_EQ(item->GetLines(), oglLineList{association});

    shownFirst->Select(*item);
    CutSelection(*shownFirst->view);
    EXPECT_EQ(Classes(*first), std::vector<AX_ClassShape*>{order});
    ASSERT_EQ(clipboard().GetCount(), 1);
    EXPECT_EQ(dynamic_cast<AX_ClassShape*>(clipboard().GetShapeList().front())->GetElementName(), "Order");
}

// Copying with nothing selected empties the clipboard, and a paste then
// submits no command.
TEST_F(ClipboardTest, EmptyCopyPastesNothing)
{
    AddClass(*first, "Order", 100, 100);
    Run(*shownFirst->view, &AX_DiagramView::OnCopy);
    EXPECT_FALSE(clipboard().HasShapes());
    Run(*shownSecond->view, &AX_DiagramView::OnPaste);
    EXPECT_FALSE(second->GetCommandProcessor()->CanUndo());
}

// Another program finds a picture of the selection on the system clipboard.
TEST_F(ClipboardTest, SystemClipboardHoldsAPictureOfTheSelection)
{
    AX_ClassShape* order = AddClass(*first, "Order", 100, 80);
    AX_ClassShape* item = AddClass(*first, "Item", 300, 80);
    shownFirst->Select(*AddLine(*first, *order, *item));
    shownFirst->Select(*order);
    shownFirst->Select(*item);
    Run(*shownFirst->view, &AX_DiagramView::OnCopy);

    ASSERT_TRUE(wxTheClipboard->Open());
    ASSERT_TRUE(wxTheClipboard->IsSupported(wxDF_BITMAP));
    wxBitmapDataObject data;
    ASSERT_TRUE(wxTheClipboard->GetData(data));
    wxTheClipboard->Close();
    const wxImage image = data.GetBitmap().ConvertToImage();
    ASSERT_TRUE(image.IsOk());
    EXPECT_TRUE(image.SaveFile(ArtefactPath("clipboard_selection.png"), wxBITMAP_TYPE_PNG));
    // Right and bottom edges of the drawing plus the 10-pixel margin.
    EXPECT_GT(image.GetWidth(), 330);
    EXPECT_LT(image.GetWidth(), 400);
    EXPECT_GT(image.GetHeight(), 90);
    size_t dark = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
    {
        for (int x = 0; x < image.GetWidth(); ++x)
            dark += image.GetRed(x, y) < 128 ? 1 : 0;
    }
    EXPECT_GT(dark, 100u);
}

// The picture is drawn when another program asks for it, from a copy of what
// was copied and in output mode (dependencies dashed dash by dash), however
// the diagram and the clipboard changed since.
TEST_F(ClipboardTest, PictureIsDrawnLaterAsCopied)
{
    AX_ClassShape* order = AddClass(*first, "Order", 100, 80);
    AX_ClassShape* item = AddClass(*first, "Item", 300, 200);
    auto* dependency = new AX_RelationshipShape;
    dependency->SetRelationKind(AX_RelationDependency);
    dependency->MakeLineControlPoints(2);
    dependency->SetId(oglNewId());
    order->AddLine(dependency, item);
    AX_AttachEvtHandler(*dependency);
    Submit(*first, new AX_DiagramCommand("Line", first, new AX_CommandState(AX_StepAddLine, dependency, nullptr)));
    for (wxShape* shape :
         {static_cast<wxShape*>(dependency), static_cast<wxShape*>(order), static_cast<wxShape*>(item)})
        shownFirst->Select(*shape);
    Run(*shownFirst->view, &AX_DiagramView::OnCopy);

    int width = 0, height = 0;
    ASSERT_TRUE(clipboard().GetPictureSize(1.0, &width, &height));
    const wxImage onScreen = clipboard().DrawPicture(1.0, width, height).ConvertToImage();
    shownFirst->view->SetOutputMode(true);
    const wxImage expected = clipboard().DrawPicture(1.0, width, height).ConvertToImage();
    shownFirst->view->SetOutputMode(false);
    ASSERT_TRUE(onScreen.IsOk() && expected.IsOk());
    ASSERT_NE(0, std::memcmp(onScreen.GetData(), expected.GetData(), size_t(width) * height * 3))
        << "the dependency should tell output mode apart";

    CutSelection(*shownFirst->view);
    clipboard().DeleteAllShapes();
    ASSERT_TRUE(wxTheClipboard->Open());
    wxBitmapDataObject data;
    const bool read = wxTheClipboard->GetData(data);
    wxTheClipboard->Close();
    ASSERT_TRUE(read);
    const wxImage image = data.GetBitmap().ConvertToImage();
    ASSERT_TRUE(image.IsOk());
    EXPECT_TRUE(image.SaveFile(ArtefactPath("clipboard_drawn_later.png"), wxBITMAP_TYPE_PNG));
    ASSERT_EQ(image.GetSize(), expected.GetSize());
    EXPECT_EQ(0, std::memcmp(image.GetData(), expected.GetData(), size_t(width) * height * 3));
}
