/*
 * Stores tiles by cell in an ordered map and draws them from a parallel array of quads kept in the
 * map's local space. Changes to a cell update its quad in place through CellChanged, or mark the
 * array invalid when the draw order would break; removing a tile leaves a hole. Draw rebuilds the
 * array when it is invalid or more than half holes, then writes vertices and indices straight into
 * the draw list. With a shared material the array is bypassed and each visible cell goes through
 * DrawQuad.
 */
#include "engine/render/Tilemap.h"

#include <climits>
#include <cmath>

#include "engine/core/Templates.h"
#include "engine/core/World.h"

namespace eng {

// max is exclusive on all three axes, so a flat area needs max.z = min.z + 1. From (0, 0, 0) to
// (2, 2, 1) gives four cells, x changing fastest.
std::vector<Vec3Int> BoundsInt::AllPositionsWithin() const {
    std::vector<Vec3Int> out;
    for (int z = min.z; z < max.z; ++z)
        for (int y = min.y; y < max.y; ++y)
            for (int x = min.x; x < max.x; ++x) out.push_back({x, y, z});
    return out;
}

void Tilemap::OnDestroy() {
    // The cell objects are children of this object and go with it.
    cells_.clear();
    quads_.clear();
    quadsValid_ = false;
}

void Tilemap::DropObject(Cell& c) {
    if (GameObject* go = c.object.Get()) Destroy(go);
    c.object = nullptr;
}

void Tilemap::SetTile(Vec3Int cell, std::shared_ptr<Tile> tile) {
    auto it = cells_.find(cell);
    if (!tile) {
        if (it == cells_.end()) return;
        DropObject(it->second);
        // Must come before the erase, since the quad's index is stored in the cell.
        CellEmptied(it->second);
        cells_.erase(it);
        return;
    }
    if (it == cells_.end()) it = cells_.emplace(cell, Cell{}).first;
    // References into a std::map survive adding or erasing other entries, so c stays usable if the
    // calls below set neighbouring tiles.
    Cell& c = it->second;
    // Setting the same tile again also destroys its object, and a fresh one is made below.
    DropObject(c);
    c.tile = tile;
    // The tile's own colour and transform replace whatever SetColor or SetTransformMatrix gave
    // this cell before.
    c.color = tile->color;
    c.transform = tile->transform;
    CellChanged(it);
    GameObject* obj = nullptr;
    // A template takes precedence over buildObject when a tile has both.
    if (tile->wantsObject()) {
        Vec3 at = GetCellCenterWorld(cell);
        if (tile->objectTemplate) {
            obj = Instantiate(*tile->objectTemplate, at, gameObject());
        } else {
            obj = GameObject::Create(tile->name.empty() ? "Tile" : tile->name, gameObject());
            // Placed before buildObject runs, so the builder already finds the object at its cell.
            obj->transform().SetPosition(at);
            ConstructionScope scope;
            tile->buildObject(*obj, cell);
        }
        c.object = obj;
    }
    // Called for tiles without an object too; obj is null then.
    tile->StartUp(cell, *this, obj);
}

Tile* Tilemap::GetTile(Vec3Int cell) const {
    auto it = cells_.find(cell);
    return it == cells_.end() ? nullptr : it->second.tile.get();
}

std::shared_ptr<Tile> Tilemap::GetTileShared(Vec3Int cell) const {
    auto it = cells_.find(cell);
    return it == cells_.end() ? nullptr : it->second.tile;
}

void Tilemap::SetColor(Vec3Int cell, Color c) {
    auto it = cells_.find(cell);
    if (it == cells_.end()) return;
    it->second.color = c;
    CellChanged(it);
}

Color Tilemap::GetColor(Vec3Int cell) const {
    auto it = cells_.find(cell);
    return it == cells_.end() ? Color::White() : it->second.color;
}

void Tilemap::SetTransformMatrix(Vec3Int cell, const Affine& m) {
    auto it = cells_.find(cell);
    if (it == cells_.end()) return;
    it->second.transform = m;
    CellChanged(it);
}

Affine Tilemap::GetTransformMatrix(Vec3Int cell) const {
    auto it = cells_.find(cell);
    return it == cells_.end() ? Affine{} : it->second.transform;
}

GameObject* Tilemap::GetInstantiatedObject(Vec3Int cell) const {
    auto it = cells_.find(cell);
    return it == cells_.end() ? nullptr : it->second.object.Get();
}

void Tilemap::ClearAllTiles() {
    for (auto& [cell, c] : cells_) DropObject(c);
    cells_.clear();
    quads_.clear();
    holes_ = 0;
    // No cells and no quads agree with each other, so the array counts as valid and needs no
    // rebuild.
    quadsValid_ = true;
}

// Stores an origin and two edge vectors, so Draw maps one point and two vectors per quad. The
// map's colour is multiplied in here, so a new color_ reaches just the quads made after it.
void Tilemap::MakeQuad(Vec3Int cell, const Cell& c, Quad& q) const {
    q.tile = c.tile.get();
    q.sprite = c.tile->sprite.get();
    q.cell = cell;
    const Color col = color_ * c.color;
    SetVertexColor(q.corner, col);
    q.visible = q.sprite && col.a > 0;
    if (!q.sprite) return;
    Vec2 centre = GetCellCenterLocal(cell);
    Affine local{1, 0, 0, 1, centre.x, centre.y};
    const Affine& t = c.transform;
    // The cell's own transform acts first, about the cell's centre, and local then moves the
    // result into place. The test skips the multiplication for the identity.
    if (!(t.a == 1 && t.b == 0 && t.c == 0 && t.d == 1 && t.tx == 0 && t.ty == 0)) local = local * t;
    Rect r = q.sprite->bounds();
    q.origin = local.Apply({r.x, r.y});
    q.axisX = local.ApplyVector({r.width, 0});
    q.axisY = local.ApplyVector({0, r.height});
    q.uv0 = q.sprite->uvMin();
    q.uv1 = q.sprite->uvMax();
}

void Tilemap::RebuildQuads() {
    quads_.clear();
    quads_.reserve(cells_.size());
    // Walking the map in key order makes the array order the draw order, which CellChanged has to
    // preserve.
    for (auto& [cell, c] : cells_) {
        c.quad = quads_.size();
        MakeQuad(cell, c, quads_.emplace_back());
    }
    holes_ = 0;
    quadsValid_ = true;
}

// A cell that has a quad rewrites it in place. A new cell may append one if it is last in the map;
// anywhere else, inserting would shift the later quads and their stored indices, so the next Draw
// rebuilds instead.
void Tilemap::CellChanged(std::map<Vec3Int, Cell>::iterator it) {
    // While the array is invalid the stored indices mean nothing; RebuildQuads assigns them all
    // again.
    if (!quadsValid_) return;
    Cell& c = it->second;
    if (c.quad != kNoQuad) {
        MakeQuad(it->first, c, quads_[c.quad]);
    } else if (std::next(it) == cells_.end()) {
        c.quad = quads_.size();
        MakeQuad(it->first, c, quads_.emplace_back());
    } else {
        quadsValid_ = false;  // a cell in the middle of the draw order
    }
}

// The slot is kept so that other cells' indices still hold, and Draw skips it by its null tile. Of
// 10 quads, the sixth hole triggers a rebuild.
void Tilemap::CellEmptied(Cell& c) {
    if (!quadsValid_ || c.quad == kNoQuad) return;
    quads_[c.quad].tile = nullptr;
    ++holes_;
}

BoundsInt Tilemap::cellBounds() const {
    if (cells_.empty()) return {};
    // Starting from reversed extremes lets the first cell set both ends. A single cell (2, 3, 0)
    // gives min (2, 3, 0) and max (3, 4, 1).
    BoundsInt b{{INT_MAX, INT_MAX, INT_MAX}, {INT_MIN, INT_MIN, INT_MIN}};
    for (auto& [p, c] : cells_) {
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z)};
        b.max = {std::max(b.max.x, p.x + 1), std::max(b.max.y, p.y + 1), std::max(b.max.z, p.z + 1)};
    }
    return b;
}

// Uses floor because a cast rounds toward zero: with cells 1 wide, -0.5 belongs to cell -1, not 0.
// The z of the result is always 0.
Vec3Int Tilemap::LocalToCell(Vec2 local) const {
    return {static_cast<int>(std::floor(local.x / cellSize_.x)),
            static_cast<int>(std::floor(local.y / cellSize_.y)), 0};
}

Vec3Int Tilemap::WorldToCell(Vec3 world) const {
    return LocalToCell(transform().InverseTransformPoint(world.xy()));
}

// Gives the cell's corner, not its centre: with 0.5 x 0.5 cells, (2, 1) starts at local (1, 0.5)
// and its centre is (1.25, 0.75). World z comes from the map; cell.z is not used.
Vec3 Tilemap::CellToWorld(Vec3Int cell) const {
    Vec2 p = transform().TransformPoint({cell.x * cellSize_.x, cell.y * cellSize_.y});
    return {p.x, p.y, transform().position().z};
}

Vec2 Tilemap::GetCellCenterLocal(Vec3Int cell) const {
    return {(cell.x + 0.5f) * cellSize_.x, (cell.y + 0.5f) * cellSize_.y};
}

Vec3 Tilemap::GetCellCenterWorld(Vec3Int cell) const {
    Vec2 p = transform().TransformPoint(GetCellCenterLocal(cell));
    return {p.x, p.y, transform().position().z};
}

void Tilemap::Draw(const RenderContext& ctx, const Affine& localToWorld) {
    if (cells_.empty() || color_.a <= 0) return;
    Affine toScreen = ctx.worldToScreen * localToWorld;
    if (sharedMaterial()) {
        DrawThroughMaterial(ctx, toScreen);
        return;
    }
    // A scale layer holds thousands of cells and loses a few a frame: their quads are kept in the
    // map's space and only mapped to the screen here, straight into the list.
    if (!quadsValid_ || holes_ > quads_.size() / 2) RebuildQuads();
    if (quads_.size() == holes_) return;
    auto& verts = ctx.list.mutableVertices();
    auto& idx = ctx.list.mutableIndices();
    // Room for every quad; indices written through a pointer and cut back to what was written
    // (vertices are appended: growing them by resize would first fill them in).
    const size_t indexStart = idx.size();
    verts.reserve(verts.size() + 4 * quads_.size());
    idx.resize(indexStart + 6 * quads_.size());
    // Growing idx would leave this pointer dangling, so nothing in the loop may append to it.
    int32_t* i = idx.data() + indexStart;
    const Texture* current = nullptr;
    DrawCommand* cmd = nullptr;
    for (Quad& q : quads_) {
        if (!q.tile) continue;
        // The lookup finds its cell because a removed cell's quad has a null tile and was skipped
        // above.
        if (q.tile->sprite.get() != q.sprite) MakeQuad(q.cell, cells_.at(q.cell), q);  // a new picture
        if (!q.visible) continue;
        // A command is requested for each run of quads sharing a texture: textures A, A, B, A in
        // draw order ask three times.
        if (const Texture* t = q.sprite->texture().get(); !cmd || t != current) {
            current = t;
            cmd = &ctx.list.CommandFor(current, BlendMode::Alpha);
            // A new command starts where this loop writes, not at the end of the grown list.
            if (cmd->indexCount == 0) cmd->firstIndex = static_cast<uint32_t>(i - idx.data());
        }
        // Local y runs up while texture rows run down, so the corners on the ay side take uv0.y.
        const Vec2 o = toScreen.Apply(q.origin), ax = toScreen.ApplyVector(q.axisX),
                   ay = toScreen.ApplyVector(q.axisY);
        const int32_t base = static_cast<int32_t>(verts.size());
        DrawVertex v = q.corner;
        v.pos = o + ay, v.uv = q.uv0;
        verts.push_back(v);
        v.pos = o + ay + ax, v.uv = {q.uv1.x, q.uv0.y};
        verts.push_back(v);
        v.pos = o + ax, v.uv = q.uv1;
        verts.push_back(v);
        v.pos = o, v.uv = {q.uv0.x, q.uv1.y};
        verts.push_back(v);
        // Two triangles share the diagonal: base 8 gives 8, 9, 10 and 8, 10, 11.
        i[0] = base, i[1] = base + 1, i[2] = base + 2, i[3] = base, i[4] = base + 2, i[5] = base + 3;
        i += 6;
        cmd->indexCount += 6;
    }
    // Cuts off the room set aside for holes and invisible quads, which would otherwise remain as
    // unused indices.
    idx.resize(static_cast<size_t>(i - idx.data()));
}

// Multiplies toScreen by a move to the cell's centre, written out because just tx and ty change.
// With a = 2, c = 0, tx = 10 and centre.x = 1.5, the new tx is 13.
Affine Tilemap::CellMatrix(const Affine& toScreen, Vec3Int cell, const Affine& cellTransform) const {
    Vec2 centre = GetCellCenterLocal(cell);
    Affine m = toScreen;
    m.tx = toScreen.a * centre.x + toScreen.c * centre.y + toScreen.tx;
    m.ty = toScreen.b * centre.x + toScreen.d * centre.y + toScreen.ty;
    const Affine& t = cellTransform;
    bool identity = t.a == 1 && t.b == 0 && t.c == 0 && t.d == 1 && t.tx == 0 && t.ty == 0;
    return identity ? m : m * t;
}

void Tilemap::DrawThroughMaterial(const RenderContext& ctx, const Affine& toScreen) {
    // Reads the cells directly, so holes and quadsValid_ play no part, and sprites and colours are
    // current at each draw.
    for (auto& [cell, c] : cells_) {
        const Sprite* s = c.tile->sprite.get();
        if (!s) continue;
        Color col = color_ * c.color;
        if (col.a <= 0) continue;
        Affine m = CellMatrix(toScreen, cell, c.transform);
        Rect r = s->bounds();
        MaterialQuad mq;
        mq.texture = s->texture().get();
        // Corners follow the same order as in Draw, starting at the high-y side, to match uvMin
        // and uvMax.
        mq.corners[0] = m.Apply({r.x, r.y + r.height});
        mq.corners[1] = m.Apply({r.x + r.width, r.y + r.height});
        mq.corners[2] = m.Apply({r.x + r.width, r.y});
        mq.corners[3] = m.Apply({r.x, r.y});
        mq.uvMin = s->uvMin();
        mq.uvMax = s->uvMax();
        mq.color = col;
        mq.screenWidth = ctx.screenWidth;
        mq.screenHeight = ctx.screenHeight;
        DrawQuad(ctx, mq);
    }
}

}  // namespace eng
