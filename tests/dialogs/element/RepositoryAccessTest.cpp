// The "rep" button's routine: picking an element of the repository binds and loads it into the shape at once.
#include "DialogFixture.h"

#include "dialogs/element/RepositoryAccess.h"

#include "model/kinds/ElementKinds.h"
#include "shapes/nodes/ActorShape.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace
{
AX_ElementData Stored(int32_t kind, const char* name, const char* location, const char* documentation)
{
    AX_ElementData data = DialogFixture::ElementData(kind, name, location);
    data.documentation = documentation;
    data.taggedValues = "{stored}";
    return data;
}

enum class Setup
{
    NotShared,
    Unreachable,
    Cancelled,
    Picked
};

const char* SetupWord(Setup setup)
{
    switch (setup)
    {
    case Setup::NotShared: return "not shared";
    case Setup::Unreachable: return "unreachable";
    case Setup::Cancelled: return "cancelled";
    case Setup::Picked: return "picked";
    }
    return "";
}

struct AccessCase
{
    Setup setup;
    int32_t kind;     // offered for picking
    int pick;         // the entry picked (by name order); -1 cancels
    bool refresh;     // the result
    const char* told; // the one message shown (the pick's question is recorded too)
    const char* name; // the shape's name afterwards
    const char* offered;
};

class RepositoryAccessTest : public ::testing::TestWithParam<AccessCase>
{};

TEST_P(RepositoryAccessTest, BindsThePickedElementAtOnce)
{
    const AccessCase& c = GetParam();
    DialogFixture fixture;
    const wxString base = fixture.UseNewRepository();
    DialogFixture::StoreElement(base, Stored(AX_KindActor, "Clerk", "shop", "counts money"));
    const int32_t customer = DialogFixture::StoreElement(base, Stored(AX_KindActor, "Customer", "shop/front", "buys"));
    const int32_t order = DialogFixture::StoreElement(base, Stored(AX_KindClass, "Order", "shop", "an order"));
    AX_ElementShape shape(AX_KindActor, 60, 40);
    shape.SetElementName("Old");
    shape.SetShared(c.setup != Setup::NotShared);
    if (c.setup == Setup::Unreachable)
        UseRepository(*fixture.document, wxString::FromUTF8(fixture.documents.dir.File("missing")));
    ScriptedPrompt& prompt = fixture.documents.prompt;
    prompt.choices.push_back(c.pick);

    EXPECT_EQ(AX_RepositoryAccess::BindToPickedElement(fixture.frame, fixture.document->GetAXDiagram(), &shape, c.kind),
              c.refresh);
    EXPECT_EQ(shape.GetElementName(), c.name);
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0], c.told);
    if (c.offered)
    {
        ASSERT_EQ(prompt.offered.size(), 1u);
        EXPECT_EQ(wxJoin(prompt.offered[0], ','), c.offered);
    }
    // A pick that failed or was cancelled leaves the shape's flag alone.
    EXPECT_TRUE(shape.IsInRepository());
    if (c.setup != Setup::Picked)
    {
        EXPECT_EQ(shape.GetElementId(), 0);
        return;
    }
    const bool pickedClass = c.kind == AX_KindClass;
    EXPECT_EQ(shape.GetElementId(), pickedClass ? order : customer);
    EXPECT_EQ(shape.GetLocation(), pickedClass ? "shop" : "shop/front");
    EXPECT_EQ(shape.Element().documentation, pickedClass ? "an order" : "buys");
    EXPECT_EQ(shape.Element().taggedValues, "{stored}");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RepositoryAccessTest,
    ::testing::Values(AccessCase{Setup::NotShared, AX_KindActor, 1, false,
                                 "Element must be shared to access repository", "Old", nullptr},
                      // The missing file is met by the listing, which says so itself.
                      AccessCase{Setup::Unreachable, AX_KindActor, 1, false, "Accessing repository failed.", "Old",
                                 nullptr},
                      AccessCase{Setup::Cancelled, AX_KindActor, -1, false, "Select element", "Old", "Clerk,Customer"},
                      AccessCase{Setup::Picked, AX_KindActor, 1, true, "Select element", "Customer", "Clerk,Customer"},
                      // The class page picks among the classes whatever the shape.
                      AccessCase{Setup::Picked, AX_KindClass, 0, true, "Select element", "Order", "Order"}),
    [](const ::testing::TestParamInfo<AccessCase>& paramInfo) {
        const AccessCase& c = paramInfo.param;
        return CaseName({SetupWord(c.setup), c.kind == AX_KindClass ? "class" : "actor"});
    });
} // namespace
