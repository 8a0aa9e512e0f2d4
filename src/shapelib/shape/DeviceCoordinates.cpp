// Clamped conversion of diagram coordinates to device coordinates.
#include "shapelib/shape/DeviceCoordinates.h"

#include <algorithm>
#include <cmath>

namespace
{

// Kept well inside the int range, so offsets can be added to a result.
constexpr double kDeviceLimit = 1.0e9;

int ClampToDevice(double value)
{
    // NaN fails every comparison and would pass through std::clamp, so it is caught first.
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::clamp(value, -kDeviceLimit, kDeviceLimit));
}

} // namespace

int oglDeviceRound(double value)
{
    // For example, 2.5 gives 3 and -1.7 gives -1.2, which truncates to -1.
    return ClampToDevice(value + 0.5);
}

int oglDeviceTruncate(double value)
{
    return ClampToDevice(value);
}
