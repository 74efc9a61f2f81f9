#pragma once
// Named physics layers: a fixed table of 32, like a project's layer settings. A GameObject's
// `layer()` is an index into it; queries and the collision matrix take masks (bit i = layer i).
//
// Built-in names: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI".
// The game's own: 8 "Wall" (mask 256), 9 "Fish", 10 "Hook", 11 "Knife", 12 "Tile", 13 "Player".
// The table is process-wide settings, not state: set names at start-up, before scenes are built.
#include <initializer_list>
#include <string>
#include <string_view>

namespace eng::Layers {

constexpr int kCount = 32;
constexpr int kDefault = 0;
constexpr int kIgnoreRaycast = 2;
constexpr int kAllMask = -1;
// What ray casts see unless told otherwise: every layer but "Ignore Raycast".
constexpr int kDefaultRaycastMask = ~(1 << kIgnoreRaycast);

// Index of the layer with this name, or -1.
int NameToLayer(std::string_view name);
// Name of a layer, or "" when it has none or the index is outside 0..31.
const std::string& LayerToName(int layer);
// Mask of the named layers. Unknown names are logged and left out.
int GetMask(std::initializer_list<std::string_view> names);
// Names (or renames) a layer; an empty name frees it. Refused with a log line when the index is
// outside 0..31 or another layer already has the name.
bool SetName(int layer, std::string_view name);
// Back to the built-in and game names above.
void ResetToDefaults();

}  // namespace eng::Layers
