// Storage of the class-wide drawing styles.
#include "shapes/ClassStyles.h"

#include "model/settings/ConfigHandler.h"

#include <array>

namespace
{

// Built on first call and kept for the whole run, one default style per enum value before Count,
// which is why references handed out by AX_GetClassStyle stay valid.
std::array<AX_Style, static_cast<size_t>(AX_StyleClass::Count)>& Styles()
{
    static std::array<AX_Style, static_cast<size_t>(AX_StyleClass::Count)> styles;
    return styles;
}

} // namespace

const AX_Style& AX_GetClassStyle(AX_StyleClass styleClass)
{
    // at() throws std::out_of_range for Count or any value cast from outside the enum, rather than
    // reading past the array.
    return Styles().at(static_cast<size_t>(styleClass));
}

void AX_SetClassStyle(AX_StyleClass styleClass, const AX_Style& style)
{
    Styles().at(static_cast<size_t>(styleClass)) = style;
}

void AX_UpdateClassStyles(const AX_ConfigHandler& settings)
{
    // Each of the eight targets appears once, so every slot is refilled. Element and Branch both
    // take the element style, Line takes the message style and Text and Note take the two note
    // styles.
    static const struct
    {
        AX_StyleClass target;
        AX_StyleSlot source;
    } kMapping[] = {
        {AX_StyleClass::Element, AX_StyleElement},     {AX_StyleClass::Line, AX_StyleMessage},
        {AX_StyleClass::Package, AX_StylePackage},     {AX_StyleClass::State, AX_StyleState},
        {AX_StyleClass::Component, AX_StyleComponent}, {AX_StyleClass::Text, AX_StyleNote},
        {AX_StyleClass::Note, AX_StyleNote2},          {AX_StyleClass::Branch, AX_StyleElement},
    };
    for (const auto& entry : kMapping)
        AX_SetClassStyle(entry.target, settings.GetStyle(entry.source));
}
