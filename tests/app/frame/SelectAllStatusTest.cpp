// The status bar while a diagram's shapes are all selected or deselected: one text, drawn once, however many tell it.
#include "AppHarness.h"

#include "app/App.h"
#include "app/frame/Frame.h"
#include "diagram/document/Diagram.h"
#include "diagram/manager/DocManager.h"
#include "diagram/view/DiagramView.h"
#include "diagram/view/ViewCommandIds.h"
#include "shapelib/canvas/ShapeCanvas.h"
#include "shapes/StatusLine.h"
#include "shapes/handler/EvtHandler.h"
#include "shapes/nodes/ClassShape.h"
#include "support/MouseGesture.h"

#include <gtest/gtest.h>
#include <wx/statusbr.h>
#include <wx/uiaction.h>
#include <wx/window.h>

#include <cstddef>
#include <functional>
#include <string>
#include <utility>

namespace
{
constexpr size_t kPackageClasses = 40;
// A point of the canvas right of and below the classes, inside the smallest
// canvas the main window shows (that of a first start).
const wxPoint kBackground(450, 350);

// Counts the status bar's drawings while it lives: the texts that reach the
// main frame through the shapes' sink and change what a field shows (the
// status bar draws each such text at once; an unchanged one it leaves).
class StatusBarDrawings
{
public:
    StatusBarDrawings()
    {
        m_frame = AX_SetStatusSink([this](const wxString& text, int field) {
            if (text != AX_TheMainFrame->GetStatusBar()->GetStatusText(field))
                ++count;
            m_frame(text, field);
        });
    }
    ~StatusBarDrawings() { AX_SetStatusSink(std::move(m_frame)); }
    StatusBarDrawings(const StatusBarDrawings&) = delete;
    StatusBarDrawings& operator=(const StatusBarDrawings&) = delete;

    int count = 0;

private:
    AX_StatusSink m_frame;
};

// A new class diagram of its own project holding kPackageClasses classes,
// each of another package, in a block left of and above kBackground; its view.
AX_DiagramView* NewDiagramOfPackages(AppHarness& harness, const std::string& project)
{
    harness.NewClassDiagram(project);
    auto* view = dynamic_cast<AX_DiagramView*>(harness.App().docManager->GetCurrentView());
    if (!view)
        return nullptr;
    for (size_t i = 0; i < kPackageClasses; ++i)
    {
        auto* shape = new AX_ClassShape;
        shape->SetEventHandler(new AX_EvtHandler(shape, shape));
        shape->SetLocation(wxString::Format("DesignView/Package%zu", i));
        shape->SetX(50 + static_cast<double>(i % 8) * 30);
        shape->SetY(50 + static_cast<double>(i / 8) * 30);
        shape->Show(true);
        view->GetAXDiagram()->AddShape(shape);
    }
    AppHarness::Flush();
    return view;
}

// Select all and then a click on the background, as given: each draws the
// status bar once, with the text it ended with when every class drew its
// own (the last class's package; nothing after the click).
void ExpectOneDrawingEach(AX_DiagramView& view, const std::function<void()>& selectAll,
                          const std::function<void()>& clickOnTheBackground)
{
    const wxStatusBar& bar = *AX_TheMainFrame->GetStatusBar();
    {
        StatusBarDrawings drawings;
        selectAll();
        EXPECT_EQ(view.GetSelection().size(), kPackageClasses);
        EXPECT_EQ(bar.GetStatusText(0).utf8_string(),
                  "Location : DesignView/Package" + std::to_string(kPackageClasses - 1));
        EXPECT_EQ(drawings.count, 1) << "Select all";
    }
    StatusBarDrawings drawings;
    clickOnTheBackground();
    EXPECT_TRUE(view.GetSelection().empty());
    EXPECT_EQ(bar.GetStatusText(0).utf8_string(), "");
    EXPECT_EQ(drawings.count, 1) << "the click on the background";
}
} // namespace

TEST(SelectAllStatusTest, SelectAllAndAClickOnTheBackgroundDrawTheStatusBarOnce)
{
    AppHarness harness;
    harness.Start();
    AX_DiagramView* view = NewDiagramOfPackages(harness, "Packages.tpf");
    ASSERT_NE(view, nullptr);
    ExpectOneDrawingEach(
        *view, [] { AppHarness::Command(AX_ID_SELECT_ALL); },
        [view] { AX_LeftGesture(SenderTo(*view->GetCanvas()), {kBackground}); });
    view->GetDocument()->Modify(false);
    harness.Stop();
}

// The same with the real keyboard's Ctrl+A (the diagram's accelerator) and
// the real pointer.
TEST(SelectAllStatusTest, CtrlAAndARealClickOnTheBackgroundDrawTheStatusBarOnceRealInput)
{
    if (!RunsUnderWindowManager())
        GTEST_SKIP() << "needs a display of its own with a window manager (UnderWindowManager.sh)";
    AppHarness harness;
    harness.Start();
    ASSERT_TRUE(WaitUntil([] { return AX_TheMainFrame && AX_TheMainFrame->IsShownOnScreen(); }));
    AX_DiagramView* view = NewDiagramOfPackages(harness, "Keys.tpf");
    ASSERT_NE(view, nullptr);
    wxWindow& canvas = *view->GetCanvas();
    canvas.SetFocus();
    ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == &canvas; }));
    wxUIActionSimulator input;
    ExpectOneDrawingEach(
        *view,
        [&] {
            input.Char('a', wxMOD_CONTROL);
            EXPECT_TRUE(WaitUntil([&] { return view->GetSelection().size() == kPackageClasses; }));
        },
        [&] {
            RealLeftClick(SettledScreenPoint(canvas, kBackground));
            EXPECT_TRUE(WaitUntil([&] { return view->GetSelection().empty(); }));
        });
    view->GetDocument()->Modify(false);
    harness.Stop();
}
