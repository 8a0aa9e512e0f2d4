// The package dialog: the global flag reaches the shape on OK only.
#include "DialogFixture.h"
#include "DialogTestSupport.h"

#include "dialogs/package/PackageDialog.h"

#include "shapes/nodes/PackageShape.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>

namespace
{
TEST(PackageDialogTest, GlobalIsTakenOnOkOnly)
{
    DialogFixture fixture;
    // Cancel first, then OK, each with a new package and dialog, so the same edit is checked both
    // ways.
    for (const int button : {wxID_CANCEL, wxID_OK})
    {
        AX_PackageShape package;
        AX_PackageDialog dialog(nullptr, "Package", fixture.document->GetAXDiagram(), &package);
        auto* global = dynamic_cast<wxCheckBox*>(NamedChild(&dialog, "global"));
        ASSERT_NE(global, nullptr);
        // A new package starts not global.
        EXPECT_FALSE(global->GetValue());
        global->SetValue(true);
        Press(dialog, button);
        // Global only after OK.
        EXPECT_EQ(package.IsGlobal(), button == wxID_OK);
        EXPECT_TRUE(package.IsIconMode()) << "the disabled icon-mode box leaves the package's own flag";
    }
}
} // namespace
