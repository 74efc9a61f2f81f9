#pragma once
// The hookable objects' templates, built in code: "prefab/fishswim/{area}/{id}" for every record of
// every sea area's fish table. Each is the picture "Image/fish/{area}/{type}/{icon}" (scaled to the
// record's size when the object is made), a trigger collider tagged "Fish" on the layer "Fish"
// that meets the hook and the walls, and the behaviour of its kind: FishMove for fish (kinds 1, 2),
// Debris for debris, ingredients and chests (kinds 3, 4, 5), FishGSL for the GSL chain of area 0.
#include <string>

#include "data/IFishConfig.h"

namespace FishTemplates {
std::string Path(int area, int id);
// Registers the templates of every sea area (the loaded tables for the current area, the shipped
// tables for the others).
void RegisterAll();
// Registers one record's template.
void Register(int area, const IFishConfig& fish);
}  // namespace FishTemplates
