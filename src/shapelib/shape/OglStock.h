// The library-wide cursor, pens, brush and font that shapes draw with by default.
#pragma once

class wxBrush;
class wxCursor;
class wxFont;
class wxPen;

// Created by wxOGLInitialize, freed and set to null by wxOGLCleanUp. Shapes keep
// pointers to them (not owned) and must not outlive the clean-up.
extern wxCursor* g_oglBullseyeCursor;
extern wxFont* g_oglNormalFont;
extern wxPen* g_oglBlackPen;
extern wxPen* g_oglWhiteBackgroundPen;
extern wxPen* g_oglTransparentPen;
extern wxBrush* g_oglWhiteBackgroundBrush;
extern wxPen* g_oglBlackForegroundPen;

// Creates the objects above that are missing (the font from the font cache).
void oglCreateStockObjects();
// Frees them and sets every pointer to null.
void oglFreeStockObjects();
