#pragma once
// The scale (or barnacle) layer of a model on the scraping stage: a grid of tiles, counted and
// tinted when the layer starts; it reports the count to the screen in charge and changes cells
// when the knife removes or cracks a tile.
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/render/Tilemap.h"

class FishScalesTilemap : public eng::Component {
public:
    enum class FishType { Scale = 0, Barnacle = 1 };
    static constexpr float kMaxTurnDegrees = 60;

    eng::Ref<eng::Tilemap> tilemap;
    int count = 0;
    bool randRotation = false;
    FishType fishType = FishType::Scale;
    const eng::Template* breakEffectPrefab = nullptr;  // may be absent
    std::shared_ptr<eng::Tile> breakTile;
    float colorVariationRange = 0.2f;

    void Start() override;

    // type 0: the cell turns red (a cracked scale); otherwise it shows breakTile (a cracked barnacle).
    void SetBroken(eng::Vec3 wordPos, int type);
    void SetColor(eng::Vec3 wordPos, eng::Color color);
    void HideTitle(eng::Vec3 wordPos);
    void RemoveChild();
    void DoBreakEffect(eng::Vec3 pos);
};
