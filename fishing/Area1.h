#pragma once
// The jade reef's buttons: the Dragon Gate activity with its dragon scale count and pointing
// hand, rank list and more games. Refreshes on "refresh_money" while active.
#include <functional>

#include "engine/ui/Text.h"
#include "fishing/IArea.h"
#include "ui/DragonScaleCount.h"

class Area1 : public IArea {
public:
    static constexpr int kHandScales = 20;  // the hand points once the scales are above this

    // Scene content.
    eng::Ref<eng::GameObject> btnLongMen;
    eng::Ref<eng::GameObject> handObj;
    eng::Ref<eng::Text> tLonglin;
    eng::Ref<DragonScaleCount> count;  // on the pill; writes tLonglin when set
    eng::Ref<eng::GameObject> btnRukou;
    eng::Ref<eng::GameObject> btnMoreGame;
    eng::Ref<eng::GameObject> btnRank;
    // Opens the Dragon Gate activity; empty until that screen exists.
    std::function<void()> openLongMen;

    void Init() override;
    void Refresh() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void ClickLongMen();
    void ClickMoreGame() {}
    void ClickRankList() {}
};
