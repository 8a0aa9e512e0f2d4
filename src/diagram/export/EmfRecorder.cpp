// AX_EmfRecorder: writes the drawing of the metafile device context as an enhanced metafile (EMF) through libUEMF.
#include "diagram/export/EmfRecorder.h"

#include "diagram/export/MetafileStyles.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace
{
// libUEMF writes the finished file to the stream it opened at the start; the
// bytes are taken from its buffer instead, so that the caller can replace the
// target atomically.
const char* const kEmfNoFile = "/dev/null";
// At this density one pixel is 2540 / 96, about 26.46 hundredths of a millimetre.
constexpr double kPixelsPerInch = 96.0;

// Code points above U+FFFF become surrogate pairs: U+1F600 gives 0xD83D then 0xDE00. No
// terminating zero is added.
std::vector<uint16_t> ToUtf16(const wxString& text)
{
    std::vector<uint16_t> units;
    units.reserve(text.length() + 1);
    for (wxUniChar c : text)
    {
        const uint32_t code = c.GetValue();
        if (code < 0x10000)
        {
            units.push_back(static_cast<uint16_t>(code));
            continue;
        }
        units.push_back(static_cast<uint16_t>(0xD800 + ((code - 0x10000) >> 10)));
        units.push_back(static_cast<uint16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
    }
    return units;
}

// Needs at least one point, as bounds start from the first; both callers return early on an empty
// list.
std::vector<U_POINTL> PointsOf(const std::vector<wxPoint>& points, U_RECTL& bounds)
{
    std::vector<U_POINTL> out;
    out.reserve(points.size());
    bounds = U_RECTL{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const wxPoint& p : points)
    {
        out.push_back(point32_set(p.x, p.y));
        bounds.left = std::min(bounds.left, p.x);
        bounds.top = std::min(bounds.top, p.y);
        bounds.right = std::max(bounds.right, p.x);
        bounds.bottom = std::max(bounds.bottom, p.y);
    }
    return out;
}

// The added half rounds when the value is later cast to int32: 96 pixels give 2540.5, written as
// 2540.
double Hundredths(int pixels)
{
    return pixels * 2540.0 / kPixelsPerInch + 0.5;
}

// The header keeps the picture's frame in hundredths of a millimetre as
// 32-bit numbers: some 81 million pixels a side.
bool FrameHolds(const wxSize& size)
{
    return size.x > 0 && size.y > 0 && Hundredths(size.x) <= INT32_MAX && Hundredths(size.y) <= INT32_MAX;
}
} // namespace

AX_EmfRecorder::AX_EmfRecorder()
{
    // Records collect in libUEMF's memory buffer, with a handle table of 128 slots. If either
    // cannot be made, later pen, brush, font and text calls do nothing and Finish fails.
    if (emf_start(kEmfNoFile, 1 << 16, 1 << 16, &m_track) != 0 || emf_htable_create(128, 128, &m_handles) != 0)
    {
        m_failed = true;
        return;
    }
    // The header is made again at the end, when the picture's size is known.
    Append(MakeHeader(wxSize(1, 1)));
    // Text is drawn without filling its background and is anchored at its top-left corner;
    // polygons fill by the even-odd rule.
    Append(U_EMRSETBKMODE_set(U_TRANSPARENT));
    Append(U_EMRSETTEXTALIGN_set(U_TA_TOP | U_TA_LEFT));
    Append(U_EMRSETPOLYFILLMODE_set(U_ALTERNATE));
}

AX_EmfRecorder::~AX_EmfRecorder()
{
    // Until Finish has set m_finished, the stream libUEMF opened is closed here.
    if (m_track && !m_finished && m_track->fp)
        fclose(m_track->fp);
    if (m_track)
        emf_free(&m_track);
    if (m_handles)
        emf_htable_free(&m_handles);
}

char* AX_EmfRecorder::MakeHeader(const wxSize& size)
{
    static const char kDescription[] = "Tessaron Software";
    std::vector<uint16_t> description(std::begin(kDescription), std::end(kDescription));
    // The array's own terminator and this pushed zero end the description with two zero units.
    description.push_back(0);
    // Bounds are inclusive pixel corners, so a 200 x 100 picture spans 0..199 by 0..99.
    const U_RECTL bounds{0, 0, std::max(0, size.x - 1), std::max(0, size.y - 1)};
    const U_RECTL frame{0, 0, static_cast<int32_t>(Hundredths(size.x)), static_cast<int32_t>(Hundredths(size.y))};
    // A reference device of 1920 x 1080 pixels at 96 pixels an inch.
    const U_SIZEL device{1920, 1080};
    // The reference device in millimetres: 1920 / 96 * 25.4 = 508, and 1080 / 96 * 25.4 = 285.75,
    // rounded to 286.
    const U_SIZEL millimetres{508, 286};
    return U_EMRHEADER_set(bounds, frame, nullptr, static_cast<U_CBSTR>(description.size()), description.data(), device,
                           millimetres, 0);
}

void AX_EmfRecorder::Append(char* record)
{
    AX_AppendRecord(record, m_track, m_failed, emf_append);
}

void AX_EmfRecorder::Replace(uint32_t& handle, uint32_t made, char* created)
{
    Append(created);
    // The new object is selected before the old one is deleted, so a selected object is never
    // deleted. A handle of 0 means none was made yet.
    Append(selectobject_set(made, m_handles));
    if (handle != 0)
        Append(deleteobject_set(&handle, m_handles));
    handle = made;
}

void AX_EmfRecorder::UsePen(const wxPen& pen)
{
    if (m_failed)
        return;
    uint32_t made = 0;
    // An invalid pen draws in black; the width goes in the point's x, with y left 0.
    const U_LOGPEN logPen = logpen_set(AX_MetafilePenStyle(pen), point32_set(AX_MetafilePenWidth(pen), 0),
                                       AX_MetafileColour(pen.IsOk() ? pen.GetColour() : *wxBLACK));
    char* created = createpen_set(&made, m_handles, logPen);
    Replace(m_pen, made, created);
}

void AX_EmfRecorder::UseBrush(const wxBrush& brush)
{
    if (m_failed)
        return;
    uint32_t made = 0;
    // An invalid brush fills white.
    const U_LOGBRUSH logBrush =
        logbrush_set(AX_MetafileBrushStyle(brush), AX_MetafileColour(brush.IsOk() ? brush.GetColour() : *wxWHITE), 0);
    char* created = createbrushindirect_set(&made, m_handles, logBrush);
    Replace(m_brush, made, created);
}

void AX_EmfRecorder::UseFont(const wxFont& font, int pixelHeight)
{
    if (m_failed)
        return;
    std::vector<uint16_t> face = ToUtf16(AX_MetafileFaceName(font));
    // The face name is padded or cut to U_LF_FACESIZE units, and its last unit is forced to zero,
    // so an overlong name is truncated yet still terminated.
    face.resize(U_LF_FACESIZE, 0);
    face.back() = 0;
    const bool ok = font.IsOk();
    // A negative height asks for the character height rather than the cell height, at least 1
    // pixel. Any style other than normal counts as italic, and an invalid font gets no italic,
    // underline or strike-through.
    const U_LOGFONT logFont = logfont_set(-std::max(1, pixelHeight), 0, 0, 0, AX_MetafileFontWeight(font),
                                          ok && font.GetStyle() != wxFONTSTYLE_NORMAL, ok && font.GetUnderlined(),
                                          ok && font.GetStrikethrough(), U_DEFAULT_CHARSET, U_OUT_DEFAULT_PRECIS,
                                          U_CLIP_DEFAULT_PRECIS, U_DEFAULT_QUALITY, U_DEFAULT_PITCH, face.data());
    uint32_t made = 0;
    char* created = extcreatefontindirectw_set(&made, m_handles, reinterpret_cast<const char*>(&logFont), nullptr);
    Replace(m_font, made, created);
}

void AX_EmfRecorder::UseTextColour(const wxColour& colour)
{
    Append(U_EMRSETTEXTCOLOR_set(AX_MetafileColour(colour)));
}

U_RECTL AX_EmfRecorder::Box(const wxRect& box)
{
    // The far corner is summed in 64 bits: a box that ends past the 32-bit
    // range is refused, not wrapped round to the other side.
    const int64_t right = static_cast<int64_t>(box.x) + box.width;
    const int64_t bottom = static_cast<int64_t>(box.y) + box.height;
    const auto fits = [](int64_t value) {
        return value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max();
    };
    // For x = 2147483000 and width 1000, the right edge 2147484000 passes INT32_MAX, so the box is
    // refused.
    if (!fits(right) || !fits(bottom))
    {
        Refuse("The drawing reaches past the coordinates an enhanced metafile holds.");
        return U_RECTL{0, 0, 0, 0};
    }
    return U_RECTL{box.x, box.y, static_cast<int32_t>(right), static_cast<int32_t>(bottom)};
}

void AX_EmfRecorder::Polyline(const std::vector<wxPoint>& points)
{
    if (points.empty())
        return;
    U_RECTL bounds;
    const std::vector<U_POINTL> out = PointsOf(points, bounds);
    Append(U_EMRPOLYLINE_set(bounds, static_cast<uint32_t>(out.size()), out.data()));
}

void AX_EmfRecorder::Polygon(const std::vector<wxPoint>& points)
{
    if (points.empty())
        return;
    U_RECTL bounds;
    const std::vector<U_POINTL> out = PointsOf(points, bounds);
    Append(U_EMRPOLYGON_set(bounds, static_cast<uint32_t>(out.size()), out.data()));
}

void AX_EmfRecorder::Rectangle(const wxRect& box)
{
    Append(U_EMRRECTANGLE_set(Box(box)));
}

void AX_EmfRecorder::RoundRect(const wxRect& box, int radius)
{
    // The format takes the corner ellipse's width and height, so radius 8 gives a 16 x 16 corner.
    Append(U_EMRROUNDRECT_set(Box(box), sizel_set(2 * radius, 2 * radius)));
}

void AX_EmfRecorder::Ellipse(const wxRect& box)
{
    Append(U_EMRELLIPSE_set(Box(box)));
}

void AX_EmfRecorder::Arc(const wxRect& box, const wxPoint& start, const wxPoint& end, bool filled)
{
    const U_POINTL from = point32_set(start.x, start.y), to = point32_set(end.x, end.y);
    // A filled arc becomes a pie, its ends joined to the centre and filled with the current brush.
    Append(filled ? U_EMRPIE_set(Box(box), from, to) : U_EMRARC_set(Box(box), from, to));
}

void AX_EmfRecorder::Text(const wxPoint& at, const wxString& text, const std::vector<int>& advances)
{
    if (text.empty() || m_failed)
        return;
    std::vector<uint16_t> units = ToUtf16(text);
    // One advance per UTF-16 unit: the second half of a pair advances nothing.
    std::vector<uint32_t> dx;
    dx.reserve(units.size());
    size_t i = 0;
    for (wxUniChar c : text)
    {
        // advances holds one entry per character; a missing entry advances 0 and a negative one is
        // clamped to 0. For "a" then U+1F600 with advances {7, 12}, dx is {7, 12, 0}.
        dx.push_back(i < advances.size() ? static_cast<uint32_t>(std::max(0, advances[i])) : 0);
        if (c.GetValue() >= 0x10000)
            dx.push_back(0);
        i++;
    }
    // The 2 is the size in bytes of one UTF-16 unit. The body libUEMF allocates is freed once the
    // record is appended.
    char* body = emrtext_set(point32_set(at.x, at.y), static_cast<U_NUM_STR>(units.size()), 2, units.data(), U_ETO_NONE,
                             U_RCL_DEF, dx.data());
    if (!body)
    {
        // A body that cannot be made fails the whole recording, as a null record does in Append.
        m_failed = true;
        return;
    }
    Append(U_EMREXTTEXTOUTW_set(U_RCL_DEF, U_GM_COMPATIBLE, 1.0, 1.0, reinterpret_cast<PU_EMRTEXT>(body)));
    free(body);
}

bool AX_EmfRecorder::Finish(const wxSize& size, std::string& bytes)
{
    // The end record goes in first, so the buffer is complete when emf_finish fills in the counts.
    Append(U_EMREOF_set(0, nullptr, m_track));
    if (!FrameHolds(size))
        Refuse(wxString::Format("The picture (%dx%d pixels) is too large for an enhanced metafile.", size.x, size.y));
    if (m_failed || !Problem().empty())
        return false;
    char* header = MakeHeader(size);
    if (!header)
        return false;
    const auto* made = reinterpret_cast<const U_EMR*>(header);
    const auto* first = reinterpret_cast<const U_EMR*>(m_track->buf);
    // The real header overwrites the placeholder at the buffer's start only when both have the
    // same size. Otherwise the records after it would be shifted or cut, so Finish gives up.
    const bool fits = made->nSize == first->nSize;
    if (fits)
        memcpy(m_track->buf, header, made->nSize);
    free(header);
    // Fills in the header's counts and closes the stream it opened.
    m_finished = true;
    if (!fits || emf_finish(m_track, m_handles) != 0)
        return false;
    // bytes is filled only on success, with every used byte of the buffer.
    bytes.assign(m_track->buf, m_track->used);
    return true;
}
