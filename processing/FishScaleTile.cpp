/*
 * Scales a tile's spawned object to the grid's cell width and height, keeping depth at 1.
 */
#include "processing/FishScaleTile.h"

void FishScaleTile::StartUp(eng::Vec3Int /*cell*/, eng::Tilemap& map, eng::GameObject* object) {
    if (!object) return;
    const eng::Vec2 size = map.cellSize();
    object->transform().SetLocalScale({size.x, size.y, 1});
}
