// AX_DiagramRec: a diagram's header data as the diagram property dialog edits it.
#pragma once

#include <wx/string.h>

#include <cstdint>

// A plain record; the numbers start at the values of a new diagram.
struct AX_DiagramRec
{
    wxString name; // the file name without folder and its last extension
    bool useDefaultRepository = true;
    bool useDefaultExport = true;
    bool useDefaultImport = true;
    wxString repositoryPath;
    wxString exportPath;
    wxString importPath;
    bool hideDetails = false;
    int32_t inZoom = 100;
    int32_t outZoom = 40;
    int32_t width = 800;
    int32_t height = 1100;
    wxString documentation;
};
