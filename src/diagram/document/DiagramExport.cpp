// AX_Diagram's export: metafiles, bitmaps and diagram-file copies, the extent of the drawing and the export mode.
#include "diagram/document/Diagram.h"

#include "diagram/document/DiagramDocument.h"
#include "diagram/export/DrawingPixels.h"
#include "diagram/export/EmfRecorder.h"
#include "diagram/export/ImageFileSink.h"
#include "diagram/export/MetafileDC.h"
#include "diagram/export/PngStream.h"
#include "diagram/export/WmfRecorder.h"
#include "diagram/manager/DocManager.h"

#include "model/settings/ConfigHandler.h"
#include "model/support/AtomicFile.h"
#include "model/support/FileHelpers.h"
#include "model/support/Prompt.h"
#include "shapelib/canvas/ShapeCanvas.h"

#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/utils.h>

#include <algorithm>
#include <cerrno>
#include <memory>

namespace
{
// Pixels added beyond the measured right and bottom edges of a bitmap export; unlike MarginFor, it
// does not grow for big drawings.
constexpr int kBitmapMargin = 10;
// The pixels of one band of a PNG export: 16 MB of drawing surface.
constexpr long long kBandPixels = 1LL << 22;

// Rows per band, so that one band holds at most kBandPixels pixels, clamped to 1..size.y; a width
// of 4000 gives 4194304 / 4000 = 1048 rows. size.x must be above zero, which ExportBitmap ensures
// with std::max.
int BandHeight(const wxSize& size)
{
    return static_cast<int>(std::max(1LL, std::min<long long>(size.y, kBandPixels / size.x)));
}

// The margin around a measured drawing: wider for big drawings.
int MarginFor(int32_t maxX, int32_t maxY)
{
    // A drawing reaching 1500 in either direction gets 20; one ending at exactly 1000 still gets
    // 10.
    return maxX > 1000 || maxY > 1000 ? 20 : 10;
}

// The system's reason for the failed write just done (errno); empty when it gave none.
wxString SystemReason()
{
    // Callers reset errno before the write, so a failure that sets no error number yields an empty
    // reason rather than an older one.
    return errno != 0 ? AX_FileErrorText(errno) : wxString();
}

// The atomic replace of path; on failure, reason is why.
bool Replace(const wxString& path, const AX_FileWriter& write, wxString& reason)
{
    errno = 0;
    if (AX_ReplaceFile(path, write))
        return true;
    reason = SystemReason();
    return false;
}

// Why a drawing measured on dc makes no picture; empty when it makes one.
wxString WhyNoPicture(const wxDiagram& diagram, const AX_MetafileDC& dc)
{
    const oglShapeList& shapes = diagram.GetShapeList();
    // The empty-diagram message replaces the dc's reason only when no shape is shown; otherwise
    // the dc's own reason stands.
    const wxString nothing = dc.NothingToShow();
    if (!nothing.empty() &&
        std::none_of(shapes.begin(), shapes.end(), [](wxShape* shape) { return shape && shape->IsShown(); }))
        return "Nothing to export: the diagram is empty.";
    return nothing;
}

// Restores a flag when the scope ends.
class FlagScope
{
public:
    // Sets the flag for the scope's lifetime; the destructor puts back the old value on every
    // exit, and copying is deleted so it is restored once.
    FlagScope(bool& flag, bool value) : m_flag(flag), m_old(flag) { m_flag = value; }
    ~FlagScope() { m_flag = m_old; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_flag;
    bool m_old;
};
} // namespace

bool AX_ExportDiagram(AX_Diagram& diagram, const wxString& path)
{
    // The type comes from the path's extension ("a.PNG" gives "PNG", lowercased in Export); a path
    // without one ends as an unsupported type.
    return diagram.Export(path, wxFileName(path).GetExt());
}

void AX_Diagram::SetExportMode(bool on)
{
    // Without a canvas nothing changes; export mode paints on white instead of the configured
    // background.
    if (m_diagramCanvas)
        m_diagramCanvas->SetBackgroundColour(on ? *wxWHITE : AX_TheConfigHandler.GetBackgroundColour());
}

void AX_Diagram::DrawForExport(wxDC& dc)
{
    // Unit scale makes device coordinates equal drawing coordinates, and the white background
    // holds only while Redraw runs.
    dc.SetUserScale(1.0, 1.0);
    SetExportMode(true);
    Redraw(dc);
    SetExportMode(false);
}

bool AX_Diagram::GetExtent(int32_t& minX, int32_t& minY, int32_t& maxX, int32_t& maxY)
{
    if (!m_diagramCanvas)
        return false;
    // A metafile dc without a recorder only measures. The margin is chosen from the unwidened box:
    // maxX 1200 and maxY 300 give 20, so the extent ends at 1220 by 320.
    AX_MetafileDC dc(nullptr);
    DrawForExport(dc);
    const int margin = MarginFor(dc.MaxX(), dc.MaxY());
    // Widens the box without drawing anything.
    dc.CalcBoundingBox(dc.MaxX() + margin, dc.MaxY() + margin);
    minX = dc.MinX();
    minY = dc.MinY();
    maxX = dc.MaxX();
    maxY = dc.MaxY();
    return true;
}

bool AX_Diagram::ExportMetafile(const wxString& path, AX_MetafileFormat format)
{
    // The extent is that of every shape as laid out.
    LayOutStaleShapes();
    int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;
    // GetExtent fails only without a canvas; then no message text is set.
    if (!GetExtent(minX, minY, maxX, maxY))
        return false;
    std::unique_ptr<AX_MetafileRecorder> recorder;
    if (format == AX_MetafileFormat::Plain)
        recorder = std::make_unique<AX_WmfRecorder>();
    else
        recorder = std::make_unique<AX_EmfRecorder>();
    // The picture is drawn a second time, now recorded; at least 1 by 1 keeps an empty extent a
    // valid size.
    AX_MetafileDC dc(recorder.get(), wxSize(std::max(1, maxX), std::max(1, maxY)));
    DrawForExport(dc);
    m_exportError = WhyNoPicture(*this, dc);
    if (!m_exportError.empty())
        return false;
    // The margin is added on top of GetExtent's: measured 990 becomes 1000, and MarginFor(1000) is
    // 10, framing 1010; measured 995 becomes 1005, gets 20 and frames 1025.
    const int margin = MarginFor(maxX, maxY);
    std::string bytes;
    if (!dc.Finish(wxSize(maxX + margin, maxY + margin), bytes))
    {
        m_exportError = recorder->Problem();
        return false;
    }
    // The write succeeds only when every recorded byte reached the file.
    return Replace(
        path, [&bytes](FILE* file) { return fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size(); },
        m_exportError);
}

bool AX_Diagram::ExportBitmap(const wxString& path, wxBitmapType type)
{
    LayOutStaleShapes();
    // Measured with a plain Redraw at unit scale, without switching to export mode.
    AX_MetafileDC measure(nullptr);
    measure.SetUserScale(1.0, 1.0);
    Redraw(measure);
    m_exportError = WhyNoPicture(*this, measure);
    if (!m_exportError.empty())
        return false;
    // A drawing measured to 590 by 400 gives a 600 by 410 bitmap.
    const wxSize size(std::max(1, measure.MaxX() + kBitmapMargin), std::max(1, measure.MaxY() + kBitmapMargin));
    // Decided before anything is allocated: a far shape must not ask for gigabytes.
    const bool tooLarge = size.x > AX_MaxExportBitmapSide || size.y > AX_MaxExportBitmapSide ||
                          static_cast<long long>(size.x) * size.y > AX_MaxExportBitmapPixels;
    // A PNG is painted and written band by band; other formats need the whole picture.
    const int bandHeight = type == wxBITMAP_TYPE_PNG ? BandHeight(size) : size.y;
    wxBitmap bitmap;
    if (!tooLarge)
        bitmap.Create(size.x, bandHeight);
    // Both an oversized picture, where nothing was created, and a failed allocation end here,
    // reported with the full size.
    if (!bitmap.IsOk())
    {
        m_exportError = wxString::Format("Cannot allocate export bitmap (%dx%d)", size.x, size.y);
        return false;
    }
    if (type == wxBITMAP_TYPE_PNG)
        return Replace(
            path, [&](FILE* file) { return WritePngBands(file, bitmap, size); }, m_exportError);
    wxImage image;
    {
        // The memory dc is scoped so the bitmap is released from it before being dropped; when no
        // image can be read from the dc, the bitmap is converted instead.
        wxMemoryDC dc(bitmap);
        PaintBand(dc, 0);
        image = AX_ImageOfDrawing(dc);
    }
    if (!image.IsOk())
        image = bitmap.ConvertToImage();
    // The image alone is kept while it is encoded.
    bitmap = wxNullBitmap;
    errno = 0;
    if (image.IsOk() && AX_WriteImageFile(path, image, type))
        return true;
    m_exportError = SystemReason();
    return false;
}

void AX_Diagram::PaintBand(wxMemoryDC& dc, int top)
{
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    // Shifting the origin up by top puts drawing row top at bitmap row 0; top 1048 gives origin
    // (0, -1048).
    dc.SetDeviceOrigin(0, -top);
    Redraw(dc);
}

bool AX_Diagram::WritePngBands(FILE* file, wxBitmap& band, const wxSize& size)
{
    AX_PngStream png(file, size.x, size.y);
    // Height 2500 with 1048-row bands paints tops 0, 1048 and 2096; the last writes only 404 rows.
    // A band without row data or a failed write stops the PNG.
    for (int top = 0; top < size.y; top += band.GetHeight())
    {
        wxMemoryDC dc(band);
        PaintBand(dc, top);
        const AX_DrawingRows rows = AX_RowsOfDrawing(dc);
        if (!rows.data || !png.WritePixelRows(rows.data, std::min(rows.height, size.y - top), rows.stride))
            return false;
    }
    return png.Finish();
}

bool AX_Diagram::ExportDiagramFile(const wxString& path)
{
    wxBusyCursor busy;
    AX_DiagramRec scratch;
    GetDiagramRec(scratch);
    // Only during this write, OnShapeSave writes shared elements as unshared, carrying their full
    // data.
    const FlagScope unshared(m_savingUnshared, true);
    return Replace(
        path, [this](FILE* file) { return WriteClauses(file); }, m_exportError);
}

bool AX_Diagram::Export(const wxString& path, const wxString& extension)
{
    const wxString lower = extension.Lower();
    // Cleared first so that no reason from an earlier export shows. An unsupported type gets its
    // warning and then also the failure message.
    m_exportError.clear();
    bool exported = false;
    if (lower == "emf" || lower == "wmf")
        exported = ExportMetafile(path, lower == "wmf" ? AX_MetafileFormat::Plain : AX_MetafileFormat::Enhanced);
    else if (lower == "bmp" || lower == "tiff" || lower == "tif" || lower == "png")
        exported = ExportBitmap(path, lower == "bmp"   ? wxBITMAP_TYPE_BMP
                                      : lower == "png" ? wxBITMAP_TYPE_PNG
                                                       : wxBITMAP_TYPE_TIFF);
    else if (document && !lower.empty() && "." + lower == AX_GetDiagramFileExt(document->GetKindCode()))
        exported = ExportDiagramFile(path);
    else
        AX_GetPrompt().Tell("Cannot export to unsupported file type.", "Problem", AX_Prompt::Icon::Warning);
    if (exported)
        AX_GetPrompt().Tell("File: " + path, "Exported", AX_Prompt::Icon::Information);
    else
        AX_GetPrompt().Tell("File: " + path + (m_exportError.empty() ? wxString() : "\n" + m_exportError),
                            "Export failed", AX_Prompt::Icon::Warning);
    return exported;
}
