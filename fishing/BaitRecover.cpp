/*
 * Runs a one-second countdown that adds bait and stores its progress so that time away can be
 * settled later. Start settles first and then listens for money changes; RefreshStatu sets
 * needRecover, which lets LateUpdate call Tick. Bait changes made here raise that same event, so
 * RefreshStatu, and through it OnAppHide, can run inside SetBait.
 */
#include "fishing/BaitRecover.h"

#include <fmt/format.h>

#include <cmath>

#include "base/EventKeys.h"
#include "base/EventManager.h"
#include "base/LocalInit.h"
#include "core/AreaManager.h"
#include "data/ConfigInit.h"
#include "data/DataCenter.h"
#include "data/GameData.h"
#include "engine/time/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

// Without a configuration the limit is 0, so a bait count of zero or more never starts the
// recovery.
int BaitRecover::DefBait() {
    ConfigInit* config = ConfigInit::Instance();
    return config ? config->GameConfig().defBait : 0;
}

std::string BaitRecover::Key(const char* stem, int area) {
    return fmt::format("{0}_{1}", stem, area);
}

std::string BaitRecover::TimeText(double unixSeconds) {
    const eng::LocalDateTime t = eng::Clock::ToLocal(unixSeconds);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", t.year, t.month, t.day, t.hour, t.minute,
                       t.second);
}

void BaitRecover::Awake() {
    RegisterInstance();
}

void BaitRecover::Start() {
    timeCount = baitRecoverTime;
    // Set first, since OnAppShow and OnAppHide return at once without it. OnAppShow must then run
    // before RefreshStatu, which may overwrite the stored time with the current one.
    inited = true;
    OnAppShow();
    RefreshStatu();
    EventManager::Single().AddListener(EventKeys::refresh_money, this, &BaitRecover::RefreshStatu);
}

void BaitRecover::OnDestroy() {
    EventManager::Single().RemoveListener(EventKeys::refresh_money, this, &BaitRecover::RefreshStatu);
    OnAppHide();
    UnregisterInstance();
}

void BaitRecover::RefreshStatu(const std::any&) {
    GameData& data = GameData::Single();
    needRecover = !data.IsBaitUnlimited && data.Bait() < DefBait();
    if (tRecover && tRecover->gameObject()->parent())
        tRecover->gameObject()->parent()->SetActive(needRecover);
    // Every bait or money change while recovering refreshes the stored pair, so a crash loses
    // at most the time since the last change.
    if (needRecover) OnAppHide();
}

void BaitRecover::OnAppHide() {
    if (!inited) return;
    DataCenter& dc = DataCenter::Instance();
    dc.SetInt(Key(baitNowCountKey, area), timeCount);
    dc.SetString(Key(baitRecoverKey, area), TimeText(eng::Clock::NowUnix()));
    dc.SavePreferences();
}

void BaitRecover::OnAppShow(const std::any&) {
    if (!inited) return;
    eng::Log::Info("OnAppShow");
    area = AreaManager::single().CurrentArea;
    GameData& data = GameData::Single();
    const int defBait = DefBait();
    if (data.Bait() >= defBait) return;

    DataCenter& dc = DataCenter::Instance();
    const std::string stored = dc.GetString(Key(baitRecoverKey, area), "");
    if (stored.empty()) return;
    const std::optional<eng::LocalDateTime> then = eng::Clock::Parse(stored);
    if (!then) {
        eng::Log::Warning(fmt::format("bait recovery time unreadable: {}", stored));
        return;
    }
    const double away = std::floor(eng::Clock::NowUnix() - eng::Clock::FromLocal(*then));
    // A clock set back gives a negative span: nothing to settle.
    if (away < 3) return;
    const int64_t b = static_cast<int64_t>(away);
    // Read before any bait change: that change stores the pair again.
    const int storedCount = dc.GetInt(Key(baitNowCountKey, area), baitRecoverTime);
    eng::Log::Info(fmt::format("时间差:{0}", b));

    if (b >= baitRecoverTime) {
        const int64_t gained = b / baitRecoverTime;
        // With a limit of 10, 8 bait and 5400 seconds away, 3 are gained; 11 is above 10, so the
        // count is cut to 10 and the countdown starts afresh.
        if (data.Bait() + gained > defBait) {
            data.SetBait(defBait);
            timeCount = baitRecoverTime;
            data.SaveData();
            RefreshStatu();
            return;
        }
        data.SetBait(data.Bait() + static_cast<int>(gained));
        data.SaveData();
    }
    // Whole baits are paid above, so only the remainder shortens the countdown: 600 seconds stored
    // and 2000 away give one bait and 600 - 200 = 400 left. While bait is still short,
    // RefreshStatu stores this with the current time, so the span is not settled twice.
    timeCount = storedCount - static_cast<int>(b % baitRecoverTime);
    RefreshStatu();
}

void BaitRecover::LateUpdate() {
    if (!needRecover) return;
    const float now = eng::Time::time();
    // At most one Tick runs per frame, however long the frame took.
    if (now - timer < 1) return;
    timer = now;
    Tick();
}

std::string BaitRecover::CountdownText(int seconds) {
    const int shown = std::max(seconds, 0);
    return LocalInit::FillIn(LocalInit::GetOr("baitcountdown", "{0:00}分{1:00}秒"),
                             {std::to_string(shown / 60), std::to_string(shown % 60)});
}

void BaitRecover::Tick() {
    timeCount -= 1;
    const int shown = std::max(timeCount, 0);
    if (tRecover) tRecover->SetText(CountdownText(shown));
    if (timeCount > 0) return;
    GameData& data = GameData::Single();
    // Reset before SetBait, whose event stores timeCount while bait is still short; otherwise the
    // spent value would be saved.
    timeCount = baitRecoverTime;
    // SetBait raises "refresh_money", which decides whether the countdown goes on.
    data.SetBait(data.Bait() + 1);
    if (data.Bait() >= DefBait()) needRecover = false;
    data.SaveData();
}
