// AX_ConfigRec: the persistent settings as a plain record, as the options dialog edits them.
#pragma once

#include <wx/string.h>

#include <tuple>

// Fields are named after their settings keys. A default-constructed record
// holds zeros, false and empty texts; the handler fills in the real defaults.
// Colour fields hold "red,green,blue" texts.
struct AX_ConfigRec
{
    int frameX = 0;
    int frameY = 0;
    int frameWidth = 0;
    int frameHeight = 0;
    int ptreeWidth = 0;
    bool ptreeVisi = false;
    int gridStyle = 0;
    int gridSpacing = 0;
    wxString userName;
    wxString company;
    wxString instDir;    // empty: not set
    wxString projFolder; // empty: not set
    wxString projFile;   // empty: no project open
    wxString projDir;    // empty: not set; may end with a separator
    wxString sourceDir;  // empty: the project folder
    wxString repository;
    wxString exportExt;
    wxString exportDir; // empty: not set
    bool useFocs = false;
    int geneLang = 0; // 1 C++, 2 Java, 3 C#, 4 plain C
    bool suppCImp = false;
    bool geneMark = false;
    wxString cppExt;
    wxString editor;
    wxString macros; // one name per line
    wxString backgroundCol;
    wxString elemFillCol;
    wxString elemFrameCol;
    wxString noteFillCol;
    wxString packFillCol;
    wxString statFillCol;
    wxString compFillCol;
    wxString messageCol;

    // Every field, for comparing records.
    auto Fields() const
    {
        return std::tie(frameX, frameY, frameWidth, frameHeight, ptreeWidth, ptreeVisi, gridStyle, gridSpacing,
                        userName, company, instDir, projFolder, projFile, projDir, sourceDir, repository, exportExt,
                        exportDir, useFocs, geneLang, suppCImp, geneMark, cppExt, editor, macros, backgroundCol,
                        elemFillCol, elemFrameCol, noteFillCol, packFillCol, statFillCol, compFillCol, messageCol);
    }
    bool operator==(const AX_ConfigRec& other) const { return Fields() == other.Fields(); }
    bool operator!=(const AX_ConfigRec& other) const { return !(*this == other); }
};
