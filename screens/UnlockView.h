#pragma once
// Announces the light and the sinker becoming available: after the dive that first reached their
// record depth, each gear's picture pops up, holds, and flies off towards the shop.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Singleton.h"
#include "engine/time/Routine.h"
#include "ui/ViewBase.h"

class UnlockView : public ViewBase, public eng::InstanceSlot<UnlockView> {
public:
    static constexpr int kLight = 0;
    static constexpr int kSinker = 1;
    // Game seconds of the announcement.
    static constexpr float kStartDelay = 0.5f;
    static constexpr float kNextDelay = 1.5f;
    static constexpr float kGrowSeconds = 0.5f, kSettleSeconds = 0.3f, kHoldSeconds = 1.6f,
                           kFlySeconds = 1.0f;
    // Canvas units from the middle: the card holds over the sky, clear of the cast and the hook's
    // way down, then flies to the shop button in the top right.
    static constexpr float kHoldY = 380;
    static constexpr float kShopX = 436, kShopY = 436;

    // Pictures by unlock id: [0] the light, [1] the sinker.
    std::vector<eng::Ref<eng::GameObject>> unlockObjs;
    std::vector<int> ids;
    int cacheDepth = -1;

    void Awake() override;
    void OnDestroy() override;

    void CheckUnlock();
    void Show();
    void Hide();
    void ShowAnim();

private:
    eng::Routine Announce();
    void Animate(eng::GameObject* picture);

    eng::RoutineHandle anim_;
};
