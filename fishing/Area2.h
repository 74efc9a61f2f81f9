#pragma once
// The stormy night sea's buttons, and its thunder: after 3 s, "Thunder" every 6 to 19 s unless a
// cast is under way or the scraping or help screen is open.
#include "engine/time/Routine.h"
#include "fishing/IArea.h"

class Area2 : public IArea {
public:
    static constexpr float kFirstWait = 3;
    static constexpr int kMinPause = 6, kMaxPause = 19;  // whole seconds, both included

    // Scene content.
    eng::Ref<eng::GameObject> btnRukou;
    eng::Ref<eng::GameObject> btnMoreGame;
    eng::Ref<eng::GameObject> btnRank;

    void Init() override;
    void Start() override;

    void ClickMoreGame() {}
    void ClickRankList() {}

private:
    eng::Routine Thunder();
};
