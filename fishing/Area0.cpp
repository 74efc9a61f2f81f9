/*
 * Hides the area's five optional buttons in Init; Refresh then shows the activity button again
 * while the event still runs. The click handlers open a window through a singleton or callback, or
 * change GameData directly and confirm with a tip. Singletons fetched as pointers are tested
 * before use.
 */
#include "fishing/Area0.h"

#include "data/ConfigInit.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "engine/core/Log.h"
#include "ui/Notice.h"
#include "ui/Tips.h"

namespace {
void ShowTip(const std::string& text) {
    if (Tips* tips = Tips::single()) tips->ShowTip(text, 0);
}

// A missing configuration counts as over, so the activity button stays hidden without one.
bool DuanWuOver() {
    ConfigInit* config = ConfigInit::Instance();
    return !config || config->gameConfig.IsDuanWuEnd();
}
}  // namespace

void Area0::Init() {
    Hide(tMoreGame);
    Hide(btnRukou);
    Hide(btnAddShortcut);
    Hide(btnRank);
    Hide(btnDuanWu);
}

void Area0::Refresh() {
    if (btnDuanWu) btnDuanWu->SetActive(!DuanWuOver());
}

void Area0::ClickNotice() {
    eng::Log::Info("点击了公告");
    if (Notice* notice = Notice::Instance()) notice->Show();
}

void Area0::ClickDuanWu() {
    // Calling an empty std::function would throw, hence the test.
    if (openDuanWu) openDuanWu();
}

void Area0::ClickAddShortcut() {
    // The host's shortcut call belongs to the mini-game builds; the local build has none.
    RefreshAddShortcut();
}

void Area0::ClickAddActivityFish() {
    GameData& data = GameData::Single();
    if (data.FishCount() >= data.MaxBagCapacity()) {
        ShowTip("不要太贪心！");
        return;
    }
    if (ConfigInit* config = ConfigInit::Instance())
        for (const auto& fish : config->FishConfigs())
            if (fish && fish->type == static_cast<int>(GameConfig::FishType::ActivityFish))
                data.AddFish(fish->id, true);
    ShowTip("添加了鱼");
}

void Area0::ClickAddActivityProp() {
    ActivityDuanWu& duanWu = GameData::Single().DuanWu();
    duanWu.sz += 10;
    duanWu.yz += 10;
    duanWu.mi += 10;
    ShowTip("添加了绳子、叶子、米各10个");
}
