#pragma once
// A grid layer of tiles addressed by integer cells. Each cell holds a tile (its sprite), a colour
// and a transform of its own; a tile can ask for an object per placed cell (a template or a build
// function), which the map creates under its own object at the cell centre and destroys when the
// cell is emptied or given another tile.
//
// Cell (x, y) covers [x, x+1) × [y, y+1) cell sizes in the map's local space, y up; its sprite is
// drawn with its pivot at the cell centre. Cells draw bottom row first, left to right.
#include <compare>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace eng {

struct Template;
class Tilemap;

struct Vec3Int {
    int x = 0, y = 0, z = 0;
    constexpr bool operator==(const Vec3Int&) const = default;
    // Spelled out: the browser build's C++ library has no <=> for tuples.
    constexpr std::strong_ordering operator<=>(const Vec3Int& o) const {
        if (z != o.z) return z <=> o.z;
        if (y != o.y) return y <=> o.y;
        return x <=> o.x;
    }
};

// Cells from `min` (inclusive) to `max` (exclusive).
struct BoundsInt {
    Vec3Int min, max;
    Vec3Int size() const { return {max.x - min.x, max.y - min.y, max.z - min.z}; }
    bool Contains(Vec3Int c) const {
        return c.x >= min.x && c.x < max.x && c.y >= min.y && c.y < max.y && c.z >= min.z && c.z < max.z;
    }
    // Every cell, bottom row first.
    std::vector<Vec3Int> AllPositionsWithin() const;
};

// A tile: what a cell shows. Game tiles derive to add behaviour when placed (StartUp).
class Tile {
public:
    virtual ~Tile() = default;

    std::string name;
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    Affine transform;                          // applied about the cell centre
    const Template* objectTemplate = nullptr;  // an object per placed cell, from this template…
    std::function<void(GameObject& object, Vec3Int cell)> buildObject;  // …or built by this

    bool wantsObject() const { return objectTemplate || buildObject; }
    // After the tile is placed (and its object made, which may be null).
    virtual void StartUp(Vec3Int /*cell*/, Tilemap& /*map*/, GameObject* /*object*/) {}
};

class Tilemap : public Renderer {
public:
    void OnDestroy() override;

    Vec2 cellSize() const { return cellSize_; }
    void SetCellSize(Vec2 s) {
        cellSize_ = s;
        quadsValid_ = false;
    }
    Color color() const { return color_; }
    void SetColor(Color c) {
        color_ = c;
        quadsValid_ = false;  // the quads hold the colours multiplied out
    }

    // Null clears the cell. Placing a tile resets the cell's colour and transform to the tile's.
    void SetTile(Vec3Int cell, std::shared_ptr<Tile> tile);
    Tile* GetTile(Vec3Int cell) const;
    std::shared_ptr<Tile> GetTileShared(Vec3Int cell) const;
    bool HasTile(Vec3Int cell) const { return cells_.count(cell) != 0; }
    void SetColor(Vec3Int cell, Color c);
    Color GetColor(Vec3Int cell) const;  // white for an empty cell
    void SetTransformMatrix(Vec3Int cell, const Affine& m);
    Affine GetTransformMatrix(Vec3Int cell) const;
    // The tile's object of a cell, while it exists.
    GameObject* GetInstantiatedObject(Vec3Int cell) const;
    void ClearAllTiles();
    int GetUsedTilesCount() const { return static_cast<int>(cells_.size()); }
    // Smallest box around the used cells (empty bounds when there are none).
    BoundsInt cellBounds() const;
    template <typename Fn>  // Fn(Vec3Int cell, const Tile&)
    void ForEachTile(Fn&& fn) const {
        for (auto& [cell, c] : cells_) fn(cell, *c.tile);
    }

    // Conversions through the map object's placement.
    Vec3Int WorldToCell(Vec3 world) const;
    Vec3 CellToWorld(Vec3Int cell) const;  // the cell's lower-left corner
    Vec3 GetCellCenterWorld(Vec3Int cell) const;
    Vec2 GetCellCenterLocal(Vec3Int cell) const;
    Vec3Int LocalToCell(Vec2 local) const;

    void Draw(const RenderContext& ctx, const Affine& localToWorld) override;

private:
    static constexpr size_t kNoQuad = static_cast<size_t>(-1);
    struct Cell {
        std::shared_ptr<Tile> tile;
        Color color;
        Affine transform;
        Ref<GameObject> object;
        size_t quad = kNoQuad;  // its entry in quads_ while those are valid
    };
    // A cell's picture in the map's local space, in draw order: the draw only maps these to the
    // screen. An emptied cell leaves a hole (tile null) until the list is made again.
    struct Quad {
        const Tile* tile = nullptr;
        const Sprite* sprite = nullptr;  // the tile's sprite when the quad was made
        Vec3Int cell;
        Vec2 origin, axisX, axisY;  // the sprite rect's lower-left corner and its two edges
        Vec2 uv0, uv1;
        DrawVertex corner;     // colour (the map's times the cell's) of the four vertices
        bool visible = false;  // has a sprite and some alpha
    };
    void DropObject(Cell& c);
    void MakeQuad(Vec3Int cell, const Cell& c, Quad& q) const;
    void RebuildQuads();
    // After a cell got a tile or changed: its quad is made again, appended when the cell is the
    // last in draw order, otherwise the list is made again at the next draw.
    void CellChanged(std::map<Vec3Int, Cell>::iterator it);
    void CellEmptied(Cell& c);
    Affine CellMatrix(const Affine& toScreen, Vec3Int cell, const Affine& cellTransform) const;
    void DrawThroughMaterial(const RenderContext& ctx, const Affine& toScreen);

    Vec2 cellSize_{1, 1};
    Color color_ = Color::White();
    std::map<Vec3Int, Cell> cells_;
    std::vector<Quad> quads_;
    size_t holes_ = 0;
    bool quadsValid_ = false;
};

}  // namespace eng
