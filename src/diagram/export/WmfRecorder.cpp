// AX_WmfRecorder: writes the drawing of the metafile device context as a plain metafile (WMF) through libUEMF.
#include "diagram/export/WmfRecorder.h"

#include "diagram/export/MetafileStyles.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace
{
// As for the enhanced metafile: the bytes come from libUEMF's buffer.
const char* const kWmfNoFile = "/dev/null";
// 96 units per inch, as the dc's pixels per inch, so one metafile unit is one pixel.
constexpr uint16_t kUnitsPerInch = 96;
// Where the placeable header keeps its box and its checksum.
constexpr size_t kPlaceableBox = 6;
constexpr size_t kPlaceableWords = 10;
// The checksum is the XOR of the header's first 10 16-bit words, which is bytes 0 to 19, and it is
// stored right after them.
constexpr size_t kPlaceableChecksum = 20;

// memcpy writes the value in native byte order at any byte offset in the buffer.
void PutShort(char* at, int16_t value)
{
    memcpy(at, &value, sizeof value);
}

// Plain metafile texts are 8-bit: Latin-1, "?" for what it lacks.
std::string ToLatin1(const wxString& text)
{
    // Each code point below 0x100 becomes its own byte, so "é" keeps one byte and "€" becomes "?";
    // the output never has more bytes than the text has characters.
    std::string out;
    out.reserve(text.length());
    for (wxUniChar c : text)
        out.push_back(c.GetValue() < 0x100 ? static_cast<char>(c.GetValue()) : '?');
    return out;
}
} // namespace

AX_WmfRecorder::AX_WmfRecorder()
{
    // After a failure here, every record is only freed, and Finish returns false.
    if (wmf_start(kWmfNoFile, 1 << 16, 1 << 16, &m_track) != 0 || wmf_htable_create(128, 128, &m_handles) != 0)
    {
        m_failed = true;
        return;
    }
    // The highest object count is kept by libUEMF across files.
    wmf_highwater(U_HIGHWATER_CLEAR);
    U_PAIRF inches{1.0f, 1.0f};
    char* header = U_WMRHEADER_set(&inches, kUnitsPerInch);
    if (!header || wmf_header_append(reinterpret_cast<U_METARECORD*>(header), m_track, U_REC_FREE) != 0)
    {
        m_failed = true;
        return;
    }
    // Each Append after a failed one only frees its record, so a failure part-way through needs no
    // check until Finish.
    Append(U_WMRSETMAPMODE_set(U_MM_ANISOTROPIC));
    Append(U_WMRSETWINDOWORG_set(U_POINT16{0, 0}));
    // The window extent is not known until Finish: this offset marks the placeholder record that
    // WriteSize overwrites with a record of the same type.
    m_extentOffset = m_track->used;
    Append(U_WMRSETWINDOWEXT_set(U_POINT16{1, 1}));
    // A transparent background keeps texts from painting boxes, and top-left alignment matches
    // Text's point being the top left of the text.
    Append(U_WMRSETBKMODE_set(U_TRANSPARENT));
    Append(U_WMRSETTEXTALIGN_set(U_TA_TOP | U_TA_LEFT));
    Append(U_WMRSETPOLYFILLMODE_set(U_ALTERNATE));
}

AX_WmfRecorder::~AX_WmfRecorder()
{
    // wmf_finish closes the stream itself, so the stream is closed here only when Finish never got
    // that far.
    if (m_track && !m_finished && m_track->fp)
        fclose(m_track->fp);
    if (m_track)
        wmf_free(&m_track);
    if (m_handles)
        wmf_htable_free(&m_handles);
}

void AX_WmfRecorder::Append(char* record)
{
    AX_AppendRecord(record, m_track, m_failed, wmf_append);
}

// The new object is selected before the old one is deleted, so the old object is never deleted
// while it is in use. A handle of 0 means that none was made yet.
void AX_WmfRecorder::Replace(uint32_t& handle, uint32_t made, char* created)
{
    Append(created);
    Append(wselectobject_set(made, m_handles));
    if (handle != 0)
        Append(wdeleteobject_set(&handle, m_handles));
    handle = made;
}

// An out-of-range value returns 0 and sets m_tooLarge; Finish then refuses. For example, 40000
// gives 0.
int16_t AX_WmfRecorder::Short(long long value)
{
    if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max())
    {
        m_tooLarge = true;
        return 0;
    }
    return static_cast<int16_t>(value);
}

U_POINT16 AX_WmfRecorder::Point(const wxPoint& p)
{
    return U_POINT16{Short(p.x), Short(p.y)};
}

U_RECT16 AX_WmfRecorder::Box(const wxRect& box)
{
    // The far edges are summed in long long, so x plus width cannot overflow before the range
    // check.
    return U_RECT16{Short(box.x), Short(box.y), Short(static_cast<long long>(box.x) + box.width),
                    Short(static_cast<long long>(box.y) + box.height)};
}

void AX_WmfRecorder::UsePen(const wxPen& pen)
{
    if (m_failed)
        return;
    const U_PEN wmfPen = U_PEN_set(static_cast<uint16_t>(AX_MetafilePenStyle(pen)),
                                   static_cast<uint16_t>(std::min<uint32_t>(AX_MetafilePenWidth(pen), 0x7FFF)),
                                   AX_MetafileColour(pen.IsOk() ? pen.GetColour() : *wxBLACK));
    uint32_t made = 0;
    char* created = wcreatepenindirect_set(&made, m_handles, wmfPen);
    Replace(m_pen, made, created);
}

void AX_WmfRecorder::UseBrush(const wxBrush& brush)
{
    if (m_failed)
        return;
    const U_WLOGBRUSH wmfBrush = U_WLOGBRUSH_set(static_cast<uint16_t>(AX_MetafileBrushStyle(brush)),
                                                 AX_MetafileColour(brush.IsOk() ? brush.GetColour() : *wxWHITE), 0);
    uint32_t made = 0;
    char* created = wcreatebrushindirect_set(&made, m_handles, wmfBrush);
    Replace(m_brush, made, created);
}

void AX_WmfRecorder::UseFont(const wxFont& font, int pixelHeight)
{
    if (m_failed)
        return;
    std::string face = ToLatin1(AX_MetafileFaceName(font));
    // Cut to at most 31 characters, which are one byte each after ToLatin1.
    face.resize(std::min<size_t>(face.size(), 31));
    const bool ok = font.IsOk();
    U_FONT* wmfFont = U_FONT_set(
        Short(-std::max(1, pixelHeight)), 0, 0, 0, static_cast<int16_t>(AX_MetafileFontWeight(font)),
        ok && font.GetStyle() != wxFONTSTYLE_NORMAL, ok && font.GetUnderlined(), ok && font.GetStrikethrough(),
        U_ANSI_CHARSET, U_OUT_DEFAULT_PRECIS, U_CLIP_DEFAULT_PRECIS, U_DEFAULT_QUALITY, U_DEFAULT_PITCH, face.data());
    if (!wmfFont)
    {
        m_failed = true;
        return;
    }
    uint32_t made = 0;
    char* created = wcreatefontindirect_set(&made, m_handles, wmfFont);
    free(wmfFont);
    Replace(m_font, made, created);
}

// No failure check is needed here: Append only frees the record after a failure.
void AX_WmfRecorder::UseTextColour(const wxColour& colour)
{
    Append(U_WMRSETTEXTCOLOR_set(AX_MetafileColour(colour)));
}

std::vector<U_POINT16> AX_WmfRecorder::Points(const std::vector<wxPoint>& points)
{
    std::vector<U_POINT16> out;
    out.reserve(points.size());
    for (const wxPoint& p : points)
        out.push_back(Point(p));
    return out;
}

bool AX_WmfRecorder::HoldsCount(size_t count, const char* figure, const char* items)
{
    if (count <= kMaxCount)
        return true;
    // A refusal makes Finish fail with this reason.
    Refuse(
        wxString::Format("A %s of %zu %s is more than a plain metafile holds (%zu).", figure, count, items, kMaxCount));
    return false;
}

void AX_WmfRecorder::Polyline(const std::vector<wxPoint>& points)
{
    // An empty list records nothing.
    if (points.empty() || !HoldsCount(points.size(), "line", "points"))
        return;
    const std::vector<U_POINT16> out = Points(points);
    Append(U_WMRPOLYLINE_set(static_cast<uint16_t>(out.size()), out.data()));
}

void AX_WmfRecorder::Polygon(const std::vector<wxPoint>& points)
{
    if (points.empty() || !HoldsCount(points.size(), "figure", "points"))
        return;
    const std::vector<U_POINT16> out = Points(points);
    Append(U_WMRPOLYGON_set(static_cast<uint16_t>(out.size()), out.data()));
}

void AX_WmfRecorder::Rectangle(const wxRect& box)
{
    Append(U_WMRRECTANGLE_set(Box(box)));
}

void AX_WmfRecorder::RoundRect(const wxRect& box, int radius)
{
    // The diameter is twice the radius, summed in long long; a radius of 10 gives 20 for both
    // axes.
    const int16_t diameter = Short(2LL * radius);
    Append(U_WMRROUNDRECT_set(diameter, diameter, Box(box)));
}

void AX_WmfRecorder::Ellipse(const wxRect& box)
{
    Append(U_WMRELLIPSE_set(Box(box)));
}

void AX_WmfRecorder::Arc(const wxRect& box, const wxPoint& start, const wxPoint& end, bool filled)
{
    // A filled arc is recorded as a pie, closed to the centre; an unfilled one as an open arc.
    Append(filled ? U_WMRPIE_set(Point(start), Point(end), Box(box))
                  : U_WMRARC_set(Point(start), Point(end), Box(box)));
}

void AX_WmfRecorder::Text(const wxPoint& at, const wxString& text, const std::vector<int>&)
{
    const std::string bytes = ToLatin1(text);
    // Only empty text is empty here, because ToLatin1 keeps one byte per character.
    if (bytes.empty() || !HoldsCount(bytes.size(), "text line", "characters"))
        return;
    // Without advances: readers then set the text as one run, not letter by letter.
    Append(U_WMREXTTEXTOUT_set(Point(at), static_cast<int16_t>(bytes.size()), 0, bytes.data(), nullptr,
                               U_RECT16{0, 0, 0, 0}));
}

// The order matters: the size is range-checked first, then the extent placeholder is patched, then
// the placeable box is written, and the checksum is taken last, over the finished header words.
bool AX_WmfRecorder::WriteSize(const wxSize& size)
{
    const int16_t width = Short(size.x), height = Short(size.y);
    if (m_tooLarge)
        return false;
    char* extent = U_WMRSETWINDOWEXT_set(U_POINT16{width, height});
    if (!extent)
        return false;
    memcpy(m_track->buf + m_extentOffset, extent, U_wmr_size(reinterpret_cast<U_METARECORD*>(extent)));
    free(extent);
    char* placeable = m_track->buf;
    const int16_t box[4] = {0, 0, width, height};
    for (size_t i = 0; i < 4; i++)
        PutShort(placeable + kPlaceableBox + 2 * i, box[i]);
    uint16_t checksum = 0;
    for (size_t i = 0; i < kPlaceableWords; i++)
    {
        uint16_t word = 0;
        memcpy(&word, placeable + 2 * i, sizeof word);
        checksum ^= word;
    }
    memcpy(placeable + kPlaceableChecksum, &checksum, sizeof checksum);
    return true;
}

bool AX_WmfRecorder::Finish(const wxSize& size, std::string& bytes)
{
    Append(U_WMREOF_set());
    // A size of zero or less is treated like one that does not fit, so it gets the same refusal.
    if (size.x <= 0 || size.y <= 0)
        m_tooLarge = true;
    if (m_tooLarge)
        Refuse("The drawing does not fit a plain metafile, which holds at most 32767 pixels a side.");
    if (m_failed || !Problem().empty() || !WriteSize(size))
        return false;
    // Fills in the header's counts and closes the stream it opened.
    m_finished = true;
    // wmf_finish returning non-zero fails the export even though the records were complete.
    if (wmf_finish(m_track) != 0)
        return false;
    bytes.assign(m_track->buf, m_track->used);
    return true;
}
