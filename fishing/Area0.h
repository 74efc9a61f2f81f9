#pragma once
// The sunny bay's buttons: notice, Dragon Boat activity, rank list, home-screen shortcut, more
// games, and two test buttons for the activity.
#include <functional>

#include "engine/ui/Text.h"
#include "fishing/IArea.h"

class Area0 : public IArea {
public:
    // Scene content.
    eng::Ref<eng::GameObject> btnRukou;
    eng::Ref<eng::GameObject> tMoreGame;
    eng::Ref<eng::GameObject> btnDuanWu;
    eng::Ref<eng::GameObject> btnRank;
    eng::Ref<eng::GameObject> btnAddShortcut;
    // Opens the Dragon Boat activity; empty until that screen exists.
    std::function<void()> openDuanWu;

    void Init() override;
    void Refresh() override;

    void ClickNotice();
    void ClickDuanWu();
    void ClickAddShortcut();
    void RefreshAddShortcut() {}
    void ClickRankList() {}
    void ClickMoreGame() {}
    void ClickAddActivityFish();
    void ClickAddActivityProp();
};
