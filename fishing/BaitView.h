#pragma once
// The bait window: three rewarded adverts a day, 10 bait, then 20, then bait without limit for
// the rest of the day. The bar and the coloured pictures show how many were watched today.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Singleton.h"
#include "engine/ui/Image.h"
#include "ui/ViewBase.h"

class BaitView : public ViewBase, public eng::InstanceSlot<BaitView> {
public:
    static constexpr int kFirstReward = 10;
    static constexpr int kSecondReward = 20;
    static constexpr float kFillSeconds = 0.5f;
    // Bar fill by adverts watched (0 … 3).
    static constexpr float kFills[4] = {0, 0.25f, 0.65f, 1.0f};

    // Scene content.
    eng::Ref<eng::Image> fill;
    eng::Ref<eng::GameObject> btnConform;
    // The items of each reward picture, grey until that reward is reached.
    std::vector<eng::Ref<eng::GameObject>> part1, part2, part3;
    bool watchedAds = false;

    void Awake() override;
    void OnDestroy() override;

    // Opens the window of the scene's instance (does nothing without one).
    static void Show();
    void Open();
    void Init();
    void ClickConform();
    void ClickClose();
    void Hide();

private:
    static void SetGrey(const std::vector<eng::Ref<eng::GameObject>>& items, bool grey);
};
