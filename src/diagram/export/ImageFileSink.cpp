// AX_ImageFileSink: a seekable output stream over an open file, through which the image handlers write exports.
#include "diagram/export/ImageFileSink.h"

#include "model/support/AtomicFile.h"

#include <wx/image.h>
#include <wx/log.h>

#include <sys/types.h>

// A short write puts the stream in the write-error state; the count written is still returned.
size_t AX_ImageFileSink::OnSysWrite(const void* buffer, size_t size)
{
    const size_t written = fwrite(buffer, 1, size, m_file);
    if (written != size)
        m_lasterror = wxSTREAM_WRITE_ERROR;
    return written;
}

wxFileOffset AX_ImageFileSink::OnSysSeek(wxFileOffset pos, wxSeekMode mode)
{
    const int whence = mode == wxFromStart ? SEEK_SET : mode == wxFromCurrent ? SEEK_CUR : SEEK_END;
    // fseeko takes an off_t rather than a long, so the offset is not cut to a long's range. A
    // failed seek counts as a write error.
    if (fseeko(m_file, static_cast<off_t>(pos), whence) != 0)
    {
        m_lasterror = wxSTREAM_WRITE_ERROR;
        return wxInvalidOffset;
    }
    return OnSysTell();
}

wxFileOffset AX_ImageFileSink::OnSysTell() const
{
    const off_t at = ftello(m_file);
    return at < 0 ? wxInvalidOffset : static_cast<wxFileOffset>(at);
}

namespace
{
void EnsureHandler(wxBitmapType type)
{
    // Registers a handler only for PNG, TIFF and BMP, and only when none is found for the type.
    if (wxImage::FindHandler(type))
        return;
    if (type == wxBITMAP_TYPE_PNG)
        wxImage::AddHandler(new wxPNGHandler);
    else if (type == wxBITMAP_TYPE_TIFF)
        wxImage::AddHandler(new wxTIFFHandler);
    else if (type == wxBITMAP_TYPE_BMP)
        wxImage::AddHandler(new wxBMPHandler);
}
} // namespace

bool AX_WriteImageFile(const wxString& path, const wxImage& image, wxBitmapType type)
{
    EnsureHandler(type);
    // The handlers' own complaints would pop up a second box.
    wxLogNull quiet;
    // The sink lives only inside the callback, over the file that AX_ReplaceFile hands it.
    return AX_ReplaceFile(path, [&image, type](FILE* file) {
        AX_ImageFileSink sink(file);
        // sink.IsOk also catches write failures that the handler's own result would miss.
        return image.SaveFile(sink, type) && sink.IsOk();
    });
}
