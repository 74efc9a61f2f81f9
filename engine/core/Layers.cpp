/*
 * Keeps one process-wide table of layer names and answers lookups by name, by index and as bit
 * masks. Lookups scan the table in order, and SetName refuses duplicates, so a name leads to at
 * most one layer.
 */
#include "engine/core/Layers.h"

#include <array>

#include "engine/core/Log.h"

namespace eng::Layers {
namespace {

std::array<std::string, kCount> DefaultNames() {
    std::array<std::string, kCount> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    n[8] = "Wall";
    n[9] = "Fish";
    n[10] = "Hook";
    n[11] = "Knife";
    n[12] = "Tile";
    n[13] = "Player";
    return n;
}

std::array<std::string, kCount>& Names() {
    static std::array<std::string, kCount> names = DefaultNames();
    return names;
}

}  // namespace

int NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this check an empty name would find the first
    // free slot.
    if (name.empty()) return -1;
    auto& names = Names();
    for (int i = 0; i < kCount; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

const std::string& LayerToName(int layer) {
    static const std::string none;
    if (layer < 0 || layer >= kCount) return none;
    return Names()[static_cast<size_t>(layer)];
}

int GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (std::string_view n : names) {
        int layer = NameToLayer(n);
        if (layer < 0) {
            Log::Warningf("Layers: no layer named '{}'", n);
            continue;
        }
        // Sets one bit per layer: "Wall" and "Fish" give 256 | 512 = 768. The shift is unsigned so
        // that layer 31 can use the top bit.
        mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

bool SetName(int layer, std::string_view name) {
    if (layer < 0 || layer >= kCount) {
        Log::Errorf("Layers: layer index {} is outside 0..31", layer);
        return false;
    }
    // An empty name finds nothing here, so several layers can be unnamed.
    int existing = NameToLayer(name);
    if (existing >= 0 && existing != layer) {
        Log::Errorf("Layers: the name '{}' is already layer {}", name, existing);
        return false;
    }
    Names()[static_cast<size_t>(layer)] = std::string(name);
    return true;
}

void ResetToDefaults() {
    Names() = DefaultNames();
}

}  // namespace eng::Layers
