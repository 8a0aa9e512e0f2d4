// Placing a region's formatted lines again once the region has its final size.
#include "shapes/element/RegionText.h"

#include "shapelib/shape/DrawTools.h"
#include "shapelib/shape/ShapeRegion.h"

#include <wx/dc.h>

void AX_RecentreRegionText(wxDC& dc, wxShapeRegion& region)
{
    if (region.GetFormattedText().empty())
        return;
    if (region.GetFont())
        oglSetFont(dc, *region.GetFont());
    oglCentreText(dc, region.GetFormattedText(), 0.0, 0.0, region.GetWidth(), region.GetHeight(),
                  region.GetFormatMode());
}
