#pragma once
// The tile kind of the scale and barnacle layers: each placed tile asks for a tile object (with a
// FishTileItem and a trigger collider), scaled to the grid's cell size.
#include "engine/render/Tilemap.h"

class FishScaleTile : public eng::Tile {
public:
    void StartUp(eng::Vec3Int cell, eng::Tilemap& map, eng::GameObject* object) override;
};
