// AX_PackageShape: a package drawn as a folder, a tab on top of a box, optionally marked "global".
#pragma once

#include "shapes/nodes/NodeElementShape.h"

// Element kind 7. Always in icon mode (so no stereotype line is shown) but
// never with an icon label: its own drawing and layout ignore the flag.
class AX_PackageShape : public AX_NodeElementShape
{
    wxDECLARE_DYNAMIC_CLASS(AX_PackageShape);

public:
    static constexpr double kTabWidth = 44.0;
    static constexpr double kTabHeight = 14.0;
    static constexpr double kTabGap = 4.0; // below the tab, before the first text
    static constexpr double kExtraTop = 4.0;
    static constexpr double kGlobalRoom = 24.0; // height kept for the word "global"
    static constexpr double kGlobalLeft = 8.0;
    static constexpr double kGlobalBottom = 4.0;

    AX_PackageShape();

    bool IsGlobal() const { return m_isGlobal; }
    void SetGlobal(bool on) { m_isGlobal = on; }

    // Replaces the class-wide package style; shapes keep theirs until restyled.
    static void SetStyle(const AX_Style& style);
    const AX_Style& GetStyle() const override;

    void OnDraw(wxDC& dc) override;
    void OnDrawContents(wxDC& dc) override;
    // Lines meeting the outline beside the tab end on the box's top edge.
    bool GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3, double* y3) override;
    void WriteAttributes(wxExpr* clause) override;
    void ReadAttributes(wxExpr* clause) override;
    void Copy(wxShape& copy) override;
    // Never shrinks; no icon branch, no parameter box.
    void LayoutRegions() override;
    void GetDefaultSize(double* width, double* height) const override;
    double GetTopMargin() const override { return kTabHeight + kTabGap + kExtraTop; }

private:
    bool m_isGlobal = false;
};
