// AX_StartBoxPanel: the start picture with its version and notice lines.
#include "app/startbox/StartBoxPanel.h"

#include "app/Version.h"
#include "app/startbox/StartBox.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>

#include <algorithm>

namespace
{

// The number of entries in Lines(); DrawLines and DrawContents loop over exactly this many.
constexpr int kLineCount = 3;

} // namespace

AX_StartBoxPanel::AX_StartBoxPanel(AX_StartBox* owner, std::unique_ptr<wxBitmap> bitmap)
    : wxPanel(owner, wxID_ANY, wxPoint(0, 0), bitmap && bitmap->IsOk() ? bitmap->GetSize() : wxSize(0, 0),
              wxBORDER_SIMPLE),
      m_bitmap(std::move(bitmap)), m_font(wxFontInfo(9).Family(wxFONTFAMILY_MODERN).Bold()), m_background(*wxWHITE),
      m_textColour(*wxBLACK), m_brush(m_background), m_pen(m_textColour, 1)
{
    // With the paint background style the toolkit erases nothing, and DrawContents covers the
    // whole picture itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &AX_StartBoxPanel::OnPaint, this);
}

const wxString* AX_StartBoxPanel::Lines()
{
    // A function-local static, built on the first call; the returned pointer stays valid for the
    // rest of the program.
    static const wxString lines[kLineCount] = {
        TESSARON_VERSION_TEXT " (build " TESSARON_BUILD_TEXT ")",
        "UML modelling and code generation",
        "Copyright (c) 2026 The Tessaron developers",
    };
    return lines;
}

void AX_StartBoxPanel::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    DrawContents(dc);
}

void AX_StartBoxPanel::DrawLines(wxDC& dc, const int* ys, int x)
{
    for (int i = 0; i < kLineCount; ++i)
        dc.DrawText(Lines()[i], x, ys[i]);
}

void AX_StartBoxPanel::DrawContents(wxDC& target)
{
    if (!m_bitmap || !m_bitmap->IsOk())
        return;
    // The texts go onto a copy, so each paint starts from the clean picture.
    wxBitmap picture = m_bitmap->GetSubBitmap(wxRect(m_bitmap->GetSize()));
    wxMemoryDC memory(&target);
    memory.SelectObject(picture);
    memory.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    memory.SetBackground(m_brush);
    memory.SetFont(m_font);
    // The picture's pixel size in the target's logical units; W and H place the texts and bound
    // the final Blit.
    const int W = target.DeviceToLogicalXRel(picture.GetWidth());
    const int H = target.DeviceToLogicalYRel(picture.GetHeight());
    int maxWidth = 0, lineHeight = 0;
    for (int i = 0; i < kLineCount; ++i)
    {
        const wxSize extent = memory.GetTextExtent(Lines()[i]);
        maxWidth = std::max(maxWidth, extent.x);
        if (i == 0)
            lineHeight = extent.y;
    }
    // Lines are spaced 2 pixels closer than the first line's height; e.g. a height of 14 gives a
    // step of 12 and line tops at H-44, H-32 and H-20.
    const int step = lineHeight - 2;
    memory.SetBrush(m_brush);
    memory.SetPen(m_pen);
    // Every line starts at this x, so the longest ends 7 pixels left of the right edge and the
    // shorter ones end further left.
    const int x = W - maxWidth - 7;
    const int ys[kLineCount] = {H - 3 * step - 8, H - 2 * step - 8, H - step - 8};
    memory.SetTextForeground(m_textColour);
    // Draws the lines in the text colour eight times, shifted by d from -2 to 1 along both
    // diagonals (x+d and x-d, each at y+d), making the dark rim; the copy in the background colour
    // then goes exactly on top.
    for (int d = -2; d <= 1; ++d)
    {
        const int shifted[kLineCount] = {ys[0] + d, ys[1] + d, ys[2] + d};
        DrawLines(memory, shifted, x + d);
        DrawLines(memory, shifted, x - d);
    }
    memory.SetTextForeground(m_background);
    DrawLines(memory, ys, x);
    // A solid run of 17 spaces in the background colour blanks the strip at (10, H-130) before the
    // status text is drawn there transparently.
    memory.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
    memory.SetTextBackground(m_background);
    memory.SetTextForeground(m_background);
    memory.DrawText(wxString(' ', 17), 10, H - 130);
    memory.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    memory.SetTextForeground(m_textColour);
    memory.DrawText(m_text, 10, H - 130);
    // The target receives the finished copy in one Blit.
    target.Blit(0, 0, W, H, &memory, 0, 0, wxCOPY, false);
    // Font, pen, brush and bitmap are released from the memory DC before the copy and the DC go
    // out of scope.
    memory.SetFont(wxNullFont);
    memory.SetPen(wxNullPen);
    memory.SetBrush(wxNullBrush);
    memory.SelectObject(wxNullBitmap);
}
