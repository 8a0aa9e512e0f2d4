// Reading Windows metafiles (with or without the placeable header) into records, and playing a few back.
#include "shapelib/drawn/MetaFile.h"

#include "shapelib/drawn/DrawOp.h"
#include "shapelib/shape/DeviceCoordinates.h"
#include "shapelib/shape/DrawTools.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/pen.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace
{

// Bytes of a record's size and function fields.
constexpr size_t kRecordHead = 6;
// The format numbers objects with 16 bits, so no file can address more slots.
constexpr size_t kMaxHandles = 65536;

// Little-endian fields read from [pos, end); a read past end sets failed and gives 0.
class ByteReader
{
public:
    // Holds a reference to bytes, so the string must outlive the reader; end bounds this reader
    // only, and Pos and Remaining are measured against it.
    ByteReader(const std::string& bytes, size_t pos, size_t end) : m_bytes(bytes), m_pos(pos), m_end(end) {}

    uint32_t Unsigned(size_t width)
    {
        // Comparing the room left with width, instead of adding width to m_pos, cannot overflow.
        // Once failed, every later read gives 0 too, so callers can read a whole record and check
        // Failed once.
        if (m_failed || m_end - m_pos < width)
        {
            m_failed = true;
            return 0;
        }
        uint32_t v = 0;
        // Little-endian: byte i lands at bit 8*i, so bytes 0x34 0x12 give 0x1234.
        for (size_t i = 0; i < width; ++i)
            v |= static_cast<uint32_t>(static_cast<unsigned char>(m_bytes[m_pos + i])) << (8 * i);
        m_pos += width;
        return v;
    }
    uint8_t Byte() { return static_cast<uint8_t>(Unsigned(1)); }
    uint16_t Short() { return static_cast<uint16_t>(Unsigned(2)); }
    // Reinterprets the 16 bits as two's complement: 0xFFFF gives -1.
    int16_t SignedShort() { return static_cast<int16_t>(Short()); }
    uint32_t Int() { return Unsigned(4); }
    std::string Bytes(size_t n)
    {
        // On failure nothing is consumed and the result is empty, so a short string never comes
        // back as a partial read.
        if (m_failed || m_end - m_pos < n)
        {
            m_failed = true;
            return std::string();
        }
        m_pos += n;
        return m_bytes.substr(m_pos - n, n);
    }
    // Skipping past the end marks the reader failed just as a read would.
    void Skip(size_t n) { Bytes(n); }
    void Fail() { m_failed = true; }
    size_t Pos() const { return m_pos; }
    size_t Remaining() const { return m_end - m_pos; }
    bool Failed() const { return m_failed; }

private:
    const std::string& m_bytes;
    size_t m_pos;
    size_t m_end;
    bool m_failed = false;
};

// The colour is kept with red in the low byte, then green, then blue: 0x00FF8000 gives red 0x00,
// green 0x80, blue 0xFF. The top byte is ignored.
wxColour ColourOf(uint32_t c)
{
    return wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

int PenStyleOf(int style)
{
    // Styles not listed here, including out-of-range values, fall back to solid.
    switch (style)
    {
    case 1: return wxSHORT_DASH;
    case 2: return wxDOT;
    case 5: return wxTRANSPARENT;
    default: return wxSOLID;
    }
}

// Brush styles of the format: 0 solid, 1 null, 2 hatched (with the hatch kind).
int BrushStyleOf(int style, int hatch)
{
    static const int hatches[] = {wxHORIZONTAL_HATCH, wxVERTICAL_HATCH, wxFDIAGONAL_HATCH,
                                  wxBDIAGONAL_HATCH,  wxCROSS_HATCH,    wxCROSSDIAG_HATCH};
    // A hatch kind outside 0 to 5, or any unlisted style, gives a solid brush.
    if (style == 1)
        return wxTRANSPARENT;
    if (style == 2 && hatch >= 0 && hatch < 6)
        return hatches[hatch];
    return wxSOLID;
}

// Family bits of the pitch-and-family byte of the format.
int FontFamilyOf(uint8_t pitchAndFamily)
{
    // Only the high nibble is looked at; the pitch bits in the low nibble are dropped.
    switch (pitchAndFamily & 0xF0)
    {
    case 0x10: return wxFONTFAMILY_ROMAN;
    case 0x20: return wxFONTFAMILY_SWISS;
    case 0x30: return wxFONTFAMILY_MODERN;
    case 0x40: return wxFONTFAMILY_SCRIPT;
    case 0x50: return wxFONTFAMILY_DECORATIVE;
    default: return wxFONTFAMILY_DEFAULT;
    }
}

// Weight 0 means "any" in the format and stays normal.
int FontWeightNumberOf(int weight)
{
    // 600 and above give 92, 1 to 300 give 91, and 0 and 301 to 599 give 90.
    if (weight >= 600)
        return 92;
    return (weight > 0 && weight <= 300) ? 91 : 90;
}

wxString DecodeText(const std::string& raw)
{
    // The text stops at the first NUL. A string with no NUL is kept whole, because find returns
    // npos.
    const std::string text = raw.substr(0, raw.find('\0'));
    const wxString utf8 = wxString::FromUTF8(text.data(), text.size());
    // An empty result for non-empty input means the bytes were not valid UTF-8, so they are taken
    // as 8-bit characters instead.
    if (!text.empty() && utf8.empty())
        return wxString::From8BitData(text.data(), text.size());
    return utf8;
}

// Reads the records of one metafile into a wxXMetaFile.
class MetaFileParser
{
public:
    MetaFileParser(wxXMetaFile& meta, const std::string& bytes) : m_meta(meta), m_bytes(bytes) {}
    bool Parse();

private:
    bool ReadHeaders(size_t& pos);
    bool ReadRecord(int function, ByteReader& in);
    bool ReadState(int function, ByteReader& in);
    bool ReadFigure(int function, ByteReader& in);
    bool ReadObjectRecord(int function, ByteReader& in);
    void ReadFont(wxMetaRecord& rec, ByteReader& in);
    void ReadBox(wxMetaRecord& rec, ByteReader& in);
    void ReadPoints(wxMetaRecord& rec, ByteReader& in);
    wxMetaRecord& Append(int function);
    void AddObject(std::unique_ptr<wxMetaRecord> rec);
    void SelectObject(ByteReader& in);
    void DeleteObject(ByteReader& in);

    wxXMetaFile& m_meta;
    const std::string& m_bytes;
    // Indexed by the slot number the file uses in select and delete records. Entries point into
    // m_meta.metaRecords, which owns them.
    std::vector<wxMetaRecord*> m_handles; // null entries are free slots
};

bool MetaFileParser::Parse()
{
    size_t pos = 0;
    if (!ReadHeaders(pos))
        return false;
    // A tail too short for a record head ends the reading without an error.
    while (m_bytes.size() - pos >= kRecordHead)
    {
        ByteReader head(m_bytes, pos, m_bytes.size());
        // The record size is counted in 16-bit words and includes the 6-byte head. It is held in
        // 64 bits, so words * 2 below cannot overflow.
        const uint64_t words = head.Int();
        const int function = head.Short();
        // Smaller than its own head: skipping it would go backwards or nowhere.
        if (words < kRecordHead / 2)
            return false;
        // For example, a record of 7 words at pos 18 ends at byte 32.
        const uint64_t end = pos + words * 2;
        if (end > m_bytes.size())
            break; // cut off by the end of the file
        // The body reader ends at the record's end, so a record's fields can never be read from
        // the next record.
        ByteReader body(m_bytes, pos + kRecordHead, static_cast<size_t>(end));
        if (!ReadRecord(function, body))
            return false;
        // Every record is stepped over by its declared size, whatever ReadRecord read from it, so
        // unknown or partly read records stay in step.
        pos = static_cast<size_t>(end);
    }
    return true;
}

// Reads the placeable header when there is one, then the metafile header; pos
// receives where the records start.
bool MetaFileParser::ReadHeaders(size_t& pos)
{
    // The key is matched only at offset 0. A file shorter than 4 bytes reads as 0 and is taken as
    // not placeable.
    const bool placeable = ByteReader(m_bytes, 0, m_bytes.size()).Int() == oglPLACEABLE_KEY;
    ByteReader in(m_bytes, placeable ? 4 : 0, m_bytes.size());
    // The placeable header is 22 bytes, key included, so records start at byte 40 with it and at
    // byte 18 without it.
    if (placeable)
    {
        in.Short(); // handle
        // The bounds are signed 16-bit values and arrive in left, top, right, bottom order.
        m_meta.left = in.SignedShort();
        m_meta.top = in.SignedShort();
        m_meta.right = in.SignedShort();
        m_meta.bottom = in.SignedShort();
        in.Short(); // units per inch
        in.Int();   // reserved
        in.Short(); // checksum
    }
    const int type = in.Short();
    in.Short(); // header size
    const int version = in.Short();
    in.Int();   // file size
    in.Short(); // object count
    in.Int();   // largest record
    in.Short(); // parameter count
    pos = in.Pos();
    // pos has already been set here, but a false return stops Parse before it is used.
    if (in.Failed())
        return false;
    // Only header types 1 and 2 and versions 0x100 and 0x300 are accepted; anything else makes the
    // whole read fail.
    return (type == 1 || type == 2) && (version == 0x300 || version == 0x100);
}

wxMetaRecord& MetaFileParser::Append(int function)
{
    // metaRecords owns the record. The returned reference stays valid after later push_backs,
    // because the vector holds pointers.
    m_meta.metaRecords.push_back(std::make_unique<wxMetaRecord>(function));
    return *m_meta.metaRecords.back();
}

void MetaFileParser::ReadBox(wxMetaRecord& rec, ByteReader& in)
{
    // The file lists the box in reverse order, so param1 to param4 end up as left, top, right,
    // bottom, the order Play uses.
    rec.param4 = in.SignedShort();
    rec.param3 = in.SignedShort();
    rec.param2 = in.SignedShort();
    rec.param1 = in.SignedShort();
}

void MetaFileParser::ReadPoints(wxMetaRecord& rec, ByteReader& in)
{
    // The point count comes first, followed by count pairs of signed x and y, 4 bytes per point.
    rec.param1 = in.Short();
    // Checked up front, so a huge count in a small record reserves nothing.
    if (in.Remaining() / 4 < static_cast<size_t>(rec.param1))
    {
        in.Fail();
        return;
    }
    rec.points.reserve(rec.param1);
    for (long i = 0; i < rec.param1; ++i)
    {
        const double x = in.SignedShort();
        const double y = in.SignedShort();
        rec.points.emplace_back(x, y);
    }
}

// Records that set drawing state or the position; false for any other function.
bool MetaFileParser::ReadState(int function, ByteReader& in)
{
    switch (function)
    {
    // Mode 2 maps to wxSOLID and every other value to wxTRANSPARENT.
    case META_SETBKMODE: Append(function).param1 = in.Short() == 2 ? wxSOLID : wxTRANSPARENT; return true;
    case META_SETMAPMODE: Append(function).param1 = in.Short(); return true;
    case META_SETBKCOLOR:
    case META_SETTEXTCOLOR:
    {
        wxMetaRecord& rec = Append(function);
        // The colour is split into red, green and blue in param1 to param3, one byte each.
        const uint32_t c = in.Int();
        rec.param1 = c & 0xFF;
        rec.param2 = (c >> 8) & 0xFF;
        rec.param3 = (c >> 16) & 0xFF;
        return true;
    }
    case META_SETWINDOWORG:
    case META_SETWINDOWEXT:
    case META_LINETO:
    case META_MOVETO:
    {
        wxMetaRecord& rec = Append(function);
        // The file stores y before x, so param1 ends up as x and param2 as y.
        rec.param2 = in.SignedShort();
        rec.param1 = in.SignedShort();
        return true;
    }
    default: return false;
    }
}

// Records that draw a figure or clip; false for any other function.
bool MetaFileParser::ReadFigure(int function, ByteReader& in)
{
    switch (function)
    {
    case META_EXCLUDECLIPRECT:
    case META_INTERSECTCLIPRECT:
    case META_ELLIPSE:
    case META_RECTANGLE: ReadBox(Append(function), in); return true;
    case META_ROUNDRECT:
    {
        wxMetaRecord& rec = Append(function);
        // The two shorts that come before the box go to param6, then param5. Play passes param5 as
        // the corner radius.
        rec.param6 = in.SignedShort();
        rec.param5 = in.SignedShort();
        ReadBox(rec, in);
        return true;
    }
    case META_SETPIXEL:
    {
        wxMetaRecord& rec = Append(function);
        // The colour comes first, then y, then x.
        rec.param3 = in.Int();
        rec.param2 = in.SignedShort();
        rec.param1 = in.SignedShort();
        return true;
    }
    case META_TEXTOUT:
    {
        wxMetaRecord& rec = Append(function);
        // The byte length comes first. The text is padded to an even length, so 5 bytes of text
        // are followed by 1 pad byte and then y and x.
        const size_t n = in.Short();
        rec.stringParam = DecodeText(in.Bytes(n));
        if (n % 2)
            in.Skip(1);
        rec.param2 = in.SignedShort();
        rec.param1 = in.SignedShort();
        return true;
    }
    case META_POLYGON:
    case META_POLYLINE: ReadPoints(Append(function), in); return true;
    default: return false;
    }
}

void MetaFileParser::AddObject(std::unique_ptr<wxMetaRecord> rec)
{
    // param2 is the record's index in gdiObjects, which select records copy so playback can find
    // the object again.
    rec->param2 = static_cast<long>(m_meta.gdiObjects.size());
    m_meta.gdiObjects.push_back(rec.get());
    // The first null entry, which is the lowest free slot, is reused before the table grows. Once
    // 65536 slots are taken and none is free, the object gets no slot, so no select record can
    // reach it.
    auto freeSlot = std::find(m_handles.begin(), m_handles.end(), nullptr);
    if (freeSlot != m_handles.end())
        *freeSlot = rec.get();
    else if (m_handles.size() < kMaxHandles)
        m_handles.push_back(rec.get());
    // Ownership moves to metaRecords last. The raw pointers stored above stay valid because
    // unique_ptr moves do not relocate the record.
    m_meta.metaRecords.push_back(std::move(rec));
}

void MetaFileParser::SelectObject(ByteReader& in)
{
    // A select record is appended only when the slot holds an object. param1 keeps the slot number
    // and param2 the object's gdiObjects index.
    const size_t index = in.Short();
    // Selecting a slot that holds nothing selects nothing.
    if (index >= m_handles.size() || !m_handles[index])
        return;
    wxMetaRecord& rec = Append(META_SELECTOBJECT);
    rec.param1 = static_cast<long>(index);
    rec.param2 = m_handles[index]->param2;
}

void MetaFileParser::DeleteObject(ByteReader& in)
{
    // Only the slot is freed. The creation record stays in metaRecords and gdiObjects, and a slot
    // number out of range is ignored.
    const size_t index = in.Short();
    if (index < m_handles.size())
        m_handles[index] = nullptr;
}

void MetaFileParser::ReadFont(wxMetaRecord& rec, ByteReader& in)
{
    const int height = in.SignedShort();
    in.Skip(6); // width, escapement, orientation
    const int weight = in.SignedShort();
    const uint8_t italic = in.Byte();
    const uint8_t underline = in.Byte();
    in.Skip(5); // strike-out, character set, output and clip precision, quality
    const uint8_t pitchAndFamily = in.Byte();
    // If the record was too short, rec.gdiObject stays null. ReadRecord then reports the failure,
    // and no object is added.
    if (in.Failed())
        return;
    oglFontNumbers font;
    // The height's sign is dropped, and the height is scaled by 72/100 and truncated: a height of
    // -20 gives 14 points.
    font.pointSize = static_cast<int>(std::abs(height) * 72.0 / 100.0);
    font.family = FontFamilyOf(pitchAndFamily);
    font.style = italic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL;
    font.weight = FontWeightNumberOf(weight);
    font.underlined = underline != 0;
    rec.gdiObject = oglFindFont(font);
}

// Records that create objects; false for any other function.
bool MetaFileParser::ReadObjectRecord(int function, ByteReader& in)
{
    auto rec = std::make_unique<wxMetaRecord>(function);
    switch (function)
    {
    case META_CREATEPENINDIRECT:
    {
        const int style = in.Short();
        const int width = in.SignedShort();
        // The pen's second width field is read and ignored.
        in.Short();
        const uint32_t colour = in.Int();
        rec->gdiObject = oglFindPen(ColourOf(colour), width, PenStyleOf(style));
        break;
    }
    case META_CREATEBRUSHINDIRECT:
    {
        const int style = in.Short();
        const uint32_t colour = in.Int();
        const int hatch = in.Short();
        rec->gdiObject = oglFindBrush(ColourOf(colour), BrushStyleOf(style, hatch));
        break;
    }
    case META_CREATEFONTINDIRECT: ReadFont(*rec, in); break;
    case META_CREATEPALETTE:
    case META_CREATEBRUSH:
    case META_DIBCREATEPATTERNBRUSH:
    case META_CREATEPATTERNBRUSH:
    case META_CREATEBITMAPINDIRECT:
    case META_CREATEBITMAP:
    // These kinds make no toolkit object, but they still get a record with a null gdiObject and
    // take a handle slot. This keeps the slot numbers of later objects in line with the file.
    case META_CREATEREGION: break;
    default: return false;
    }
    // A short record adds nothing. ReadRecord returns false for it, which ends the parse.
    if (!in.Failed())
        AddObject(std::move(rec));
    return true;
}

// False only when the record is too small for its fields.
bool MetaFileParser::ReadRecord(int function, ByteReader& in)
{
    if (function == META_SELECTOBJECT)
        SelectObject(in);
    else if (function == META_DELETEOBJECT)
        DeleteObject(in);
    else if (!ReadState(function, in) && !ReadFigure(function, in))
        ReadObjectRecord(function, in); // unknown functions are skipped
    return !in.Failed();
}

} // namespace

wxXMetaFile::wxXMetaFile(const wxString& file)
{
    // The result is also kept in ok, so Ok() reports it after construction.
    ok = ReadFile(file);
}

bool wxXMetaFile::ReadFile(const wxString& file)
{
    std::ifstream in(file.fn_str(), std::ios::binary);
    // The assignment also records the failure in ok before returning it.
    if (!in)
        return ok = false;
    // The whole file is read into memory, and the parser then works on this one string.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return ok = false;
    return ReadBytes(bytes);
}

bool wxXMetaFile::ReadBytes(const std::string& bytes)
{
    // Everything from an earlier read is dropped first, so each call starts from empty bounds and
    // no records.
    metaRecords.clear();
    gdiObjects.clear();
    left = top = right = bottom = 0.0;
    lastX = lastY = 0.0;
    ok = MetaFileParser(*this, bytes).Parse();
    if (!ok)
    {
        metaRecords.clear();
        gdiObjects.clear();
    }
    return ok;
}

bool wxXMetaFile::Play(wxDC& dc)
{
    // lastX and lastY are members that are not reset here, so a LINETO before any MOVETO starts
    // from where the previous Play call left off.
    for (const auto& rec : metaRecords)
    {
        switch (rec->metaFunction)
        {
        case META_MOVETO:
            lastX = rec->param1;
            lastY = rec->param2;
            break;
        case META_LINETO:
            // The start point is the current position, truncated to device units; afterwards the
            // line's end becomes the new position.
            dc.DrawLine(oglDeviceTruncate(lastX), oglDeviceTruncate(lastY), rec->param1, rec->param2);
            lastX = rec->param1;
            lastY = rec->param2;
            break;
        case META_RECTANGLE:
            // The records hold corners and the toolkit takes a size: left 10 and right 50 give a
            // width of 40.
            dc.DrawRectangle(rec->param1, rec->param2, rec->param3 - rec->param1, rec->param4 - rec->param2);
            break;
        case META_ROUNDRECT:
            dc.DrawRoundedRectangle(rec->param1, rec->param2, rec->param3 - rec->param1, rec->param4 - rec->param2,
                                    rec->param5);
            break;
        case META_CREATEREGION: dc.DestroyClippingRegion(); break;
        // Ellipses, text, polygons, selects and every other record are read but not drawn.
        default: break;
        }
    }
    return true;
}
