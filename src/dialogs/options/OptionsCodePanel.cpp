// AX_OptionsCodePanel: layout and transfers of the code options.
#include "dialogs/options/OptionsCodePanel.h"

#include "dialogs/base/PageLayout.h"
#include "dialogs/base/TextCtrl.h"

#include "model/settings/ConfigRec.h"

#include <wx/checkbox.h>
#include <wx/choice.h>

#include <algorithm>

wxIMPLEMENT_CLASS(AX_OptionsCodePanel, AX_Panel);

AX_OptionsCodePanel::AX_OptionsCodePanel(wxWindow* notebook, AX_ConfigRec* record)
    : AX_Panel(notebook), m_record(record)
{
    AX_PageLayout layout(this);
    wxWindow* languageLabel = layout.MakeLabel("Engineering &language");
    // Index i stands for geneLang i + 1: C++ is 1, Java 2 and C# 3.
    const wxString languages[] = {"C++", "Java", "C#"};
    m_language = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, WXSIZEOF(languages), languages, 0,
                              wxDefaultValidator, "geneLang");
    // 76 wide at least, never narrower than its entries.
    m_language->SetMinSize(wxSize(std::max(76, m_language->GetBestSize().x), -1));
    layout.Row({languageLabel, m_language});
    layout.Gap(5);
    wxWindow* extensionLabel = layout.MakeLabel("C++ e&xtension");
    m_cppExt =
        new AX_TextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(36, -1), 0, wxDefaultValidator, "cppExt");
    m_cppExt->SetMinDigits(4);
    m_supportCImport = new wxCheckBox(this, wxID_ANY, "Support C &import");
    m_fullMarkers = new wxCheckBox(this, wxID_ANY, "Full code &markers");
    // The extension field and both checkboxes share one row.
    layout.Row({extensionLabel, m_cppExt, m_supportCImport, m_fullMarkers});
    layout.Gap(5);
    wxWindow* editorLabel = layout.MakeLabel("Source &editor");
    m_editor = new AX_TextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(280, -1), 0, wxDefaultValidator,
                               "editor");
    layout.Row({editorLabel, m_editor});
    layout.Gap(5);
    layout.Label("Macros to be i&gnored");
    // A multiline field for the ignored macros; it is added to the layout so that it takes the
    // page's extra height.
    m_macros = new AX_TextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(300, 120), wxTE_MULTILINE);
    layout.Add(m_macros, true, 1);
    layout.Finish(m_language);
}

void AX_OptionsCodePanel::TransferToControls()
{
    // With no record the controls keep their start values and nothing is written back.
    if (!m_record)
        return;
    // Example: geneLang 2 gives entry 1 and selects "Java"; geneLang 0 or 4 gives -1 or 3, both
    // outside 0..2, so nothing is selected.
    const int entry = m_record->geneLang - 1;
    m_language->SetSelection(entry >= 0 && static_cast<unsigned>(entry) < m_language->GetCount() ? entry : wxNOT_FOUND);
    m_cppExt->ChangeValue(m_record->cppExt);
    m_supportCImport->SetValue(m_record->suppCImp);
    m_fullMarkers->SetValue(m_record->geneMark);
    m_editor->ChangeValue(m_record->editor);
    m_macros->ChangeValue(m_record->macros);
}

void AX_OptionsCodePanel::TransferFromControls()
{
    if (!m_record)
        return;
    // With nothing selected the stored language is kept; for example, 4 stays 4 until the user
    // picks an entry.
    if (m_language->GetSelection() != wxNOT_FOUND)
        m_record->geneLang = m_language->GetSelection() + 1;
    // The extension, editor and macros are copied as typed, with no check.
    m_record->cppExt = m_cppExt->GetValue();
    m_record->suppCImp = m_supportCImport->GetValue();
    m_record->geneMark = m_fullMarkers->GetValue();
    m_record->editor = m_editor->GetValue();
    m_record->macros = m_macros->GetValue();
}
