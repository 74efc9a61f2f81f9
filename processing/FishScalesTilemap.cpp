/*
 * Counts and tints the filled cells once at start, then hands the count to HelpView for barnacles
 * or ScrapeView for scales. From then on the tiles drive it: FishTileItem passes its own world
 * position, which is turned into a cell to recolour, swap or empty. Without a tilemap those cell
 * calls do nothing.
 */
#include "processing/FishScalesTilemap.h"

#include <algorithm>

#include "base/PoolManager.h"
#include "engine/core/Random.h"
#include "processing/HelpView.h"
#include "processing/ScrapeView.h"

namespace {
// Clamping keeps the channel valid: 0.9 shifted by +0.2 gives 1.0, not 1.1.
float Shift(float channel, float range) {
    return std::clamp(channel + eng::Random::Shared().Range(-range, range), 0.0f, 1.0f);
}
}  // namespace

void FishScalesTilemap::Start() {
    count = 0;
    if (eng::Tilemap* map = tilemap.Get()) {
        const eng::BoundsInt bounds = map->cellBounds();
        for (const eng::Vec3Int& cell : bounds.AllPositionsWithin()) {
            if (!map->HasTile(cell)) continue;
            ++count;
            eng::Color c = map->GetColor(cell);
            c.r = Shift(c.r, colorVariationRange);
            c.g = Shift(c.g, colorVariationRange);
            c.b = Shift(c.b, colorVariationRange);
            map->SetColor(cell, c);
            if (randRotation) {
                // A draw of -0.5 turns the tile by -30 degrees; the limit is 60 either way.
                const float degrees = eng::Random::Shared().Range(-1.0f, 1.0f) * kMaxTurnDegrees;
                map->SetTransformMatrix(cell, eng::Affine::TRS({0, 0}, degrees, {1, 1}));
            }
        }
    }
    // Reported even when the count is 0; HelpView then makes a barnacle worth 0 instead of
    // dividing by it.
    if (fishType == FishType::Barnacle) {
        if (HelpView* help = HelpView::Instance()) help->SetEveryBarnacleValue(count);
    } else if (ScrapeView* view = ScrapeView::Instance()) {
        view->SetEveryScaleValue(count);
    }
}

void FishScalesTilemap::SetBroken(eng::Vec3 wordPos, int type) {
    if (!tilemap) return;
    const eng::Vec3Int cell = tilemap->WorldToCell(wordPos);
    if (type != 0) {
        // Replacing the tile would drop its object too; the cracked barnacle keeps its object.
        if (breakTile) tilemap->SetTile(cell, breakTile);
        // White clears the grey hover tint, so breakTile shows in its own colours.
        tilemap->SetColor(cell, eng::Color::White());
    } else {
        tilemap->SetColor(cell, {1, 0, 0, 1});
    }
}

void FishScalesTilemap::SetColor(eng::Vec3 wordPos, eng::Color color) {
    if (tilemap) tilemap->SetColor(tilemap->WorldToCell(wordPos), color);
}

void FishScalesTilemap::HideTitle(eng::Vec3 wordPos) {
    if (tilemap) tilemap->SetTile(tilemap->WorldToCell(wordPos), nullptr);
}

// Switches off the tile objects only; the cells keep their tiles and stay drawn.
void FishScalesTilemap::RemoveChild() {
    if (!tilemap) return;
    const eng::BoundsInt bounds = tilemap->cellBounds();
    for (const eng::Vec3Int& cell : bounds.AllPositionsWithin())
        if (eng::GameObject* object = tilemap->GetInstantiatedObject(cell)) object->SetActive(false);
}

void FishScalesTilemap::DoBreakEffect(eng::Vec3 pos) {
    if (!breakEffectPrefab) return;
    PoolManager* pool = PoolManager::Instance();
    if (!pool) return;
    if (eng::GameObject* effect = pool->GetObj(breakEffectPrefab)) {
        // Placed before it is switched on, so the effect starts at the broken tile.
        effect->transform().SetPosition(pos);
        effect->SetActive(true);
    }
}
