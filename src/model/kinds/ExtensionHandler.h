// AX_ExtensionHandler: the stereotypes known per element kind, and the figures of icon stereotypes.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <list>
#include <vector>

class wxBrush;
class wxDC;
class wxPen;

// Kinds and stereotypes are texts compared exactly (case-sensitive); kinds are
// element-kind names ("Class", "Initial state", ...). Nothing here is saved.
class AX_ExtensionHandler
{
public:
    // Eleven lists holding their built-in defaults.
    AX_ExtensionHandler();

    // The stored entry (valid until it is removed or the handler dies): the
    // existing one when the kind's list holds the text already, else a new
    // one at the end. Null for an empty text or a kind without a list.
    const wxString* AddStereotype(const wxString& kind, const wxString& stereotype);
    // Removes the first equal entry of the kind's list, if any.
    void RemoveStereotype(const wxString& kind, const wxString& stereotype);
    // Fills choices with "<none>" and then the kind's stereotypes in list
    // order ("<none>" alone without a list); returns the entry count.
    int GetStereotypeChoices(const wxString& kind, wxArrayString& choices) const;
    int GetStereotypeCount(const wxString& kind) const;

    // True for a "Class" with an icon stereotype and for the kinds drawn with
    // their name in a separate label.
    bool HasIconLabel(const wxString& kind, const wxString& stereotype) const;
    // False only for a "Class" with an icon stereotype.
    bool IsBoxShape(const wxString& kind, const wxString& stereotype) const;
    // The default size (diagram units) of a class icon; 0 x 0 for anything else.
    void GetIconSize(const wxString& kind, const wxString& stereotype, double& width, double& height) const;
    // Draws the actor figure, the use-case ellipse or a class icon of the given
    // size centred on (x, y), with the shape's pen and brush when they are not
    // null. False, with nothing drawn, for any other kind or stereotype.
    bool DrawIcon(wxDC& dc, double x, double y, const wxPen* pen, const wxBrush* brush, const wxString& kind,
                  const wxString& stereotype, double width, double height) const;
    // Where a line from the far point (x2, y2) aimed at (x1, y1) meets the
    // outline of the figure of the given size centred on (centreX, centreY).
    // False for kinds without a figure.
    bool GetIconPerimeterPoint(const wxString& kind, const wxString& stereotype, double width, double height,
                               double centreX, double centreY, double x1, double y1, double x2, double y2,
                               double& x, double& y) const;

private:
    using List = std::list<wxString>; // a list keeps its entries in place while it grows
    List* FindList(const wxString& kind);
    const List* FindList(const wxString& kind) const;

    std::vector<List> m_lists;
};

extern AX_ExtensionHandler AX_TheExtensionHandler;
