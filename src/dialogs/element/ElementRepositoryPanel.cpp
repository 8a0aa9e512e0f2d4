// AX_ElementRepositoryPanel: layout, transfers and the element-id check of the Repository page.
#include "dialogs/element/ElementRepositoryPanel.h"

#include "dialogs/base/PageLayout.h"
#include "dialogs/base/TextCtrl.h"

#include "diagram/document/Diagram.h"
#include "model/repository/ElementRepository.h"
#include "model/support/FileHelpers.h"
#include "model/support/Prompt.h"
#include "shapes/ElementKindTable.h"
#include "shapes/element/ElementShape.h"

#include <wx/button.h>
#include <wx/checkbox.h>

#include <algorithm>
#include <cerrno>
#include <limits>

// Edits whether an element shape is shared, its element id and its location. Clicking the shared
// box writes it to the shape at once and enables the two fields. The id and location reach the
// shape only through TransferFromControls after CheckControls has passed. CheckControls skips the
// id while the field still shows the shape's own id. Otherwise it parses the text, rejects bad
// numbers and asks RefuseId, which lists the repository's elements of the shape's kind and accepts
// the id only if one matches. "localize" fills the location from the diagram's package path.
wxIMPLEMENT_CLASS(AX_ElementRepositoryPanel, AX_Panel);

namespace
{
constexpr int kSharedId = 6010;
constexpr int kLocalizeId = 6011;

wxString ShownId(int32_t id)
{
    // The id is shown as unsigned, so a stored -1 appears as 4294967295. IdUnchanged compares
    // against this same text, so an untouched negative id passes without a check.
    return wxString::Format("%u", static_cast<uint32_t>(id));
}
} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(AX_ElementRepositoryPanel, AX_Panel)
    EVT_CHECKBOX(kSharedId, AX_ElementRepositoryPanel::OnSharedClicked)
    EVT_BUTTON(kLocalizeId, AX_ElementRepositoryPanel::OnLocalize)
wxEND_EVENT_TABLE()
// clang-format on

AX_ElementRepositoryPanel::AX_ElementRepositoryPanel(wxWindow* notebook, AX_Diagram* diagram, AX_ElementShape* shape,
                                                     const wxPoint&, const wxSize&)
    : AX_Panel(notebook), m_diagram(diagram), m_shape(shape)
{
    AX_PageLayout layout(this);
    m_shared =
        new wxCheckBox(this, kSharedId, "shared", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "check");
    wxWindow* idLabel = layout.MakeLabel("EID");
    m_elementId =
        new AX_TextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(60, -1), 0, wxDefaultValidator, "text");
    m_elementId->SetMinDigits(10);
    wxWindow* locationLabel = layout.MakeLabel("Location");
    m_location =
        new AX_TextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(320, -1), 0, wxDefaultValidator, "text");
    m_localize =
        new wxButton(this, kLocalizeId, "localize", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button");
    m_localize->SetMinSize(wxSize(54, 22));
    layout.Gap(10);
    layout.Row({m_shared, idLabel, m_elementId});
    layout.Gap(10);
    layout.Add(locationLabel);
    layout.Add(m_location, true);
    layout.Gap(10);
    layout.Add(m_localize);
    layout.Finish(m_shared);
    // The enabling follows the shape at build time. TransferToControls sets the box but not the
    // enabling; only OnSharedClicked changes it afterwards.
    const bool shared = m_shape && m_shape->IsShared();
    m_elementId->Enable(shared);
    m_location->Enable(shared);
}

void AX_ElementRepositoryPanel::TransferToControls()
{
    if (!m_shape)
        return;
    m_shared->SetValue(m_shape->IsShared());
    m_elementId->ChangeValue(ShownId(m_shape->GetElementId()));
    m_location->ChangeValue(m_shape->GetLocation());
}

void AX_ElementRepositoryPanel::TransferFromControls()
{
    if (!m_shape)
        return;
    // The flag is written again from the box, so OK leaves the shape matching whatever the box
    // shows.
    m_shape->SetShared(m_shared->GetValue());
    // CheckControls passed: the field shows the shape's id or an id in range.
    long long id = 0;
    // An unchanged field is skipped, so the unsigned display of a negative id is never parsed
    // back. A parsed id lies within 0 to INT32_MAX after CheckControls, so the cast keeps its
    // value.
    if (!IdUnchanged() && m_elementId->GetValue().Strip(wxString::both).ToLongLong(&id))
        m_shape->Element().elementId = static_cast<int32_t>(id);
    m_shape->SetLocation(m_location->GetValue());
}

bool AX_ElementRepositoryPanel::IdUnchanged() const
{
    // Both sides are compared trimmed of spaces, so " 42 " still counts as the shown id 42.
    return m_shape && m_elementId->GetValue().Strip(wxString::both) == ShownId(m_shape->GetElementId());
}

bool AX_ElementRepositoryPanel::CheckControls()
{
    // A null shape, or an id left as shown, needs no repository access.
    if (!m_shape || IdUnchanged())
        return true;
    const wxString typed = m_elementId->GetValue().Strip(wxString::both);
    long long id = 0;
    wxString refusal;
    // The checks run from cheapest to dearest: parse, sign, range, then the repository listing.
    // For example, "12x" is not a whole number, "-3" is negative, and "2147483648" is too large.
    if (!typed.ToLongLong(&id))
        refusal = "Element id \"" + typed + "\" is not a whole number.";
    else if (id < 0)
        refusal = "Element id " + typed + " is negative.";
    else if (id > std::numeric_limits<int32_t>::max())
        refusal = "Element id " + typed + " is too large.";
    else
        refusal = RefuseId(id);
    // An empty refusal means RefuseId found an element of this kind with the id.
    if (refusal.empty())
        return true;
    AX_GetPrompt().Tell(refusal, "Problem", AX_Prompt::Icon::Warning);
    // Focus goes to the id field so that it can be corrected; returning false is the refusal.
    m_elementId->SetFocus();
    return false;
}

wxString AX_ElementRepositoryPanel::RefuseId(long long id) const
{
    // A repository object is made for each check and freed on return. A null diagram gets the same
    // message as a repository object that cannot be made.
    std::unique_ptr<AX_ElementRepository> repository =
        m_diagram ? AX_NewElementRepository(m_diagram->GetRepositoryPath()) : nullptr;
    if (!repository)
        return "Cannot access element repository.";
    // A missing or locked repository is the listing's to meet (a lock first
    // asks whether to try again); its failure tells where and why. A load
    // could not tell a repository out of reach from an id it lacks.
    AX_ElementList elements;
    // errno is cleared so that a nonzero value after a failed listing comes from the listing, and
    // a zero adds no error text to the message.
    errno = 0;
    if (!repository->GetElementList(m_shape->GetKindCode(), wxString(), elements))
    {
        const int error = errno;
        return AX_FileFailureMessage("Accessing repository failed.", repository->BasePath(),
                                     error == 0 ? wxString() : AX_FileErrorText(error));
    }
    // Only elements of the shape's kind are listed, so an id that belongs to another kind finds no
    // match and is refused below.
    if (std::any_of(elements.begin(), elements.end(),
                    [id](const AX_ElementListItem& element) { return element.elementId == id; }))
        return wxString();
    return wxString::Format("The element repository holds no %s with element id %lld.",
                            AX_GetElementKindName(m_shape->GetKindCode()), id);
}

void AX_ElementRepositoryPanel::OnSharedClicked(wxCommandEvent& event)
{
    // The fields are enabled from the event's state. Unchecking keeps their text, and
    // TransferFromControls still writes the location on OK.
    const bool shared = event.IsChecked();
    m_elementId->Enable(shared);
    m_location->Enable(shared);
    if (m_shape)
        m_shape->SetShared(shared);
}

void AX_ElementRepositoryPanel::OnLocalize(wxCommandEvent&)
{
    if (!m_diagram)
        return;
    wxString package;
    // GetPackagePath fills the string passed in. Backslashes then become forward slashes, so a\b
    // becomes a/b. The field changes even while it is disabled.
    m_diagram->GetPackagePath(package);
    package.Replace("\\", "/");
    m_location->ChangeValue(package);
}
