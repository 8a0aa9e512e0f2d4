// Diagram coordinates (doubles) turned into device coordinates (ints) for drawing.
#pragma once

// The one way to hand a diagram coordinate to a device context: a damaged file
// may hold any double, and casting one beyond the int range is undefined.
// Both clamp to +-1e9 (far beyond any canvas, yet safe to add offsets to
// without overflowing an int) and give 0 for NaN.

// value + 0.5 truncated toward zero: the rounding every shape draws with.
int oglDeviceRound(double value);
// value truncated toward zero, for the figures whose corners were always truncated.
int oglDeviceTruncate(double value);
