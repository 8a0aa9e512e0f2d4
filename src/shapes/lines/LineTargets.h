// Which shape a line end really meets: owners of handles, label boxes and
// icon labels, and classes shown as icons.
#pragma once

class wxShape;

// The shape a line end dropped on shape stands for: a handle stands for its
// shape, a line's label box for its line, an icon label for its element,
// a lifeline for its object.
// Null for null, and for a handle or label without an owner.
wxShape* AX_ConnectionOwner(wxShape* shape);

// Whether shape is a class shape drawn as its stereotype icon (an interface
// circle): lines to it are drawn without triangle and solid.
bool AX_IsIconClass(const wxShape* shape);
