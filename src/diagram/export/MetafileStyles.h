// The pen, brush, colour and font values that both metafile formats store alike.
#pragma once

#include <uemf.h>

#include <wx/brush.h>
#include <wx/font.h>
#include <wx/pen.h>

#include <cstdint>
#include <cstdlib>
#include <string>

// The metafile pen style (solid, dash, dot, dash-dot or null).
uint32_t AX_MetafilePenStyle(const wxPen& pen);
// At least 1: a width of 0 is the thinnest line, as on screen.
uint32_t AX_MetafilePenWidth(const wxPen& pen);
// Solid, or null for a transparent or missing brush.
uint32_t AX_MetafileBrushStyle(const wxBrush& brush);
U_COLORREF AX_MetafileColour(const wxColour& colour);
// 100 to 900, as the font's weight.
int32_t AX_MetafileFontWeight(const wxFont& font);
// The font's face, or a common face of its family when it names none.
wxString AX_MetafileFaceName(const wxFont& font);

// Appends a record that libUEMF made to track with append (emf_append or
// wmf_append), which frees it. A null record counts as a failure; after a
// failure records are only freed.
template <class Record, class Track>
void AX_AppendRecord(char* record, Track* track, bool& failed, int (*append)(Record*, Track*, int))
{
    if (!record)
    {
        failed = true;
        return;
    }
    if (failed)
    {
        free(record);
        return;
    }
    if (append(reinterpret_cast<Record*>(record), track, U_REC_FREE) != 0)
        failed = true;
}
