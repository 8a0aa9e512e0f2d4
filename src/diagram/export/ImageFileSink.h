// AX_ImageFileSink: a seekable output stream over an open file, through which the image handlers write exports.
#pragma once

#include <wx/bitmap.h>
#include <wx/stream.h>

#include <cstdio>

class wxImage;

// Writes to a file it does not own (it never closes it); any failed write
// or seek puts the stream into the error state.
class AX_ImageFileSink : public wxOutputStream
{
public:
    explicit AX_ImageFileSink(FILE* file) : m_file(file) {}

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override;
    wxFileOffset OnSysSeek(wxFileOffset pos, wxSeekMode mode) override;
    wxFileOffset OnSysTell() const override;

private:
    FILE* m_file;
};

// Replaces path atomically with image encoded as type (BMP, TIFF or PNG,
// whose handlers are registered at the first use); false when nothing was
// written.
bool AX_WriteImageFile(const wxString& path, const wxImage& image, wxBitmapType type);
