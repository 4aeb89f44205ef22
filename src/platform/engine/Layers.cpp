// Layers: names of the 32 layers.
#include "platform/engine/Layers.h"

#include <array>

namespace {

// Holds the names in a function static, built on first use. The other functions reach it through
// Table, which fills in the built-in names first.
std::array<std::string, LayerMask::Count>& Names() {
    static std::array<std::string, LayerMask::Count> names;
    return names;
}

void Builtin(std::array<std::string, LayerMask::Count>& names) {
    names.fill({});
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
}

std::array<std::string, LayerMask::Count>& Table() {
    static bool ready = false;
    if (!ready) {
        Builtin(Names());
        ready = true;
    }
    return Names();
}

} // namespace

namespace LayerMask {

// Unnamed slots are skipped, so an empty name gives -1 and not the first free layer. With
// duplicate names the lowest layer wins.
int NameToLayer(std::string_view name) {
    const auto& names = Table();
    for (int i = 0; i < Count; ++i)
        if (!names[i].empty() && names[i] == name) return i;
    return -1;
}

std::string LayerToName(int layer) {
    return layer >= 0 && layer < Count ? Table()[layer] : std::string();
}

void SetLayerName(int layer, std::string_view name) {
    if (layer >= 0 && layer < Count) Table()[layer] = name;
}

// Unknown names add no bit. "Default" and "UI" give 1 | 32 = 33.
std::uint32_t GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (std::string_view n : names) {
        int layer = NameToLayer(n);
        if (layer >= 0) mask |= 1u << layer;
    }
    return mask;
}

// Clears all 32 slots before the built-in names go back in.
void ResetNames() {
    Builtin(Table());
}

} // namespace LayerMask
