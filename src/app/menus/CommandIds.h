// The command ids of menus, toolbar, accelerators and popups, and the shell's window ids.
#pragma once

#include <wx/defs.h>

// The program's own ids keep their historic numbers; the stock commands are
// wx's ids of the same meaning (wxID_OPEN, wxID_CUT, wxID_FILE1, ...).
enum AX_CommandId : int
{
    AX_ID_ELEMENT_PROPERTIES = 4,
    AX_ID_STRAIGHTEN_LINE = 18,
    AX_ID_SWITCH_ZOOM = 24,
    AX_ID_ZOOM_OUT = 25,
    AX_ID_ZOOM_IN = 26,
    AX_ID_REFRESH = 27,
    AX_ID_SHOW_PROJECT_TREE = 28,
    AX_ID_SAVE_ALL = 29,
    AX_ID_NEXT_DIAGRAM = 30,
    AX_ID_RELOAD = 32,
    AX_ID_NEW_PROJECT = 33,
    AX_ID_SET_PROJECT = 34,
    AX_ID_GENERATE_CODE = 35,
    AX_ID_ANALYZE_CODE = 36,
    AX_ID_EXPORT = 37,
    AX_ID_IMPORT_CODE = 39,
    AX_ID_EXPORT_ALL = 40,
    AX_ID_HIDE_DETAILS = 41,
    AX_ID_AUTOSIZE = 42,
    AX_ID_EDIT_CODE = 43,
    AX_ID_ABOUT = 100,
    AX_ID_SELECT_ALL = 102,
    AX_ID_OPTIONS = 103,
    AX_ID_DIAGRAM_PROPERTIES = 104,
    AX_ID_DELETE = 105,
    AX_ID_OPEN_ITEM = 106,
    AX_ID_NEW_PACKAGE = 107,
    AX_ID_NEW_DIAGRAM = 108,
    AX_ID_SELECT_FROM_REPOSITORY = 109,
    AX_ID_DEEP_COPY = 110,
    AX_ID_DEEP_DELETE = 111,
    AX_ID_INSERT_CONSTRAINT = 112,
    AX_ID_INSERT_NOTE = 113,
    AX_ID_INSERT_ANCHOR = 114,
    AX_ID_INSERT_FIRST = 120, // the kinds' Insert items run from 120 to 150
    AX_ID_INSERT_LAST = 150,
    AX_ID_FIRST_OPERATION = 7001, // a message's operations in the shape popup
    AX_ID_LAST_OPERATION = 7100,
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

// Palette tool ids: the four common tools, then the kind's tools from 204.
enum AX_ToolId : int
{
    AX_TOOL_POINTER = 200,
    AX_TOOL_CONSTRAINT = 201,
    AX_TOOL_NOTE = 202,
    AX_TOOL_ANCHOR = 203,
    AX_TOOL_FIRST_KIND = 204,
};
