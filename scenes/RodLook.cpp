/*
 * Colours the rod's line by the player's rod level. Refresh turns the level into a band with
 * BandOf, and a new band into two colours with ColoursOf; it runs once in Awake and again on each
 * money event until OnDestroy unsubscribes.
 */
#include "scenes/RodLook.h"

#include <algorithm>

#include "base/EventKeys.h"
#include "base/EventManager.h"
#include "data/GameData.h"
#include "engine/render/LineRenderer.h"

// Levels 1 to 8 give band 0, level 9 gives 8 / 8 = 1, and from level 33 on the last band, 4,
// stays.
int RodLook::BandOf(int level) { return std::clamp((std::max(level, 1) - 1) / kLevelsPerBand, 0, kBands - 1); }

RodLook::Colours RodLook::ColoursOf(int band) {
    static constexpr Colours kLooks[kBands] = {
        {{0.45f, 0.28f, 0.16f, 1}, {0.62f, 0.42f, 0.24f, 1}},  // wood
        {{0.48f, 0.55f, 0.20f, 1}, {0.78f, 0.80f, 0.42f, 1}},  // bamboo
        {{0.12f, 0.36f, 0.66f, 1}, {0.45f, 0.72f, 0.95f, 1}},  // glass fibre
        {{0.10f, 0.10f, 0.13f, 1}, {0.85f, 0.20f, 0.18f, 1}},  // carbon with a red tip
        {{0.72f, 0.52f, 0.10f, 1}, {1.00f, 0.88f, 0.40f, 1}},  // gold
    };
    return kLooks[std::clamp(band, 0, kBands - 1)];
}

void RodLook::Awake() {
    // Bought levels are paid in coins, so every purchase raises "refresh_money".
    EventManager::Single().AddListener(EventKeys::refresh_money, this, &RodLook::Refresh);
    Refresh();
}

void RodLook::OnDestroy() { EventManager::Single().RemoveListener(EventKeys::refresh_money, this, &RodLook::Refresh); }

void RodLook::Refresh() {
    const int band = BandOf(GameData::Single().RodLevel());
    // band_ starts at -1, which no level yields, so the first call always goes on to the colours;
    // later money events without a new band stop here.
    if (band == band_) return;
    band_ = band;
    if (auto* line = gameObject()->GetComponent<eng::LineRenderer>()) {
        const Colours c = ColoursOf(band);
        line->SetStartColor(c.butt);
        line->SetEndColor(c.tip);
    }
}
