// AX_ClassCodePanel: layout, transfers and the path rules of the class's Code page.
#include "dialogs/class/ClassCodePanel.h"

#include "dialogs/base/PageLayout.h"
#include "dialogs/base/TextCtrl.h"

#include "model/settings/ConfigHandler.h"
#include "model/settings/SourceLanguage.h"
#include "model/support/FileHelpers.h"
#include "shapes/nodes/ClassShape.h"

#include <wx/checkbox.h>
#include <wx/choice.h>

#include <algorithm>

// The event table below routes both check boxes and the language choice to OnCodeControlChanged,
// so a change to any of them refreshes the choice, the file text and which controls are enabled.
wxIMPLEMENT_CLASS(AX_ClassCodePanel, AX_Panel);

// clang-format off
wxBEGIN_EVENT_TABLE(AX_ClassCodePanel, AX_Panel)
    EVT_CHECKBOX(AX_ClassCodePanel::kCustomLanguageId, AX_ClassCodePanel::OnCodeControlChanged)
    EVT_CHOICE(AX_ClassCodePanel::kLanguageId, AX_ClassCodePanel::OnCodeControlChanged)
    EVT_CHECKBOX(AX_ClassCodePanel::kCustomFileId, AX_ClassCodePanel::OnCodeControlChanged)
wxEND_EVENT_TABLE()
// clang-format on

namespace
{
// The choice's entries are languages 1 to 3.
constexpr int32_t kListedLanguages = 3;

// Maps language 1 to 3 onto entries 0 to 2, and clears the selection for any other value: language
// 2 selects "Java", while 0 or 4 leaves the choice showing nothing.
void SelectLanguage(wxChoice& choice, int32_t language)
{
    choice.SetSelection(language >= 1 && language <= kListedLanguages ? language - 1 : wxNOT_FOUND);
}
} // namespace

AX_ClassCodePanel::AX_ClassCodePanel(wxWindow* notebook, AX_ClassShape* shape) : AX_Panel(notebook), m_shape(shape)
{
    AX_PageLayout layout(this);
    m_customLanguage = new wxCheckBox(this, kCustomLanguageId, "Custom language", wxDefaultPosition, wxDefaultSize, 0,
                                      wxDefaultValidator, "check");
    const wxString languages[] = {"C++", "Java", "C#"};
    m_language = new wxChoice(this, kLanguageId, wxDefaultPosition, wxDefaultSize, kListedLanguages, languages, 0,
                              wxDefaultValidator, "choice");
    // 76 wide at least, never narrower than its entries.
    m_language->SetMinSize(wxSize(std::max(76, m_language->GetBestSize().x), -1));
    m_customFile = new wxCheckBox(this, kCustomFileId, "Custom source file", wxDefaultPosition, wxDefaultSize, 0,
                                  wxDefaultValidator, "check");
    m_file =
        new AX_TextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(300, -1), 0, wxDefaultValidator, "text");
    // Each check box sits in the same row as the control it enables.
    layout.Grid({{m_customLanguage, m_language}, {m_customFile, m_file}});
    layout.Finish(m_language);
}

void AX_ClassCodePanel::TransferToControls()
{
    if (!m_shape)
        return;
    const int32_t language = m_shape->GetCodeLanguage();
    m_customLanguage->SetValue(language != 0);
    // A stored 0 leaves the choice alone, because UpdateCodeControls below then selects the
    // geneLang setting (the check box is off).
    if (language != 0)
        SelectLanguage(*m_language, language);
    // The file text is loaded as stored, but when the stored path is empty UpdateCodeControls
    // replaces it with the default path and then applies the extension.
    m_customFile->SetValue(!m_shape->GetSourceFile().empty());
    m_file->ChangeValue(m_shape->GetSourceFile());
    UpdateCodeControls();
}

void AX_ClassCodePanel::TransferFromControls()
{
    if (!m_shape)
        return;
    // With "Custom language" checked but nothing selected (a stored language the choice lacks),
    // SetCodeLanguage is not called, so a stored 4 stays 4.
    if (!m_customLanguage->GetValue())
        m_shape->SetCodeLanguage(0);
    else if (m_language->GetSelection() != wxNOT_FOUND)
        m_shape->SetCodeLanguage(m_language->GetSelection() + 1);
    // An unchecked "Custom source file" stores the empty text, not the default path shown in the
    // disabled field.
    m_shape->SetSourceFile(m_customFile->GetValue() ? m_file->GetValue() : wxString());
}

void AX_ClassCodePanel::OnCodeControlChanged(wxCommandEvent&)
{
    UpdateCodeControls();
}

// The selection comes first. With no selection, a checked custom language falls back to the
// shape's stored code, and otherwise to geneLang; a stored 4 gives 4, so its extension is used.
int32_t AX_ClassCodePanel::ShownLanguage() const
{
    const int selection = m_language->GetSelection();
    if (selection != wxNOT_FOUND)
        return selection + 1;
    // A language the choice does not list stays what it was.
    if (m_customLanguage->GetValue() && m_shape && m_shape->GetCodeLanguage() != 0)
        return m_shape->GetCodeLanguage();
    return AX_TheConfigHandler.geneLang;
}

// The language is settled first because the extension depends on it. Then the default path is
// built, then the extension is rewritten, and last the enable states are set.
void AX_ClassCodePanel::UpdateCodeControls()
{
    // While unchecked, the choice always mirrors geneLang, which discards anything picked while it
    // was enabled.
    if (!m_customLanguage->GetValue())
        SelectLanguage(*m_language, AX_TheConfigHandler.geneLang);
    const wxString extension = AX_SourceFileExtension(ShownLanguage());
    if (!m_customFile->GetValue() && m_shape)
    {
        wxString folder = AX_TheConfigHandler.GetSourceFolder(m_shape->GetLocation());
        AX_StripTrailingBackslash(folder);
        m_file->ChangeValue(folder + "/" + m_shape->GetElementName() + extension);
    }
    // The extension is rewritten in custom paths too, so switching from C++ to Java changes a
    // typed file's extension. The text is written back only when it differs.
    const wxString rebuilt = WithExtension(m_file->GetValue(), extension);
    if (rebuilt != m_file->GetValue())
        m_file->ChangeValue(rebuilt);
    m_language->Enable(m_customLanguage->GetValue());
    m_file->Enable(m_customFile->GetValue());
}

// Only the last part of the path loses its extension, so "my.dir/Foo" keeps its folder and becomes
// "my.dir/Foo" plus the extension, and "a.b.h" becomes "a.b" plus the extension. Without a dot the
// extension is appended: "Foo" with ".java" gives "Foo.java".
wxString AX_ClassCodePanel::WithExtension(const wxString& path, const wxString& extension)
{
    wxString slashed = path;
    slashed.Replace("\\", "/");
    const size_t slash = slashed.rfind('/');
    wxString folder = slash == wxString::npos ? wxString() : slashed.Left(slash + 1);
    wxString base = slash == wxString::npos ? slashed : slashed.Mid(slash + 1);
    const size_t dot = base.rfind('.');
    if (dot != wxString::npos)
        base.Truncate(dot);
    // A path ending in a separator, such as "src\", has an empty base and is returned unchanged,
    // backslash included.
    if (base.empty())
        return path;
    if (folder.empty())
        return base + extension;
    AX_StripTrailingBackslash(folder);
    return folder + "/" + base + extension;
}
