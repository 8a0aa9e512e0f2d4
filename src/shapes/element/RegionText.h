// Placing a region's formatted lines again once the region has its final size.
#pragma once

class wxDC;
class wxShapeRegion;

// Centres the region's lines in its current size by its format mode, measured
// with its font. Texts are formatted before the layout sizes their regions,
// so without this a centred line would start at the centre.
void AX_RecentreRegionText(wxDC& dc, wxShapeRegion& region);
