// The element shape: construction, styles, element data, copying and the diagram hooks.
#include "shapes/element/ElementShape.h"

#include "shapes/ClassStyles.h"
#include "shapes/StatusLine.h"
#include "shapes/element/DiagramContext.h"
#include "shapes/element/IconLabelShape.h"

#include "shapelib/canvas/Diagram.h"
#include "shapelib/canvas/ShapeCanvas.h"
#include "shapelib/shape/OglStock.h"

#include "model/kinds/ElementKinds.h"
#include "model/settings/ConfigHandler.h"

#include <wx/dcclient.h>

// Builds element shapes and keeps their style, element data and icon label in step with the shape
// library's hooks. Construction runs Init, which makes the eight regions, applies the class-wide
// element style and lays the shape out. ApplyStyle gives every region its font and colours, taking
// the underlined and small fonts from the config handler. Copy carries the fields across but
// leaves the copy with no icon label. The cut, replace and restore hooks take the label off the
// canvas and put it back along with the shape.
wxIMPLEMENT_DYNAMIC_CLASS(AX_ElementShape, wxShape);

namespace
{

// Format modes of the eight regions, in region order.
constexpr int kRegionFormat[AX_ElementShape::RegionCount] = {4, 7, 7, 7, 7, 4, 4, 4};

// A null font stands for the shape library's normal font.
wxFont* ResolveFont(wxFont* font)
{
    return font ? font : g_oglNormalFont;
}

} // namespace

const AX_DiagramContext* AX_GetDiagramContext(const wxShape& shape)
{
    const wxShapeCanvas* canvas = shape.GetCanvas();
    if (!canvas)
        return nullptr;
    // A cross-cast: a diagram that does not implement AX_DiagramContext, or a null diagram, gives
    // null.
    return dynamic_cast<const AX_DiagramContext*>(canvas->GetDiagram());
}

AX_ElementShape::AX_ElementShape() : AX_ElementShape(0, 60.0, 40.0) {}

AX_ElementShape::AX_ElementShape(int32_t kindCode, double width, double height) : m_width(width), m_height(height)
{
    m_element.kindCode = kindCode;
    // Use cases, boundaries, packages and components are always drawn one way.
    m_iconModeSwitchable = kindCode != AX_KindUseCase && kindCode != AX_KindSystemBoundary &&
                           kindCode != AX_KindPackage && kindCode != AX_KindComponent;
    // Only use cases start with the label inside.
    m_labelInside = kindCode == AX_KindUseCase;
    Init();
}

AX_ElementShape::~AX_ElementShape()
{
    DeleteIconLabel();
}

void AX_ElementShape::Init()
{
    ClearRegions();
    // The style is fetched once and applied twice: the first call finds no regions after
    // ClearRegions, so it sets only pen, brush and shape font; the second, after the eight regions
    // exist, gives each region its font and colours.
    const AX_Style style = GetStyle();
    ApplyStyle(style);
    AddElementRegions();
    SetSize(10.0, 10.0, true);
    ApplyStyle(style);
    NameRegions(wxEmptyString);
    LayoutRegions();
    CalculateSize();
    m_attachmentMode = 0;
    m_spaceAttachments = true;
    m_branchStyle = 1;
    m_centreResize = false;
}

void AX_ElementShape::AddElementRegions()
{
    // The format modes are taken from kRegionFormat by index, so that array must follow the Region
    // order: for example, RegionName, index 2, gets mode 7.
    ResetRegions(RegionCount);
    for (int i = 0; i < RegionCount; ++i)
        m_regions[static_cast<size_t>(i)]->SetFormatMode(kRegionFormat[i]);
}

void AX_ElementShape::RecreateRegions()
{
    // Regions are made and named before they are styled, because ApplyStyle only reaches regions
    // that already exist.
    AddElementRegions();
    NameRegions(wxEmptyString);
    ApplyStyle(GetStyle());
}

const AX_Style& AX_ElementShape::GetStyle() const
{
    // One style serves the whole element class, not a single shape; it is virtual, so a subclass
    // can return another class's style.
    return AX_GetClassStyle(AX_StyleClass::Element);
}

void AX_ElementShape::SetStyle(const AX_Style& style)
{
    AX_SetClassStyle(AX_StyleClass::Element, style);
}

void AX_ElementShape::ApplyStyle(const AX_Style& style)
{
    SetPen(style.GetPen());
    SetBrush(style.GetBrush());
    wxFont* const font = ResolveFont(style.font);
    SetFont(font, 0);
    for (size_t i = 0; i < m_regions.size(); ++i)
    {
        wxShapeRegion& region = *m_regions[i];
        wxFont* regionFont = font;
        // Object names are underlined, and the location and tagged values use the small font; a
        // null config font falls back to the normal font.
        if (i == RegionName && m_element.kindCode == AX_KindObject)
            regionFont = ResolveFont(AX_TheConfigHandler.GetUnderlinedFont());
        else if (i == RegionLocation || i == RegionTaggedValues)
            regionFont = ResolveFont(AX_TheConfigHandler.GetSmallFont());
        region.SetFont(regionFont);
        region.SetColourObject(style.textColour);
        region.SetPenObject(style.GetPen());
    }
    if (m_iconLabel)
        m_iconLabel->ApplyStyle(style);
}

void AX_ElementShape::SetElementData(const AX_ElementData& data)
{
    // The stereotype goes through the virtual setter again, so a subclass that reacts to it sees
    // the new value.
    m_element = data;
    SetStereotype(data.stereotype);
}

void AX_ElementShape::GetDefaultSize(double* width, double* height) const
{
    *width = 60.0;
    *height = 40.0;
}

void AX_ElementShape::DecorateName(wxString&) const {}

void AX_ElementShape::DoGetBoundingBoxMin(double* width, double* height)
{
    *width = m_width;
    *height = m_height;
}

void AX_ElementShape::SetSize(double width, double height, bool)
{
    ResizeTo(width, height);
    LayoutRegions();
}

void AX_ElementShape::ResizeTo(double width, double height)
{
    // The attachment size is set before the box size.
    SetAttachmentSize(width, height);
    SetBoxSize(width, height);
}

void AX_ElementShape::SetBoxSize(double width, double height)
{
    StoreBoxSize(&m_width, &m_height, width, height);
}

bool AX_ElementShape::IsInDiagramLocation() const
{
    // Off a canvas the answer is false, even for an empty location.
    if (!GetCanvas())
        return false;
    wxString package;
    if (const AX_DiagramContext* context = AX_GetDiagramContext(*this))
        context->GetPackagePath(package);
    // On a diagram with no context the package stays empty, so an element whose location is also
    // empty counts as being in the diagram's location.
    return m_element.location == package;
}

void AX_ElementShape::Copy(wxShape& copy)
{
    // The base copy runs first. A target that is no element shape, or is this same shape, gets
    // only that base copy.
    wxShape::Copy(copy);
    auto* target = dynamic_cast<AX_ElementShape*>(&copy);
    if (!target || target == this)
        return;
    // The copy's own label would otherwise be orphaned: it never shares ours.
    target->DeleteIconLabel();
    target->SetBoxSize(m_width, m_height);
    target->m_cornerRadius = m_cornerRadius;
    target->m_element = m_element;
    target->m_isLeaf = m_isLeaf;
    target->m_showAttributes = m_showAttributes;
    target->m_showOperations = m_showOperations;
    target->m_showExtras = m_showExtras;
    target->m_iconMode = m_iconMode;
    target->m_autoSize = m_autoSize;
    target->m_iconModeSwitchable = m_iconModeSwitchable;
    target->m_labelInside = m_labelInside;
    target->m_isShared = m_isShared;
    target->m_sourceFile = m_sourceFile;
    target->m_codeLanguage = m_codeLanguage;
    target->m_layoutOffset = m_layoutOffset;
    target->m_inRepository = m_inRepository;
    target->m_paramTextWidth = m_paramTextWidth;
    target->m_paramTextHeight = m_paramTextHeight;
}

void AX_ElementShape::OnRightClick(double x, double y, int keys, int attachment)
{
    // With the 2 bit set in keys the click is dropped; any other click goes to the base handler.
    if (keys & 2)
        return;
    wxShape::OnRightClick(x, y, keys, attachment);
}

void AX_ElementShape::Select(bool select, wxDC* dc)
{
    wxShape::Select(select, dc);
    // The label is highlighted only in icon mode. On deselection it is erased before the refresh,
    // so no stale highlight is left on screen.
    if (m_iconMode && m_iconLabel)
    {
        m_iconLabel->SetHighlighted(select);
        if (!select && dc)
            m_iconLabel->Erase(*dc);
        m_iconLabel->RefreshOnCanvas();
    }
    // The status line shows the location on selection and on deselection alike.
    AX_SetStatusText("Location : " + m_element.location, 0);
}

void AX_ElementShape::OnDoCut()
{
    // Outside icon mode, or with no label, a cut leaves everything as it is.
    if (!m_iconMode || !m_iconLabel)
        return;
    m_iconLabel->Show(false);
    m_iconLabel->RemoveFromCanvas(m_iconLabel->GetCanvas());
}

void AX_ElementShape::OnDoReplace(double, double)
{
    // A replace takes the label off the canvas just as a cut does.
    OnDoCut();
}

void AX_ElementShape::OnDoRestore()
{
    if (!m_iconMode || !m_iconLabel)
        return;
    // This undoes OnDoCut in reverse order: the label goes back onto the shape's canvas, then it
    // is shown.
    m_iconLabel->AddToCanvas(GetCanvas());
    m_iconLabel->Show(true);
}
