#pragma once
// The skin templates, built in code, for every role and ship record:
// - "prefab/skinUI/skin_{id}": the role's full figure for the skin screen (interface picture);
// - "prefab/shipUI/ship_{id}": the ship's preview for the carousel (interface picture);
// - "prefab/skin/skin_{id}": the figure on the boat, a sprite with "idle" and "walk" animations,
//   feet at the origin;
// - "prefab/ship/ship_{id}": the hull in the sea scene, centred on the origin.
// Pictures: "Image/role/role_{id}", "Image/ship/ship_{id}", "Image/scene/player_{id}" and
// "Image/scene/boat_{id}".
namespace SkinTemplates {
// Sizes of the interface previews, reference canvas units.
constexpr float kRolePreviewHeight = 560;
constexpr float kShipPreviewWidth = 720;
// The hull in the sea scene is its picture at the scene's scale times this.
constexpr float kHullScale = 1.45f;

// Registers the four templates of every role and ship id of the loaded tables.
void RegisterAll();
void RegisterRole(int id);
void RegisterShip(int id);
}  // namespace SkinTemplates
