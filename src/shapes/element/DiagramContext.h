// AX_DiagramContext: what element shapes ask of the program's diagram that holds them.
#pragma once

#include <wx/string.h>

class wxShape;

// Implemented by the program's diagram class (a higher library); a plain
// library diagram gives the empty package and shows all details.
class AX_DiagramContext
{
public:
    virtual ~AX_DiagramContext() = default;
    // The project-relative package of the diagram ("/" separators, none trailing).
    virtual void GetPackagePath(wxString& location) const = 0;
    // Whether element shapes show the short forms of their members.
    virtual bool GetHideDetails() const = 0;
};

// The context of the diagram on the shape's canvas; null when the shape is on
// no canvas or its diagram is no program diagram.
const AX_DiagramContext* AX_GetDiagramContext(const wxShape& shape);
