#pragma once

#include <optional>
#include <string_view>

// The physics layers world objects sit on; taps are cast against "Gameplay".
namespace Layers {
inline constexpr int Default = 0;
inline constexpr int UI = 5;
inline constexpr int Gameplay = 8;

// The layer with this name, or nothing for an unknown name.
inline std::optional<int> FromName(std::string_view name) {
    if (name == "Default") return Default;
    if (name == "UI") return UI;
    if (name == "Gameplay") return Gameplay;
    return std::nullopt;
}
} // namespace Layers
