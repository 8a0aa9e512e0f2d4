// The command ids that the diagram views serve: the menu, tool and accelerator ids shared with the shell's menus.
#pragma once

#include "shapes/KindTools.h"

#include <wx/defs.h>

// Cut, copy, paste, clear, undo and redo are the toolkit's own ids
// (wxID_CUT, ...), so that its handlers and ours agree; the others keep the
// program's numbers.
enum AX_ViewCommandId : int
{
    AX_ID_ELEMENT_PROPERTIES = 4,
    AX_ID_STRAIGHTEN = 18,
    AX_ID_SWITCH_ZOOM = 24,
    AX_ID_ZOOM_OUT = 25,
    AX_ID_ZOOM_IN = 26,
    AX_ID_REFRESH = 27,
    AX_ID_GENERATE_CODE = 35,
    AX_ID_ANALYZE_CODE = 36,
    AX_ID_EXPORT = 37,
    AX_ID_IMPORT_CODE = 39,
    AX_ID_EXPORT_ALL = 40,
    AX_ID_HIDE_DETAILS = 41,
    AX_ID_AUTOSIZE = 42,
    AX_ID_EDIT_CODE = 43,
    AX_ID_SELECT_ALL = 102,
    AX_ID_DIAGRAM_PROPERTIES = 104,
    AX_ID_DELETE = 105,
    AX_ID_SELECT_FROM_REPOSITORY = 109,
    AX_ID_DEEP_COPY = 110,
    AX_ID_DEEP_DELETE = 111,
    AX_ID_INSERT_CONSTRAINT = 112,
    AX_ID_INSERT_NOTE = 113,
    AX_ID_INSERT_ANCHOR = 114,
    AX_ID_MESSAGE_OPERATION_FIRST = 7000,
    AX_ID_MESSAGE_OPERATION_LAST = 7100
};

// The palette's common tools.
enum AX_PaletteToolId : int
{
    AX_TOOL_NONE = -1,
    AX_TOOL_POINTER = 200,
    AX_TOOL_TEXT_BOX = 201,
    AX_TOOL_NOTE = 202,
    AX_TOOL_ANCHOR = 203,
    AX_TOOL_FIRST_KIND = AX_FIRST_KIND_TOOL
};
