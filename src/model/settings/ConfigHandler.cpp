// Settings keys with their defaults, loading and saving them, derived styles and path helpers.
#include "model/settings/ConfigHandler.h"

#include "model/settings/SettingsStore.h"
#include "model/support/Prompt.h"

#include <wx/confbase.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/log.h>
#include <wx/stdpaths.h>

#include <climits>

const wxString AX_SettingsVendorName = "Tessaron";
const wxString AX_SettingsAppName = "Tessaron 2.0";

namespace
{

// Picks the member pointer a key uses: Int takes intField, Flag takes flagField, and Text and
// Colour both take textField. A Colour text must also pass ParseColour when it is read and when a
// record is set.
enum class KeyType
{
    Int,
    Flag,
    Text,
    Colour
};

// One settings key: its type, the record field it fills and its default.
struct KeyInfo
{
    const char* key;
    KeyType type;
    // Only the pointer that matches type is set; the helpers below set the other two to null.
    int AX_ConfigRec::*intField;
    bool AX_ConfigRec::*flagField;
    wxString AX_ConfigRec::*textField;
    // Also holds a Flag's default, as 0 or 1.
    int intDefault;
    const char* textDefault;
};

constexpr KeyInfo Int(const char* key, int AX_ConfigRec::*field, int value)
{
    return {key, KeyType::Int, field, nullptr, nullptr, value, ""};
}
constexpr KeyInfo Flag(const char* key, bool AX_ConfigRec::*field, bool value)
{
    return {key, KeyType::Flag, nullptr, field, nullptr, value ? 1 : 0, ""};
}
constexpr KeyInfo Text(const char* key, wxString AX_ConfigRec::*field, const char* value)
{
    return {key, KeyType::Text, nullptr, nullptr, field, 0, value};
}
constexpr KeyInfo Colour(const char* key, wxString AX_ConfigRec::*field, const char* value)
{
    return {key, KeyType::Colour, nullptr, nullptr, field, 0, value};
}

// Folder settings default to empty, "not set"; "sourceDir" then means the
// project folder.
const KeyInfo kKeys[] = {
    Int("frameX", &AX_ConfigRec::frameX, 20),
    Int("frameY", &AX_ConfigRec::frameY, 20),
    Int("frameWidth", &AX_ConfigRec::frameWidth, 770),
    Int("frameHeight", &AX_ConfigRec::frameHeight, 560),
    Int("ptreeWidth", &AX_ConfigRec::ptreeWidth, 148),
    Flag("ptreeVisi", &AX_ConfigRec::ptreeVisi, true),
    Int("gridStyle", &AX_ConfigRec::gridStyle, 1),
    Int("gridSpacing", &AX_ConfigRec::gridSpacing, 5),
    Text("userName", &AX_ConfigRec::userName, ""),
    Text("company", &AX_ConfigRec::company, ""),
    Text("instDir", &AX_ConfigRec::instDir, ""),
    Text("projFolder", &AX_ConfigRec::projFolder, ""),
    Text("projFile", &AX_ConfigRec::projFile, ""),
    Text("projDir", &AX_ConfigRec::projDir, ""),
    Text("sourceDir", &AX_ConfigRec::sourceDir, ""),
    Text("repository", &AX_ConfigRec::repository, ""),
    Text("exportExt", &AX_ConfigRec::exportExt, ".emf"),
    Text("exportDir", &AX_ConfigRec::exportDir, ""),
    Flag("useFocs", &AX_ConfigRec::useFocs, true),
    Int("geneLang", &AX_ConfigRec::geneLang, 1),
    Flag("suppCImp", &AX_ConfigRec::suppCImp, true),
    Flag("geneMark", &AX_ConfigRec::geneMark, true),
    Text("cppExt", &AX_ConfigRec::cppExt, ".cpp"),
    Text("editor", &AX_ConfigRec::editor, ""),
    Text("macros", &AX_ConfigRec::macros, ""),
    Colour("backgroundCol", &AX_ConfigRec::backgroundCol, "245,245,245"),
    Colour("elemFillCol", &AX_ConfigRec::elemFillCol, "255,255,255"),
    Colour("elemFrameCol", &AX_ConfigRec::elemFrameCol, "0,0,0"),
    Colour("noteFillCol", &AX_ConfigRec::noteFillCol, "255,233,233"),
    Colour("packFillCol", &AX_ConfigRec::packFillCol, "115,205,235"),
    Colour("statFillCol", &AX_ConfigRec::statFillCol, "215,235,230"),
    Colour("compFillCol", &AX_ConfigRec::compFillCol, "255,235,205"),
    Colour("messageCol", &AX_ConfigRec::messageCol, "0,0,0"),
};

// Reads one key into the record; anything missing or unreadable keeps the field.
void ReadKey(const wxConfigBase& config, const KeyInfo& info, AX_ConfigRec& rec)
{
    if (info.type == KeyType::Int || info.type == KeyType::Flag)
    {
        long value = 0;
        // A long can be wider than int, so a stored number outside the int range is skipped as
        // unreadable. For example, 4294967296 leaves the field as it was.
        if (!config.Read(info.key, &value) || value < INT_MIN || value > INT_MAX)
            return;
        if (info.type == KeyType::Int)
            rec.*info.intField = static_cast<int>(value);
        else
            rec.*info.flagField = value != 0;
        return;
    }
    wxString text;
    if (!config.Read(info.key, &text))
        return;
    wxColour unused;
    // A colour text that does not parse keeps the old text. "255,0" has only two parts, so it
    // fails.
    if (info.type == KeyType::Colour && !AX_ConfigHandler::ParseColour(text, unused))
        return;
    rec.*info.textField = text;
}

// Gives the store's result for one key; Save combines these results. Flags go out as 0 or 1, which
// ReadKey reads back.
bool WriteKey(wxConfigBase& config, const KeyInfo& info, const AX_ConfigRec& rec)
{
    switch (info.type)
    {
    case KeyType::Int: return config.Write(info.key, static_cast<long>(rec.*info.intField));
    case KeyType::Flag: return config.Write(info.key, static_cast<long>(rec.*info.flagField ? 1 : 0));
    default: return config.Write(info.key, rec.*info.textField);
    }
}

// A value modulo 256 from a run of decimal digits with an optional sign and
// blanks around it; digits are folded in one by one, so no length overflows.
bool ParseComponent(const wxString& text, unsigned char& component)
{
    wxString part = text;
    // Blanks are trimmed before the sign is checked, so " -1 " parses.
    part.Trim(true).Trim(false);
    bool negative = false;
    if (!part.empty() && (part[0] == '-' || part[0] == '+'))
    {
        negative = part[0] == '-';
        part.erase(0, 1);
    }
    if (part.empty())
        return false;
    unsigned value = 0;
    for (const wxUniChar c : part)
    {
        if (c < '0' || c > '9')
            return false;
        // Taking the remainder at each step keeps value below 256, so value * 10 + 9 never
        // overflows. "300" goes 3, 30, then 300 % 256 = 44.
        value = (value * 10 + static_cast<unsigned>(c - '0')) % 256;
    }
    // A negative text wraps around: "-1" gives 255, and "-0" gives (256 - 0) % 256 = 0.
    component = static_cast<unsigned char>(negative ? (256 - value) % 256 : value);
    return true;
}

bool IsUnsetFolder(const wxString& folder)
{
    // A lone backslash also counts as unset.
    return folder.empty() || folder == "\\";
}

wxString Slashed(const wxString& path)
{
    wxString result = path;
    result.Replace("\\", "/");
    return result;
}

wxString WithoutTrailingSeparators(const wxString& path)
{
    wxString result = Slashed(path);
    // Removes every trailing separator: "C:\proj\\" becomes "C:/proj", and "/" becomes empty.
    while (!result.empty() && result.Last() == '/')
        result.RemoveLast();
    return result;
}

// A folder joined with a relative path; an unset folder leaves the path
// relative to the working folder.
wxString JoinPath(const wxString& folder, const wxString& rest)
{
    if (IsUnsetFolder(folder))
        return rest;
    const wxString base = WithoutTrailingSeparators(folder);
    if (rest.empty())
        return base.empty() ? wxString("/") : base;
    return base + "/" + rest;
}

} // namespace

// Only the record fields get their defaults here. The derived colours, the styles and the fonts
// wait for Load or SetConfigRec.
AX_ConfigHandler::AX_ConfigHandler()
{
    for (const KeyInfo& info : kKeys)
    {
        if (info.type == KeyType::Int)
            this->*info.intField = info.intDefault;
        else if (info.type == KeyType::Flag)
            this->*info.flagField = info.intDefault != 0;
        else
            this->*info.textField = info.textDefault;
    }
}

// The fonts must exist before SetConfigRec, because each derived style takes m_normalFont. If a
// font fails, the fields read so far stay read.
bool AX_ConfigHandler::Load(wxConfigBase& config)
{
    for (const KeyInfo& info : kKeys)
        ReadKey(config, info, *this);
    if (!CreateFonts())
        return false;
    SetConfigRec(*this);
    return true;
}

bool AX_ConfigHandler::Save(wxConfigBase& config)
{
    bool written = true;
    // WriteKey is called first, so every key is still written after an earlier failure.
    for (const KeyInfo& info : kKeys)
        written = WriteKey(config, info, *this) && written;
    {
        // The store would pop up its own log box; the user gets one message below.
        wxLogNull quiet;
        // Flushes even after a failed write, and only after every key is written.
        written = config.Flush() && written;
    }
    if (!written)
        AX_GetPrompt().Tell("Cannot save the settings.", "Problem", AX_Prompt::Icon::Error);
    return written;
}

void AX_ConfigHandler::GetConfigRec(AX_ConfigRec& rec) const
{
    rec = *this;
}

void AX_ConfigHandler::SetConfigRec(const AX_ConfigRec& rec)
{
    // Works on a copy, so that a bad colour text can be replaced by the current one before
    // anything is assigned.
    AX_ConfigRec taken = rec;
    wxColour unused;
    for (const KeyInfo& info : kKeys)
    {
        if (info.type == KeyType::Colour && !ParseColour(taken.*info.textField, unused))
            taken.*info.textField = this->*info.textField;
    }
    // Assigns only the record part; the derived colours, the styles and the font pointers stay
    // until the call below.
    static_cast<AX_ConfigRec&>(*this) = taken;
    DeriveColoursAndStyles();
}

bool AX_ConfigHandler::ParseColour(const wxString& text, wxColour& colour)
{
    // An escape of '\0' turns escaping off, so every comma splits.
    const wxArrayString parts = wxSplit(text, ',', '\0');
    // Exactly three parts: "1,2,3,4" and "" both fail.
    if (parts.size() != 3)
        return false;
    unsigned char rgb[3];
    for (size_t i = 0; i < 3; ++i)
    {
        if (!ParseComponent(parts[i], rgb[i]))
            return false;
    }
    // Only reached when all three parts parse, which leaves colour untouched on any failure.
    colour.Set(rgb[0], rgb[1], rgb[2]);
    return true;
}

void AX_ConfigHandler::DeriveColoursAndStyles()
{
    // The result is not checked. The texts here are table defaults or texts that passed
    // ParseColour in ReadKey or SetConfigRec.
    ParseColour(backgroundCol, m_backgroundColour);
    ParseColour(elemFrameCol, m_elemFrameColour);
    ParseColour(elemFillCol, m_elemFillColour);
    ParseColour(noteFillCol, m_noteFillColour);
    ParseColour(packFillCol, m_packFillColour);
    ParseColour(statFillCol, m_statFillColour);
    ParseColour(compFillCol, m_compFillColour);
    ParseColour(messageCol, m_messageColour);

    const wxColour& frame = m_elemFrameColour;
    // One fill per AX_StyleSlot, in enum order. Element2 repeats the element fill, Note and Note2
    // share the note fill, and the Message slot is filled with the message colour.
    const wxColour fills[AX_StyleSlotCount] = {m_elemFillColour, m_messageColour,  m_elemFillColour, m_noteFillColour,
                                               m_noteFillColour, m_packFillColour, m_statFillColour, m_compFillColour};
    for (int slot = 0; slot < AX_StyleSlotCount; ++slot)
    {
        // The Message slot draws its line and text in the message colour; every other slot uses
        // the element frame colour.
        const wxColour& line = slot == AX_StyleMessage ? m_messageColour : frame;
        // The text colour equals the line colour. Every style shares m_normalFont, which is null
        // until CreateFonts succeeds.
        m_styles[slot] = AX_Style(fills[slot], line, line, m_normalFont);
    }
}

bool AX_ConfigHandler::CreateFonts()
{
    // The font list exists only once the toolkit is up.
    if (!wxTheFontList)
        return false;
    // Fonts come from the toolkit's shared list and are not owned here; a font that is not OK
    // counts as missing.
    auto make = [](int points, bool underlined) {
        wxFont* font = wxTheFontList->FindOrCreateFont(points, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL,
                                                       wxFONTWEIGHT_NORMAL, underlined);
        return font && font->IsOk() ? font : nullptr;
    };
    m_normalFont = make(10, false);
    m_underlinedFont = make(10, true);
    m_smallFont = make(8, false);
    // If any of the three is missing the result is false, though the fonts that were made stay
    // set.
    return m_normalFont && m_underlinedFont && m_smallFont;
}

wxString AX_ConfigHandler::MakeProjectRelative(const wxString& folder) const
{
    // With no project folder there is nothing to be relative to.
    if (IsUnsetFolder(projDir))
        return Slashed(folder);
    const wxString project = WithoutTrailingSeparators(projDir);
    const wxString path = WithoutTrailingSeparators(folder);
    if (path == project)
        return wxString();
    // The added "/" keeps "/p/other" from matching inside a project "/pot". Project "/p/" with
    // folder "/p/DesignView/" gives "DesignView".
    const wxString prefix = project + "/";
    if (path.StartsWith(prefix))
        return path.Mid(prefix.length());
    // The folder comes back without its trailing separators removed.
    return Slashed(folder);
}

wxString AX_ConfigHandler::MakeProjectFileName(const wxString& path) const
{
    const wxFileName file(path);
    const wxString folder = file.GetPath();
    const wxString location = MakeProjectRelative(folder);
    // The location is a package only when it is neither empty nor the folder given back unchanged.
    // With project "/p", "/p/DesignView/D.tsc" gives "DesignView/D.tsc", while "/p/D.tsc" and any
    // file outside the project give just the name.
    const bool inPackage = !location.empty() && location != Slashed(folder);
    return inPackage ? location + "/" + file.GetFullName() : file.GetFullName();
}

wxString AX_ConfigHandler::MakeAbsolutePath(const wxString& location) const
{
    // Project "/p/" with location "DesignView" gives "/p/DesignView". An unset project folder
    // leaves the location relative.
    return JoinPath(projDir, Slashed(location));
}

wxString AX_ConfigHandler::GetSourceFolder(const wxString& location) const
{
    // "DesignView" is the source folder itself, as its packages' folders
    // are the source folder's: includes between the two must meet.
    wxString rest = Slashed(location);
    // The prefix includes the slash, so "DesignViewX/a" is not stripped.
    if (rest == "DesignView")
        rest.clear();
    else if (rest.StartsWith("DesignView/"))
        rest.erase(0, wxString("DesignView/").length());
    // An unset sourceDir falls back to projDir; if both are unset, the rest stays relative.
    return JoinPath(IsUnsetFolder(sourceDir) ? projDir : sourceDir, rest);
}

void AX_ConfigHandler::MakeDirectories(const wxString& path, int depth)
{
    // A trailing separator names the same folder; only the root keeps one.
    wxString folder = WithoutTrailingSeparators(path);
    // The depth limit ends the recursion on very deep paths. An empty folder, such as the root "/"
    // after stripping, stops at once.
    if (depth > 50 || folder.empty())
        return;
    const size_t slash = folder.rfind('/');
    // "/a" has the parent "" and stops there; the relative "a/b" has the parent "a".
    const wxString parent = slash == wxString::npos ? wxString() : folder.Left(slash);
    // Walks up only while folders are missing, so an existing folder costs one check.
    if (wxFileName::Exists(folder))
        return;
    if (!parent.empty())
        MakeDirectories(parent, depth + 1);
    // Suppresses the toolkit's error box; a failure is ignored. The parents were made above, so no
    // recursive flag is needed.
    wxLogNull quiet;
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, 0);
}

std::unique_ptr<wxFileConfig> AX_OpenSettingsStore(const wxString& localFile)
{
    wxString file = localFile;
    if (file.empty())
    {
        // The XDG layout must be set before GetUserConfigDir is asked, so that it gives the XDG
        // folder.
        wxStandardPaths::Get().SetFileLayout(wxStandardPaths::FileLayout_XDG);
        // Named here rather than by wxFileConfig, which would take ".0" for an
        // extension and call the file "Tessaron 2.conf".
        file = wxStandardPaths::Get().GetUserConfigDir() + "/" + AX_SettingsAppName + ".conf";
    }
    // The folder must exist before the store's first flush, which makes its temporary file beside
    // the target.
    AX_ConfigHandler::MakeDirectories(wxFileName(file).GetPath());
    auto config = std::make_unique<AX_SettingsStore>(AX_SettingsAppName, AX_SettingsVendorName, file);
    // Values such as "$HOME/x" stay as literal text.
    config->SetExpandEnvVars(false);
    return config;
}

// Defined last: its constructor reads the tables above, which must be built first.
AX_ConfigHandler AX_TheConfigHandler;
