// AX_ClipboardPicture: the drawing as a PNG, made at the first request of another program.
#include "shapelib/clipboard/ClipboardPicture.h"

#include <wx/clipbrd.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/mstream.h>

#include <cstring>
#include <memory>
#include <utility>

namespace
{
// The picture the clipboard holds; the clipboard deletes it when it is
// replaced or another program takes the clipboard over.
AX_ClipboardPicture* g_offered = nullptr;
} // namespace

AX_ClipboardPicture::AX_ClipboardPicture(Drawing drawing)
    : wxDataObjectSimple(wxDataFormat(wxDF_BITMAP)), m_drawing(std::move(drawing))
{}

AX_ClipboardPicture::~AX_ClipboardPicture()
{
    if (g_offered == this)
        g_offered = nullptr;
}

bool AX_ClipboardPicture::Offer(Drawing drawing)
{
    if (!wxTheClipboard->Open())
        return false;
    auto picture = std::make_unique<AX_ClipboardPicture>(std::move(drawing));
    AX_ClipboardPicture* offered = picture.get();
    // The clipboard owns what it is given, also when it refuses it. One data
    // object only: a second one would replace the first on GTK.
    const bool placed = wxTheClipboard->SetData(picture.release());
    if (placed)
        g_offered = offered;
    wxTheClipboard->Close();
    return placed;
}

void AX_ClipboardPicture::KeepAfterExit()
{
    if (!g_offered)
        return;
    wxTheClipboard->Flush();
    // Another program may have taken the clipboard meanwhile.
    if (g_offered)
        g_offered->m_drawing = nullptr;
}

const std::string& AX_ClipboardPicture::Png() const
{
    if (m_encoded)
        return m_png;
    m_encoded = true;
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    const wxBitmap bitmap = m_drawing ? m_drawing() : wxBitmap();
    m_drawing = nullptr;
    const wxImage image = bitmap.IsOk() ? bitmap.ConvertToImage() : wxImage();
    wxMemoryOutputStream stream;
    if (image.IsOk() && image.SaveFile(stream, wxBITMAP_TYPE_PNG))
    {
        m_png.resize(stream.GetSize());
        stream.CopyTo(m_png.data(), m_png.size());
    }
    return m_png;
}

size_t AX_ClipboardPicture::GetDataSize() const
{
    return Png().size();
}

bool AX_ClipboardPicture::GetDataHere(void* buffer) const
{
    const std::string& png = Png();
    if (!buffer || png.empty())
        return false;
    std::memcpy(buffer, png.data(), png.size());
    return true;
}

bool AX_ClipboardPicture::SetData(size_t, const void*)
{
    return false;
}
