// Pieces shared by the one-line UML texts of parsed members.
#pragma once

#include <string>
#include <vector>

// "+", "#" and "-" for each "public", "protected" and "private" word, in order.
std::string AN_VisibilitySigns(const std::vector<std::string>& modifiers);
// Every other modifier word, in order, separated by one blank.
std::string AN_OtherModifiers(const std::vector<std::string>& modifiers);
