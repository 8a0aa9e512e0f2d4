// Output mode: the pen style of dotted lines, and whether shapes draw their
// dashes stroke by stroke for pictures, printing and the clipboard.
#pragma once

#include <cstdint>

// The dotted pen style of the class library.
constexpr int32_t AX_DashStyleScreen = 101;
// Output mode: no pen style of the toolkit; shapes draw their own dashes.
constexpr int32_t AX_DashStyleOutput = 500;

// The pen style of dotted lines: AX_DashStyleScreen, or AX_DashStyleOutput
// while the view's output mode is on (the view switches it).
extern int32_t AX_DashStyle;

inline bool AX_IsOutputMode()
{
    return AX_DashStyle == AX_DashStyleOutput;
}

// The height to which swimlanes are drawn in output mode: 200.0 at first,
// set by each copy of an activity diagram, read by the swimlane shapes.
extern double AX_SwimlaneOutputHeight;
