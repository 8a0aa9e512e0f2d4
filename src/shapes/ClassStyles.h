// The class-wide drawing styles of the shape classes, and their refill from the settings.
#pragma once

#include "model/settings/Style.h"

class AX_ConfigHandler;

// The shape classes that carry a style of their own. Element subclasses
// without one use the element style; every line shape uses the line style.
enum class AX_StyleClass
{
    Element,
    Package,
    State,
    Component,
    Branch,
    Line,
    Text,
    Note,
    Count
};

// The class-wide style (default until the settings fill it). The reference
// stays valid for the whole run; shapes copy from it and keep no pointer.
const AX_Style& AX_GetClassStyle(AX_StyleClass styleClass);
// Replaces a class-wide style; shapes already drawn keep theirs until the
// style is applied to them again.
void AX_SetClassStyle(AX_StyleClass styleClass, const AX_Style& style);
// Refills every class-wide style from the settings' styles: element style to
// elements and branches, message style to lines, the first note style to
// text shapes and the second to notes.
void AX_UpdateClassStyles(const AX_ConfigHandler& settings);
