// AX_ClassCodePanel: a class's own generation language and source file.
#pragma once

#include "dialogs/base/Panel.h"

#include <cstdint>

class AX_ClassShape;
class AX_TextCtrl;
class wxCheckBox;
class wxChoice;

// Without "Custom language" the choice shows (disabled) the "geneLang"
// setting and OK stores 0; a language the choice lacks (plain C) is kept.
// Without "Custom source file" the file text shows the default path (the
// source folder of the shape's stored location, "/", its stored name, the
// language's extension) and OK stores the empty text. Every change of a code
// control gives the file text the extension of the language shown; OK
// stores the file text as it stands.
class AX_ClassCodePanel : public AX_Panel
{
    wxDECLARE_CLASS(AX_ClassCodePanel);

public:
    static constexpr int kCustomLanguageId = 6015;
    static constexpr int kLanguageId = 6016;
    static constexpr int kCustomFileId = 6017;

    // shape may be null: then the transfers do nothing.
    AX_ClassCodePanel(wxWindow* notebook, AX_ClassShape* shape);

    void TransferToControls() override;
    void TransferFromControls() override;

    void OnCodeControlChanged(wxCommandEvent& event);
    void UpdateCodeControls();

    // path with the extension replaced by extension: "\" read as "/", the
    // folder's trailing "/" dropped; a path naming no file is returned as it
    // is, and a path without folder stays without one.
    static wxString WithExtension(const wxString& path, const wxString& extension);

private:
    // The language the controls stand for (1 to 4), 0 when none is known.
    int32_t ShownLanguage() const;

    wxCheckBox* m_customLanguage;
    wxChoice* m_language;
    wxCheckBox* m_customFile;
    AX_TextCtrl* m_file;
    AX_ClassShape* m_shape;

    wxDECLARE_EVENT_TABLE();
};
