// AX_ConfigHandler: the running program's settings, their store, derived colours, styles and fonts, and the path
// helpers.
#pragma once

#include "model/settings/ConfigRec.h"
#include "model/settings/Style.h"

#include <wx/colour.h>
#include <wx/fileconf.h>
#include <wx/string.h>

#include <memory>

class wxFont;

// The eight derived drawing styles, in slot order.
enum AX_StyleSlot
{
    AX_StyleElement,
    AX_StyleMessage,
    AX_StyleElement2,
    AX_StyleNote,  // text shapes
    AX_StyleNote2, // note shapes
    AX_StylePackage,
    AX_StyleState,
    AX_StyleComponent,
    AX_StyleSlotCount
};

// The persistent fields come first, as an AX_ConfigRec; everything else is
// derived from them by SetConfigRec. Paths use "/" (a stored "\" is accepted
// as a separator too).
class AX_ConfigHandler : public AX_ConfigRec
{
public:
    // Every field at its default; colours unset, styles default, no fonts.
    AX_ConfigHandler();

    // Reads every key present in config (a missing key, a number that does
    // not parse and a colour text that is not three integers keep the
    // field's value), creates the three fonts and derives colours and styles.
    // False, with nothing derived, when a font cannot be made (no toolkit).
    bool Load(wxConfigBase& config);
    // Writes every key and flushes the store. A failed write or flush is
    // told to the user (caption "Problem") and gives false.
    bool Save(wxConfigBase& config);

    void GetConfigRec(AX_ConfigRec& rec) const;
    // Takes every field of rec, except a colour text that does not parse
    // (the field keeps its value), then derives colours and styles.
    void SetConfigRec(const AX_ConfigRec& rec);

    // Three comma-separated decimal integers, red, green, blue, each taken
    // modulo 256 (-1 gives 255). False, with colour untouched, for any other text.
    static bool ParseColour(const wxString& text, wxColour& colour);

    // The location of a folder below the project folder ("/" separators, no
    // trailing one; empty for the project folder itself). A folder outside the
    // project comes back unchanged (with "\" turned into "/").
    wxString MakeProjectRelative(const wxString& folder) const;
    // A file as the project tree finds it: its package's location and its
    // name ("DesignView/Diagram.tsc"); only the name for a file outside the
    // project's packages.
    wxString MakeProjectFileName(const wxString& path) const;
    // The project folder joined with a location.
    wxString MakeAbsolutePath(const wxString& location) const;
    // The source folder of a package location: "sourceDir" (the project folder
    // when not set) joined with the location less a leading "DesignView/";
    // "DesignView" itself is the source folder.
    wxString GetSourceFolder(const wxString& location) const;
    void GetSourceFolder(wxString& path, const wxString& location) const { path = GetSourceFolder(location); }
    // Creates every missing folder of path, parents first; callers pass depth 0.
    // Gives up above 50 levels; failures are not reported.
    static void MakeDirectories(const wxString& path, int depth = 0);

    const wxColour& GetBackgroundColour() const { return m_backgroundColour; }
    const wxColour& GetElemFrameColour() const { return m_elemFrameColour; }
    const wxColour& GetElemFillColour() const { return m_elemFillColour; }
    const wxColour& GetNoteFillColour() const { return m_noteFillColour; }
    const wxColour& GetPackFillColour() const { return m_packFillColour; }
    const wxColour& GetStatFillColour() const { return m_statFillColour; }
    const wxColour& GetCompFillColour() const { return m_compFillColour; }
    const wxColour& GetMessageColour() const { return m_messageColour; }

    const AX_Style& GetStyle(AX_StyleSlot slot) const { return m_styles[slot]; }

    // Fonts from the toolkit's shared font list (not owned); null before Load.
    wxFont* GetNormalFont() const { return m_normalFont; }
    wxFont* GetUnderlinedFont() const { return m_underlinedFont; }
    wxFont* GetSmallFont() const { return m_smallFont; }

private:
    bool CreateFonts();
    void DeriveColoursAndStyles();

    wxColour m_backgroundColour;
    wxColour m_elemFrameColour;
    wxColour m_elemFillColour;
    wxColour m_noteFillColour;
    wxColour m_packFillColour;
    wxColour m_statFillColour;
    wxColour m_compFillColour;
    wxColour m_messageColour;
    AX_Style m_styles[AX_StyleSlotCount];
    wxFont* m_normalFont = nullptr;
    wxFont* m_underlinedFont = nullptr;
    wxFont* m_smallFont = nullptr;
};

extern AX_ConfigHandler AX_TheConfigHandler;

// The vendor and application names of the settings store.
extern const wxString AX_SettingsVendorName;
extern const wxString AX_SettingsAppName;

// Opens the settings store on localFile, or, when it is empty, on the
// program's file under the XDG config folder ($XDG_CONFIG_HOME or ~/.config,
// named after the application; needs a running wx application). Creates the
// file's folder; environment variables in values are never expanded.
std::unique_ptr<wxFileConfig> AX_OpenSettingsStore(const wxString& localFile = wxString());
