// AX_ClassShape: a class or interface, as a box of compartments or as a stereotype icon.
#pragma once

#include "shapes/nodes/NodeElementShape.h"

#include "model/members/Attribute.h"
#include "model/members/Operation.h"
#include "model/members/TemplateParam.h"

#include <vector>

// Element kind 4, or 5 with the stereotype "Interface" (capital I). Active
// classes get a frame of width 2, parametrized ones a dotted parameter box
// over their top-right corner; in icon mode the stereotypes interface,
// boundary, control and entity show their icons with the name below.
class AX_ClassShape : public AX_NodeElementShape
{
    wxDECLARE_DYNAMIC_CLASS(AX_ClassShape);

public:
    // "NewClass", kind 4.
    AX_ClassShape();
    // The same with a stereotype and icon mode (the palettes' interfaces).
    AX_ClassShape(const wxString& stereotype, bool iconMode);

    // Kind 5 for exactly "Interface", 4 for anything else.
    void SetStereotype(const wxString& text) override;
    // The icon's size in icon mode with an icon stereotype, else 60 x 40.
    void GetDefaultSize(double* width, double* height) const override;

    // The members that their parsers accept, one per line of the texts,
    // appended to list (static members for the stereotype "utility").
    // Lines that do not parse are left out.
    void GetAttributeList(std::vector<AX_Attribute>& list) const;
    // Operations are parsed with the element name as the class name.
    void GetOperationList(std::vector<AX_Operation>& list) const;
    void GetParameterList(std::vector<AX_TemplateParam>& list) const;
    // Empties the three lists.
    static void DeleteMemberLists(std::vector<AX_Attribute>& attributes, std::vector<AX_Operation>& operations,
                                  std::vector<AX_TemplateParam>& parameters);

    void OnDraw(wxDC& dc) override;
    void OnDrawContents(wxDC& dc) override;
    bool GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3, double* y3) override;
    void ReadAttributes(wxExpr* clause) override;

private:
    bool HasIconStereotype() const;
    // The body below and left of the parameter box, and the dotted box.
    void DrawParametrized(wxDC& dc);
};
