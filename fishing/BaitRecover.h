#pragma once
// Bait comes back by itself: one every `baitRecoverTime` seconds up to the table's default, also
// while the game is away or closed. The countdown of each sea area is kept in two stored settings
// (seconds left and the local time they were stored), so a later start settles the time away.
#include <any>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Singleton.h"
#include "engine/ui/Text.h"

class BaitRecover : public eng::Component, public eng::InstanceSlot<BaitRecover> {
public:
    static constexpr int baitRecoverTime = 1800;  // seconds per bait
    static constexpr char baitNowCountKey[] = "baitNowCountKey";
    static constexpr char baitRecoverKey[] = "baitRecoverTime";

    // Scene content: the countdown text; its parent is the badge shown while recovering.
    eng::Ref<eng::Text> tRecover;

    bool inited = false;
    bool needRecover = false;
    int timeCount = baitRecoverTime;
    float timer = 0;
    int area = 0;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Settles the time spent away since the last store (the parameter is not read).
    void OnAppShow(const std::any& param = {});
    // Stores the countdown and the time for the current sea area.
    void OnAppHide();
    // Decides whether the countdown runs; listener of "refresh_money".
    void RefreshStatu(const std::any& obj = {});

    // "{stem}_{area}"
    static std::string Key(const char* stem, int area);
    // Local date and time as stored: "YYYY-MM-DDTHH:MM:SS".
    static std::string TimeText(double unixSeconds);
    // The badge's text for this many seconds left ("29分59秒"), in the language in use.
    static std::string CountdownText(int seconds);

private:
    void Tick();
    static int DefBait();
};
