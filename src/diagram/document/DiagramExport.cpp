// AX_Diagram's export: metafiles, bitmaps and diagram-file copies, the extent of the drawing and the export mode.
#include "diagram/document/Diagram.h"

#include "diagram/document/DiagramDocument.h"
#include "diagram/export/EmfRecorder.h"
#include "diagram/export/ImageFileSink.h"
#include "diagram/export/MetafileDC.h"
#include "diagram/export/WmfRecorder.h"
#include "diagram/manager/DocManager.h"

#include "model/settings/ConfigHandler.h"
#include "model/support/AtomicFile.h"
#include "model/support/Prompt.h"
#include "shapelib/canvas/ShapeCanvas.h"

#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/utils.h>

#include <memory>

namespace
{
constexpr int kBitmapMargin = 10;

// The margin around a measured drawing: wider for big drawings.
int MarginFor(int32_t maxX, int32_t maxY)
{
    return maxX > 1000 || maxY > 1000 ? 20 : 10;
}

bool WriteBytes(const wxString& path, const std::string& bytes)
{
    return AX_ReplaceFile(path,
                          [&bytes](FILE* file) { return fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size(); });
}

// Restores a flag when the scope ends.
class FlagScope
{
public:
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
    return diagram.Export(path, wxFileName(path).GetExt());
}

void AX_Diagram::SetExportMode(bool on)
{
    if (m_diagramCanvas)
        m_diagramCanvas->SetBackgroundColour(on ? *wxWHITE : AX_TheConfigHandler.GetBackgroundColour());
}

void AX_Diagram::DrawForExport(wxDC& dc)
{
    dc.SetUserScale(1.0, 1.0);
    SetExportMode(true);
    Redraw(dc);
    SetExportMode(false);
}

bool AX_Diagram::GetExtent(int32_t& minX, int32_t& minY, int32_t& maxX, int32_t& maxY)
{
    if (!m_diagramCanvas)
        return false;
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
    int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;
    if (!GetExtent(minX, minY, maxX, maxY))
        return false;
    std::unique_ptr<AX_MetafileRecorder> recorder;
    if (format == AX_MetafileFormat::Plain)
        recorder = std::make_unique<AX_WmfRecorder>();
    else
        recorder = std::make_unique<AX_EmfRecorder>();
    AX_MetafileDC dc(recorder.get(), wxSize(maxX, maxY));
    DrawForExport(dc);
    const int margin = MarginFor(maxX, maxY);
    std::string bytes;
    return dc.Finish(wxSize(maxX + margin, maxY + margin), bytes) && WriteBytes(path, bytes);
}

bool AX_Diagram::ExportBitmap(const wxString& path, wxBitmapType type)
{
    AX_MetafileDC measure(nullptr);
    measure.SetUserScale(1.0, 1.0);
    Redraw(measure);
    const int width = std::max(1, measure.MaxX() + kBitmapMargin);
    const int height = std::max(1, measure.MaxY() + kBitmapMargin);
    // Decided before anything is allocated: a far shape must not ask for gigabytes.
    const bool tooLarge = width > AX_MaxExportBitmapSide || height > AX_MaxExportBitmapSide ||
                          static_cast<long long>(width) * height > AX_MaxExportBitmapPixels;
    wxBitmap bitmap;
    if (!tooLarge)
        bitmap.Create(width, height);
    if (!bitmap.IsOk())
    {
        AX_GetPrompt().Tell(wxString::Format("Cannot allocate export bitmap (%dx%d)", width, height), "Problem",
                            AX_Prompt::Icon::Warning);
        return false;
    }
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        Redraw(dc);
    }
    wxImage image = bitmap.ConvertToImage();
    // The image alone is kept while it is encoded.
    bitmap = wxNullBitmap;
    return image.IsOk() && AX_WriteImageFile(path, image, type);
}

bool AX_Diagram::ExportDiagramFile(const wxString& path)
{
    wxBusyCursor busy;
    AX_DiagramRec scratch;
    GetDiagramRec(scratch);
    const FlagScope unshared(m_savingUnshared, true);
    return AX_ReplaceFile(path, [this](FILE* file) { return WriteClauses(file); });
}

bool AX_Diagram::Export(const wxString& path, const wxString& extension)
{
    const wxString lower = extension.Lower();
    bool exported = false;
    if (lower == "emf" || lower == "wmf")
        exported = ExportMetafile(path, lower == "wmf" ? AX_MetafileFormat::Plain : AX_MetafileFormat::Enhanced);
    else if (lower == "bmp" || lower == "tiff" || lower == "png")
        exported = ExportBitmap(path, lower == "bmp"    ? wxBITMAP_TYPE_BMP
                                      : lower == "tiff" ? wxBITMAP_TYPE_TIFF
                                                        : wxBITMAP_TYPE_PNG);
    else if (document && !lower.empty() && "." + lower == AX_GetDiagramFileExt(document->GetKindCode()))
        exported = ExportDiagramFile(path);
    else
        AX_GetPrompt().Tell("Cannot export to unsupported file type.", "Problem", AX_Prompt::Icon::Warning);
    if (exported)
        AX_GetPrompt().Tell("File: " + path, "Exported", AX_Prompt::Icon::Information);
    else
        AX_GetPrompt().Tell("File: " + path, "Export failed", AX_Prompt::Icon::Warning);
    return exported;
}
