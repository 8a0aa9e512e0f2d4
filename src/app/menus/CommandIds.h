// The command ids of the shell's own commands and windows, beside the ones the diagram views serve.
#pragma once

#include "diagram/view/ViewCommandIds.h"

#include <wx/defs.h>

// The commands the main frame and the project tree handle; the stock
// commands are wx's ids of the same meaning (wxID_OPEN, wxID_FILE1, ...).
enum AX_ShellCommandId : int
{
    AX_ID_SHOW_PROJECT_TREE = 28,
    AX_ID_SAVE_ALL = 29,
    AX_ID_NEXT_DIAGRAM = 30,
    AX_ID_RELOAD = 32,
    AX_ID_NEW_PROJECT = 33,
    AX_ID_SET_PROJECT = 34,
    AX_ID_ABOUT = 100,
    AX_ID_OPTIONS = 103,
    AX_ID_OPEN_ITEM = 106,
    AX_ID_NEW_PACKAGE = 107,
    AX_ID_NEW_DIAGRAM = 108,
};

// Window ids of the shell (no commands).
enum AX_WindowId : int
{
    AX_ID_PALETTE_SASH = 200,
    AX_ID_TREE_SASH = 202,
    AX_ID_CORNER_BUTTON = 203,
    AX_ID_HORIZONTAL_RULER = 204,
    AX_ID_VERTICAL_RULER = 205,
    AX_ID_PALETTES = 250,
    AX_ID_PROJECT_TREE = 300,
    AX_ID_DIAGRAM_CANVAS = 1000,
};
