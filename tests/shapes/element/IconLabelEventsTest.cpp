// The icon label hands clicks and drags to its owner, unless it is movable and dragged with Ctrl;
// palette symbols of element prototypes take the prototype's kind.
#include "ElementTestSupport.h"

#include "shapes/SymbolTable.h"
#include "shapes/element/IconLabelShape.h"

namespace
{

// Records what reaches the owner.
class OwnerHandler : public wxShapeEvtHandler
{
public:
    explicit OwnerHandler(wxShape* shape) : wxShapeEvtHandler(shape, shape) {}
    void OnLeftClick(double, double, int, int) override { log += "click "; }
    void OnLeftDoubleClick(double, double, int, int) override { log += "double "; }
    void OnRightClick(double, double, int keys, int) override { log += "right" + std::to_string(keys) + " "; }
    void OnBeginDragLeft(double, double, int, int) override { log += "begin "; }
    void OnDragLeft(bool, double, double, int, int) override { log += "drag "; }
    void OnEndDragLeft(double, double, int, int) override { log += "end "; }
    std::string log;
};

class IconLabelEventsTest : public ElementCanvasTest
{};

TEST_F(IconLabelEventsTest, EventsGoToTheOwnerUnlessAMovableLabelIsDraggedWithCtrl)
{
    auto* actor = Place(new AX_ElementShape(1, 60, 40));
    actor->SetIconMode(true);
    AX_IconLabelShape* label = actor->GetIconLabel();
    ASSERT_NE(label, nullptr);
    OwnerHandler handler(actor);
    actor->SetEventHandler(&handler);

    label->OnLeftClick(1, 2);
    label->OnLeftDoubleClick(1, 2);
    label->OnRightClick(1, 2, 1);
    label->OnBeginDragLeft(1, 2, 2); // Ctrl, but not movable
    label->OnDragLeft(true, 1, 2, 2);
    label->OnEndDragLeft(1, 2, 2);
    EXPECT_EQ(handler.log, "click double right1 begin drag end ");

    // A movable label dragged with Ctrl moves itself.
    handler.log.clear();
    label->SetMovable(true);
    const double ownerX = actor->GetX();
    label->OnBeginDragLeft(label->GetX(), label->GetY(), 2);
    label->OnDragLeft(true, label->GetX() + 30, label->GetY() + 20, 2);
    label->OnEndDragLeft(label->GetX() + 30, label->GetY() + 20, 2);
    EXPECT_EQ(handler.log, "");
    EXPECT_DOUBLE_EQ(actor->GetX(), ownerX);

    label->Select(true);
    EXPECT_FALSE(label->Selected());
    actor->SetEventHandler(actor);
}

TEST(ElementSymbols, InterfaceSymbolTakesThePrototypesKind)
{
    auto* prototype = new AX_ElementShape(4, 60, 40);
    prototype->SetStereotype("interface");
    AX_Symbol symbol("Interface", prototype);
    EXPECT_EQ(symbol.GetKindCode(), 4);
    AX_Symbol plain("Interface", nullptr);
    EXPECT_EQ(plain.GetKindCode(), 5);
}

} // namespace
