// The element shape's layout: region sizes in two passes, icon mode and the icon label.
#include "shapes/element/ElementShape.h"

#include "shapelib/canvas/CanvasDC.h"

#include "shapes/ElementKindTable.h"
#include "shapes/element/IconLabelShape.h"
#include "shapes/element/RegionText.h"
#include "shapes/icons/StereotypeIcon.h"

#include "shapelib/canvas/ShapeCanvas.h"
#include "shapelib/shape/DrawTools.h"

#include "model/kinds/ExtensionHandler.h"

#include <algorithm>

// Runs work with a dc for this shape's canvas: the dc lent by UpdateTexts during its layout,
// otherwise one made for this call. Without a canvas, work never runs, so nothing is measured or
// laid out.
void AX_ElementShape::WithCanvasDC(const std::function<void(wxDC&)>& work)
{
    // Off a canvas a shape keeps the sizes it was given or read.
    if (!GetCanvas())
        return;
    // A text update lends its dc to the layout: a client dc per shape costs
    // more than laying the shape out.
    if (m_measureDC)
    {
        work(*m_measureDC);
        return;
    }
    oglWithCanvasDC(GetCanvas(), work);
}

// When the shape is narrower than the minimum width plus the overlap, the upper bound wins, so the
// box can end up below its minimum; the same holds for the height.
void AX_ElementShape::GetParamBoxSize(double* width, double* height)
{
    // From the measured parameter text, not from region 0's size: the box
    // becomes that size, and growing by one unit per layout would never stop.
    *width = std::min(std::max(m_paramTextWidth + 1.0, kParamBoxMinWidth), m_width - kParamBoxOverlap);
    *height = std::min(std::max(m_paramTextHeight, kParamBoxMinHeight), m_height - kParamBoxOverlap);
}

// Zeroes the outputs first, so an early return still leaves defined sizes. The region's font goes
// on the dc before measuring because extents depend on it. The index must name an existing region;
// LayoutRegions checks that all RegionCount regions exist.
void AX_ElementShape::MeasureRegion(wxDC& dc, int index, double* width, double* height)
{
    *width = *height = 0.0;
    wxShapeRegion& region = *m_regions[static_cast<size_t>(index)];
    if (region.GetFont())
        oglSetFont(dc, *region.GetFont());
    const bool compartment = index == RegionAttributes || index == RegionOperations;
    if (compartment && region.GetFormattedText().empty())
    {
        *width = kEmptyCompartmentWidth;
        *height = kEmptyCompartmentHeight;
        // An empty attributes or operations compartment reports the fixed empty size instead of
        // zero, so it still takes room when shown.
        return;
    }
    oglGetCentredTextExtent(dc, region.GetFormattedText(), 0.0, 0.0, region.GetWidth(), region.GetHeight(), width,
                            height);
}

// Starts from the current size, so the result never asks the shape to shrink. Heights add up from
// the top margin, and the width is the widest region plus margins on both sides. Example: a top
// margin of 4 and two visible regions 20 and 30 high, with no extra height, in a 40-high shape
// need a height of 54.
void AX_ElementShape::MeasureNeededSize(wxDC& dc, double* width, double* height)
{
    double neededWidth = m_width, neededHeight = m_height, total = GetTopMargin();
    for (int i = 0; i < RegionCount; ++i)
    {
        double w = 0.0, h = 0.0;
        if (IsRegionVisible(i))
        {
            MeasureRegion(dc, i, &w, &h);
            w += 2 * kOuterMargin + 2 * kInnerMargin;
            if (i >= RegionTaggedValues)
                h += kExtraRegionHeight;
        }
        // In a parametrized shape, the parameter region counts at least at its box size, and every
        // other region, shown or not, is widened by the parameter allowance.
        if (m_element.isParametrized)
        {
            if (i == RegionParameters)
            {
                double boxW = 0.0, boxH = 0.0;
                GetParamBoxSize(&boxW, &boxH);
                w = std::max(w, boxW);
                h = std::max(h, boxH);
            }
            else
            {
                w += kParamExtraWidth;
            }
        }
        total += h;
        neededWidth = std::max(neededWidth, w);
        neededHeight = std::max(neededHeight, total);
    }
    *width = neededWidth;
    *height = neededHeight;
}

// Stacks the regions from y = 0 downward at the outer margin, each sized to its measured text;
// hidden regions get zero size but keep their place in order. This must run once the shape has its
// final height, because each proportion is the region's height over m_height.
void AX_ElementShape::PlaceRegions(wxDC& dc)
{
    double y = 0.0;
    for (int i = 0; i < RegionCount; ++i)
    {
        double w = 0.0, h = 0.0;
        if (IsRegionVisible(i))
        {
            MeasureRegion(dc, i, &w, &h);
            w += kOuterMargin;
            if (i >= RegionTaggedValues)
                h += kExtraRegionHeight;
        }
        wxShapeRegion& region = *m_regions[static_cast<size_t>(i)];
        if (i == RegionParameters)
        {
            // Kept on every layout, parametrized or not; GetParamBoxSize reads it on the next
            // pass.
            m_paramTextWidth = w;
            m_paramTextHeight = h;
        }
        if (m_element.isParametrized && i == RegionParameters)
        {
            double boxW = 0.0, boxH = 0.0;
            GetParamBoxSize(&boxW, &boxH);
            region.SetSize(boxW, boxH);
        }
        else
        {
            region.SetSize(m_element.isParametrized ? w - kParamBoxOverlap : w, h);
        }
        AX_RecentreRegionText(dc, region);
        region.SetPosition(kOuterMargin, y);
        region.SetProportions(0.0, h / m_height);
        y += h;
    }
}

void AX_ElementShape::LayoutNormalMode(wxDC& dc)
{
    const double left = GetX() - m_width / 2.0, top = GetY() - m_height / 2.0;
    if (m_autoSize)
        ResizeTo(10.0, 10.0);
    double width = 0.0, height = 0.0, defaultWidth = 0.0, defaultHeight = 0.0;
    MeasureNeededSize(dc, &width, &height);
    GetDefaultSize(&defaultWidth, &defaultHeight);
    width = std::max(width, defaultWidth);
    height = std::max(height, defaultHeight);
    if (width > m_width || height > m_height)
        ResizeTo(width, height);
    PlaceRegions(dc);
    if (m_autoSize)
    {
        // Keeps the top-left corner in place: with left at 100 and an old width of 80, the centre
        // was at 140; after growing to 120 wide the centre moves to 160, so the left edge stays at
        // 100.
        SetPosition(left + m_width / 2.0, top + m_height / 2.0);
    }
}

void AX_ElementShape::LayoutIconMode(wxDC& dc)
{
    // Zeroes every region, so no box text takes room while the shape shows its icon.
    for (auto& region : m_regions)
        region->SetSize(0.0, 0.0);
    // A shape that follows its texts starts small and grows to its icon, its
    // default size and its inside label; any other keeps its size (a system
    // boundary keeps what the user gave it) and only grows.
    double width = m_autoSize ? 10.0 : m_width, height = m_autoSize ? 10.0 : m_height;
    double iconWidth = 0.0, iconHeight = 0.0;
    AX_StereotypeIcon::GetIconSize(AX_GetElementKindName(m_element.kindCode), m_element.stereotype, iconWidth,
                                   iconHeight);
    if (iconWidth != 0.0 && iconHeight != 0.0)
    {
        width = std::max(width, iconWidth);
        height = std::max(height, iconHeight);
    }
    double defaultWidth = 0.0, defaultHeight = 0.0;
    GetDefaultSize(&defaultWidth, &defaultHeight);
    width = std::max(width, defaultWidth);
    height = std::max(height, defaultHeight);
    if (width != m_width || height != m_height)
        ResizeTo(width, height);
    if (!m_iconLabel)
        return;
    // The label is measured wide, so the name keeps the lines UpdateTexts gave it, then shrunk to
    // its text. Without a canvas, FitToText does nothing and the label stays 1000 wide.
    m_iconLabel->WidenForMeasuring();
    m_iconLabel->FitToText();
    PlaceIconLabel(dc, m_iconLabel->GetWidth(), m_iconLabel->GetHeight());
}

void AX_ElementShape::LayoutRegions()
{
    if (m_regions.size() < RegionCount)
        return;
    WithCanvasDC([this](wxDC& dc) {
        if (m_iconMode)
            LayoutIconMode(dc);
        else
            LayoutNormalMode(dc);
    });
}

void AX_ElementShape::PlaceIconLabel(wxDC&, double width, double height)
{
    if (!m_iconLabel)
        return;
    m_iconLabel->SetSize(width, height);
    if (m_labelInside)
    {
        double w = m_width, h = m_height;
        // A label side that is zero or within the shape never resizes it. A wider label makes the
        // shape its width plus 10, and a taller one makes it its height plus 5.
        if (width != 0.0 && width > m_width)
            w = width + 10.0;
        if (height != 0.0 && height > m_height)
            h = height + 5.0;
        if (w != m_width || h != m_height)
            ResizeTo(w, h);
        m_iconLabel->SetX(GetX());
        m_iconLabel->SetY(GetY());
    }
    else
    {
        m_iconLabel->SetX(GetX());
        // Places the label below the shape with a gap of 2: for a shape at y 100 that is 60 high,
        // a 20-high label gets its centre at 142 and its top at 132.
        m_iconLabel->SetY(GetY() + m_height / 2.0 + height / 2.0 + 2.0);
    }
}

void AX_ElementShape::OnMovePost(wxDC& dc, double x, double y, double oldX, double oldY, bool display)
{
    wxShape::OnMovePost(dc, x, y, oldX, oldY, display);
    if (!m_iconMode || !m_iconLabel)
        return;
    // The label follows its owner only in icon mode; it is refreshed at its old place and again at
    // its new one.
    m_iconLabel->RefreshOnCanvas();
    PlaceIconLabel(dc, m_iconLabel->GetWidth(), m_iconLabel->GetHeight());
    m_iconLabel->RefreshOnCanvas();
}

// Creates the label only once, so repeated calls keep the same label; it starts shown exactly when
// the owner is.
void AX_ElementShape::EnsureIconLabel(bool addToCanvas)
{
    if (!m_iconLabel)
    {
        m_iconLabel = new AX_IconLabelShape(this, kIconLabelWidth, kIconLabelHeight);
        m_iconLabel->SetParent(this);
        m_iconLabel->Show(IsShown());
    }
    if (addToCanvas)
        AttachIconLabel();
}

void AX_ElementShape::AttachIconLabel()
{
    // The diagram adds a shape once, whatever the label's canvas pointer says.
    if (m_iconLabel && GetCanvas())
        m_iconLabel->AddToCanvas(GetCanvas());
}

void AX_ElementShape::DeleteIconLabel()
{
    AX_IconLabelShape* label = m_iconLabel;
    if (!label)
        return;
    // The owner forgets the label before it is hidden, taken off its canvas and deleted.
    m_iconLabel = nullptr;
    if (label->IsShown())
        label->Show(false);
    if (label->GetCanvas())
        label->RemoveFromCanvas(label->GetCanvas());
    delete label;
}

bool AX_ElementShape::HasLabelIcon() const
{
    return AX_TheExtensionHandler.HasIconLabel(AX_GetElementKindName(m_element.kindCode), m_element.stereotype);
}

void AX_ElementShape::SetIconMode(bool on)
{
    // Icon mode falls back to normal whenever the kind and stereotype have no icon label, whatever
    // was asked.
    if (!on || !HasLabelIcon())
    {
        m_iconMode = false;
        DeleteIconLabel();
        return;
    }
    m_iconMode = true;
    // The label must exist before UpdateTexts runs: only with a label does icon mode hide the box
    // regions and format the name into it.
    EnsureIconLabel(true);
    m_iconLabel->ApplyStyle(GetStyle());
    WithCanvasDC([this](wxDC& dc) { UpdateTexts(dc); });
    ApplyStyle(GetStyle());
    m_iconLabel->Show(true);
}
