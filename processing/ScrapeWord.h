#pragma once
// The scraping stage: its own camera looking at a spot far from the sea, the parents of the model
// and the knife, and the decor of the two uses (fish scraping, barnacle cleaning).
#include <functional>

#include "engine/render/Camera.h"
#include "engine/core/Object.h"

class KnifeMove;

class ScrapeWord : public eng::Component {
public:
    eng::Ref<eng::Camera> scrapeCamera;
    eng::Ref<eng::GameObject> modelParent;
    eng::Ref<eng::GameObject> knifeParent;
    eng::Ref<eng::GameObject> scrapObj;
    eng::Ref<eng::GameObject> helpObj;

    // true: fish decor; false: customer decor.
    void ShowScrape(bool show);
    // The knife of the player's knife level, under the knife parent; null (logged) without its
    // record or model.
    KnifeMove* MakeKnife();
    // Tweens the stage camera to `size` in `seconds`; `done` runs when it gets there.
    void ZoomTo(float size, float seconds, std::function<void()> done);
    // Stops the camera's tweens and removes the stage.
    void Dismantle();
};
