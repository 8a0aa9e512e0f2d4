// AX_ClipboardPicture: the picture offered on the system clipboard, drawn and encoded only when a program asks for it.
#pragma once

#include <wx/bitmap.h>
#include <wx/dataobj.h>

#include <functional>
#include <string>

// Offers a drawing in the clipboard's bitmap format (PNG on GTK). Drawing and
// encoding a large picture take long, and most copies are pasted only into
// this program, so the picture is drawn and encoded at the first request and
// the PNG kept for later ones. The drawing function must own everything it
// draws from (never point into a diagram that may change or close first).
// Offered only: it accepts no data.
class AX_ClipboardPicture : public wxDataObjectSimple
{
public:
    // Draws the picture; an invalid bitmap offers no data.
    using Drawing = std::function<wxBitmap()>;

    explicit AX_ClipboardPicture(Drawing drawing);
    ~AX_ClipboardPicture() override;

    // Puts the picture that drawing makes on the system clipboard in place
    // of what it held. False when the clipboard cannot be opened or refuses it.
    static bool Offer(Drawing drawing);
    // Asks the desktop to keep the offered picture after the program ends,
    // when it is still on the clipboard (nothing when another program has
    // taken the clipboard since); then lets go of what it would be drawn
    // from, which must not outlive the program's shutdown. Call before exit.
    static void KeepAfterExit();

    // The size of the PNG; 0 when the picture cannot be encoded.
    size_t GetDataSize() const override;
    bool GetDataHere(void* buffer) const override;
    bool SetData(size_t length, const void* buffer) override;
    size_t GetDataSize(const wxDataFormat&) const override { return GetDataSize(); }
    bool GetDataHere(const wxDataFormat&, void* buffer) const override { return GetDataHere(buffer); }
    bool SetData(const wxDataFormat&, size_t length, const void* buffer) override { return SetData(length, buffer); }

private:
    const std::string& Png() const;

    mutable Drawing m_drawing; // dropped once used
    mutable std::string m_png;
    mutable bool m_encoded = false;
};
