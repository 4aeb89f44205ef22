// Layers: the 32 object layers, with names for the ones the game uses.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace LayerMask {

inline constexpr int Count = 32;
// -1 for an unknown name. Built-in: "Default" 0, "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4, "UI" 5.
int NameToLayer(std::string_view name);
// Empty for unnamed layers.
std::string LayerToName(int layer);
void SetLayerName(int layer, std::string_view name);
// The mask with the bits of the named layers.
std::uint32_t GetMask(std::initializer_list<std::string_view> names);
// Forgets names added with SetLayerName (tests).
void ResetNames();

} // namespace LayerMask
