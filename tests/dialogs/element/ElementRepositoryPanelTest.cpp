// The Repository page: the typed element id is checked against the repository; "shared" acts at once.
#include "DialogFixture.h"
#include "DialogTestSupport.h"

#include "dialogs/base/Dialog.h"
#include "dialogs/base/TextCtrl.h"
#include "dialogs/element/ElementRepositoryPanel.h"

#include "model/kinds/ElementKinds.h"
#include "model/support/FileHelpers.h"
#include "shapes/nodes/ActorShape.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/notebook.h>

#include <cerrno>

namespace
{
// The page alone on a notebook, as the class dialog holds it.
class RepositoryPageDialog : public AX_Dialog
{
public:
    // Puts the Repository panel alone on a notebook inside a bare dialog, so the panel's OK
    // handling and its check box can be tried without the rest of the element dialog.
    RepositoryPageDialog(AX_Diagram* diagram, AX_ElementShape* shape) : AX_Dialog(nullptr, wxID_ANY, "Actor")
    {
        CreateNotebook(1001, wxSize(394, 360));
        AddPage(new AX_ElementRepositoryPanel(GetNotebook(), diagram, shape), "Repository");
        FinishLayout(wxSize(434, 400));
    }
};

// Two actors and a class in a repository, the shape bound to the first actor.
struct RepositoryPageTest : public ::testing::Test
{
    // The ids are the ones StoreElement returns; the cases refer to them through placeholders
    // rather than fixed numbers.
    RepositoryPageTest()
    {
        base = fixture.UseNewRepository();
        own = DialogFixture::StoreElement(base, DialogFixture::ElementData(AX_KindActor, "Customer", "shop"));
        otherActor = DialogFixture::StoreElement(base, DialogFixture::ElementData(AX_KindActor, "Clerk", "shop"));
        aClass = DialogFixture::StoreElement(base, DialogFixture::ElementData(AX_KindClass, "Order", "shop"));
        shape.SetShared(true);
        shape.Element().elementId = own;
        shape.SetLocation("shop");
    }

    // The page's text controls by order: 0 is the element id, 1 the location.
    AX_TextCtrl* Field(wxDialog& dialog, int index) { return NthChild<AX_TextCtrl>(&dialog, index); }

    DialogFixture fixture;
    wxString base;
    int32_t own = 0;
    int32_t otherActor = 0;
    int32_t aClass = 0;
    AX_ActorShape shape;
};

struct IdCase
{
    const char* typed; // %S the shape's id, %A the other actor's, %C the class's
    // False makes the test point the document at a repository whose files are absent before the
    // page opens.
    bool reachable;
    // Part of the "Problem" text, %M standing for the missing repository's
    // path and the system's reason; null: taken.
    const char* refusal;
    const char* kept; // the id the shape holds after OK, as typed
};

class ElementIdCheckTest : public RepositoryPageTest, public ::testing::WithParamInterface<IdCase>
{
public:
    // Turns a row's placeholders into run-time values, e.g. "%A" into the other actor's id, and
    // "%M" into the missing path, a newline and the system's text for a missing file.
    wxString Expand(const wxString& text) const
    {
        wxString expanded = text;
        expanded.Replace("%M", missing + "\n" + AX_FileErrorText(ENOENT));
        expanded.Replace("%S", wxString::Format("%d", own));
        expanded.Replace("%A", wxString::Format("%d", otherActor));
        expanded.Replace("%C", wxString::Format("%d", aClass));
        return expanded;
    }

    // The base path of a repository whose files are not there.
    wxString missing = wxString::FromUTF8(fixture.documents.dir.File("missing"));
};

TEST_P(ElementIdCheckTest, TakesOnlyAnIdOfAnElementOfTheShapesKind)
{
    const IdCase& c = GetParam();
    if (!c.reachable)
        UseRepository(*fixture.document, missing);
    RepositoryPageDialog dialog(fixture.document->GetAXDiagram(), &shape);
    // Shown without a modal loop, so IsShown tells afterwards whether OK closed the dialog or a
    // refusal kept it open.
    dialog.Show();
    AX_TextCtrl* id = Field(dialog, 0);
    ASSERT_NE(id, nullptr);
    // The id field opens holding the shape's own id.
    EXPECT_EQ(id->GetValue(), Expand("%S"));
    id->ChangeValue(Expand(c.typed));
    Press(dialog, wxID_OK);
    std::vector<wxString>& shown = fixture.documents.prompt.shown;
    if (c.refusal)
    {
        EXPECT_TRUE(dialog.IsShown()) << "the dialog stays open";
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_TRUE(shown[0].Contains(Expand(c.refusal))) << shown[0];
        // A refused id leaves the shape bound to its own element.
        EXPECT_EQ(shape.GetElementId(), own);
    }
    else
    {
        EXPECT_FALSE(dialog.IsShown());
        // The streamed shown[0] is evaluated only when the check fails, that is, only when the
        // list is not empty.
        EXPECT_TRUE(shown.empty()) << shown[0];
    }
    // For a taken id this is the new binding, e.g. the other actor's id for "%A"; for every
    // refused row it is the shape's own id.
    EXPECT_EQ(wxString::Format("%d", shape.GetElementId()), Expand(c.kept));
}

// 4294967295 is past the largest int32_t, 2147483647, so it is refused as too large; "-1" gets its
// own message, and text with a trailing letter, or no text at all, is not a whole number.
INSTANTIATE_TEST_SUITE_P(
    Cases, ElementIdCheckTest,
    ::testing::Values(IdCase{"%A", true, nullptr, "%A"},
                      // An id left as shown is taken without asking the repository.
                      IdCase{" %S ", false, nullptr, "%S"}, IdCase{"%C", true, "holds no Actor with element id", "%S"},
                      IdCase{"4711", true, "holds no Actor with element id 4711", "%S"},
                      IdCase{"0", true, "holds no Actor", "%S"}, IdCase{"abc", true, "not a whole number", "%S"},
                      IdCase{"%Ax", true, "not a whole number", "%S"}, IdCase{"", true, "not a whole number", "%S"},
                      IdCase{"-1", true, "is negative", "%S"}, IdCase{"4294967295", true, "too large", "%S"},
                      // The repository's own listing meets the missing files and says where and why.
                      IdCase{"%A", false, "Accessing repository failed.\n%M", "%S"}),
    [](const ::testing::TestParamInfo<IdCase>& paramInfo) {
        const IdCase& c = paramInfo.param;
        // Names combine the typed text with the outcome and reachability; "%A" occurs twice but
        // differs in both of those parts.
        return CaseName({"typed", c.typed, c.refusal ? "refused" : "taken", c.reachable ? "" : "unreachable"});
    });

TEST_F(RepositoryPageTest, SharedActsAtOnceLocalizeAndFieldsOnlyOnOk)
{
    RepositoryPageDialog dialog(fixture.document->GetAXDiagram(), &shape);
    dialog.Show();
    auto* shared = dynamic_cast<wxCheckBox*>(NamedChild(&dialog, "check"));
    AX_TextCtrl* id = Field(dialog, 0);
    AX_TextCtrl* location = Field(dialog, 1);
    ASSERT_TRUE(shared && id && location);
    EXPECT_TRUE(shared->GetValue());
    EXPECT_TRUE(id->IsEnabled() && location->IsEnabled());
    EXPECT_EQ(location->GetValue(), "shop");

    // Button 6011 only rewrites the field: it gets the diagram's package path, with no backslash.
    Press(dialog, 6011);
    wxString package;
    fixture.document->GetAXDiagram()->GetPackagePath(package);
    EXPECT_FALSE(location->GetValue().Contains("\\"));
    EXPECT_EQ(location->GetValue(), package);
    EXPECT_EQ(shape.GetLocation(), "shop") << "the location changes on OK only";

    // SetValue sends no event, so the click is sent by hand to reach the page's handler.
    shared->SetValue(false);
    wxCommandEvent click(wxEVT_CHECKBOX, shared->GetId());
    click.SetInt(0);
    shared->GetEventHandler()->ProcessEvent(click);
    EXPECT_FALSE(shape.IsShared()) << "changed at once";
    EXPECT_FALSE(id->IsEnabled() || location->IsEnabled());
    // Cancel cannot undo the sharing change, because the page set it on the shape itself when the
    // box was clicked; the location, changed only in the field, stays "shop".
    Press(dialog, wxID_CANCEL);
    EXPECT_FALSE(shape.IsShared()) << "kept after Cancel";
    EXPECT_EQ(shape.GetLocation(), "shop");
}

TEST_F(RepositoryPageTest, AnUnsharedShapeShowsItsIdAndDisabledFields)
{
    // A shape never bound has id 0; the page shows "0" and disables both fields.
    AX_ActorShape loose;
    RepositoryPageDialog dialog(fixture.document->GetAXDiagram(), &loose);
    dialog.Show();
    EXPECT_EQ(Field(dialog, 0)->GetValue(), "0");
    EXPECT_FALSE(Field(dialog, 0)->IsEnabled());
    EXPECT_FALSE(Field(dialog, 1)->IsEnabled());
    EXPECT_TRUE(NamedChild(&dialog, "button")->IsEnabled()) << "localize stays enabled";
    SaveDialogPicture(dialog, "element-repository-page");
    // OK leaves the unshared shape's id at 0.
    Press(dialog, wxID_OK);
    EXPECT_EQ(loose.GetElementId(), 0);
}
} // namespace
