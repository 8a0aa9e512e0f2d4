// AX_EmfRecorder: writes the drawing of the metafile device context as an enhanced metafile (EMF) through libUEMF.
#pragma once

#include "diagram/export/MetafileRecorder.h"

#include <uemf.h>

#include <cstdint>

// The records are collected in memory; Finish gives the whole file, with a
// header that spans the picture at 96 pixels an inch.
class AX_EmfRecorder : public AX_MetafileRecorder
{
public:
    AX_EmfRecorder();
    ~AX_EmfRecorder() override;
    AX_EmfRecorder(const AX_EmfRecorder&) = delete;
    AX_EmfRecorder& operator=(const AX_EmfRecorder&) = delete;

    void UsePen(const wxPen& pen) override;
    void UseBrush(const wxBrush& brush) override;
    void UseFont(const wxFont& font, int pixelHeight) override;
    void UseTextColour(const wxColour& colour) override;
    void Polyline(const std::vector<wxPoint>& points) override;
    void Polygon(const std::vector<wxPoint>& points) override;
    void Rectangle(const wxRect& box) override;
    void RoundRect(const wxRect& box, int radius) override;
    void Ellipse(const wxRect& box) override;
    void Arc(const wxRect& box, const wxPoint& start, const wxPoint& end, bool filled) override;
    void Text(const wxPoint& at, const wxString& text, const std::vector<int>& advances) override;
    bool Finish(const wxSize& size, std::string& bytes) override;

private:
    // Appends a record made by libUEMF (null counts as a failure) and frees it.
    void Append(char* record);
    // Selects the object that created made, then deletes the one it replaces.
    void Replace(uint32_t& handle, uint32_t made, char* created);
    static char* MakeHeader(const wxSize& size);
    // The box as the format's corners; a box whose far corner lies past the
    // 32-bit range is refused (see Problem) and comes back empty.
    U_RECTL Box(const wxRect& box);

    EMFTRACK* m_track = nullptr;
    EMFHANDLES* m_handles = nullptr;
    uint32_t m_pen = 0;
    uint32_t m_brush = 0;
    uint32_t m_font = 0;
    bool m_failed = false;
    bool m_finished = false;
};
