// Reading Windows metafiles (with or without the placeable header) into records, and playing a few back.
#pragma once

#include <wx/gdicmn.h>
#include <wx/object.h>
#include <wx/string.h>

#include <memory>
#include <string>
#include <vector>

class wxDC;
class wxGDIObject;

// Record function numbers of the Windows metafile format.
enum wxMetaFunction
{
    META_SETBKMODE = 0x0102,
    META_SETMAPMODE = 0x0103,
    META_SETBKCOLOR = 0x0201,
    META_SETTEXTCOLOR = 0x0209,
    META_SETWINDOWORG = 0x020B,
    META_SETWINDOWEXT = 0x020C,
    META_LINETO = 0x0213,
    META_MOVETO = 0x0214,
    META_EXCLUDECLIPRECT = 0x0415,
    META_INTERSECTCLIPRECT = 0x0416,
    META_ELLIPSE = 0x0418,
    META_RECTANGLE = 0x041B,
    META_SETPIXEL = 0x041F,
    META_ROUNDRECT = 0x061C,
    META_TEXTOUT = 0x0521,
    META_POLYGON = 0x0324,
    META_POLYLINE = 0x0325,
    META_SELECTOBJECT = 0x012D,
    META_DELETEOBJECT = 0x01F0,
    META_CREATEPALETTE = 0x00F7,
    META_CREATEBRUSH = 0x00F8,
    META_CREATEPATTERNBRUSH = 0x01F9,
    META_DIBCREATEPATTERNBRUSH = 0x0142,
    META_CREATEPENINDIRECT = 0x02FA,
    META_CREATEFONTINDIRECT = 0x02FB,
    META_CREATEBRUSHINDIRECT = 0x02FC,
    META_CREATEBITMAPINDIRECT = 0x02FD,
    META_CREATEBITMAP = 0x06FE,
    META_CREATEREGION = 0x06FF
};

// The key that starts a placeable metafile.
constexpr uint32_t oglPLACEABLE_KEY = 0x9AC6CDD7u;

// One record read from a metafile; the meaning of the parameters depends on the function.
class wxMetaRecord : public wxObject
{
public:
    explicit wxMetaRecord(int function) : metaFunction(function) {}

    int metaFunction;
    long param1 = 0;
    long param2 = 0;
    long param3 = 0;
    long param4 = 0;
    long param5 = 0;
    long param6 = 0;
    long param7 = 0;
    long param8 = 0;
    wxString stringParam;
    std::vector<wxRealPoint> points;
    // The pen, brush or font made for a creation record; null for the other records
    // and for objects this reader does not make. From wx's shared lists, not owned.
    wxGDIObject* gdiObject = nullptr;
};

class wxXMetaFile : public wxObject
{
public:
    wxXMetaFile() = default;
    explicit wxXMetaFile(const wxString& file);

    // Reads a metafile from disk, replacing what was read before. False when the file
    // cannot be opened or is not a metafile, or when a record is malformed (smaller
    // than its fields); a record cut off by the end of the file ends the reading.
    bool ReadFile(const wxString& file);
    // The same from bytes in memory.
    bool ReadBytes(const std::string& bytes);
    // Replays moves, lines, rectangles and rounded rectangles onto dc; always true.
    bool Play(wxDC& dc);
    bool Ok() const { return ok; }

    double lastX = 0.0;
    double lastY = 0.0;
    bool ok = false;
    // Bounds from the placeable header; 0 when there is none.
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
    std::vector<std::unique_ptr<wxMetaRecord>> metaRecords;
    // The records that created objects, in order (they are also in metaRecords).
    std::vector<wxMetaRecord*> gdiObjects;
};
