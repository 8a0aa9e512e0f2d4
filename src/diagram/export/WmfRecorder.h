// AX_WmfRecorder: writes the drawing of the metafile device context as a plain metafile (WMF) through libUEMF.
#pragma once

#include "diagram/export/MetafileRecorder.h"

#include <uwmf.h>

#include <cstddef>
#include <cstdint>

// The records are collected in memory; Finish gives the whole file, which
// starts with the placeable header (96 units an inch) so that readers know
// its size. Plain metafiles hold 16-bit coordinates only: a drawing beyond
// 32767 pixels fails at Finish.
class AX_WmfRecorder : public AX_MetafileRecorder
{
public:
    AX_WmfRecorder();
    ~AX_WmfRecorder() override;
    AX_WmfRecorder(const AX_WmfRecorder&) = delete;
    AX_WmfRecorder& operator=(const AX_WmfRecorder&) = delete;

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
    void Append(char* record);
    void Replace(uint32_t& handle, uint32_t made, char* created);
    // A coordinate, checked in a wide type: sums of device coordinates
    // (x + width) may pass an int's range.
    int16_t Short(long long value);
    U_POINT16 Point(const wxPoint& p);
    std::vector<U_POINT16> Points(const std::vector<wxPoint>& points);
    U_RECT16 Box(const wxRect& box);
    // Whether a record can hold count items (points, characters) of one
    // figure ("line", "text line"); refuses the picture when not.
    bool HoldsCount(size_t count, const char* figure, const char* items);
    // Puts the picture's size into the placeable header and the window extent.
    bool WriteSize(const wxSize& size);

    // The most points or characters one record holds: its count is 16-bit.
    static constexpr size_t kMaxCount = 0x7FFF;

    WMFTRACK* m_track = nullptr;
    WMFHANDLES* m_handles = nullptr;
    size_t m_extentOffset = 0;
    uint32_t m_pen = 0;
    uint32_t m_brush = 0;
    uint32_t m_font = 0;
    bool m_failed = false;
    bool m_tooLarge = false;
    bool m_finished = false;
};
