#pragma once
// The Android advert host: the app's own ad activity on the native side, reached through static
// calls into the native class `AdActivity`. The desktop build takes the same path; its native
// side is a local stand-in registered with the bridge.
//
// Rewarded videos: the request stores `action` in `rewardBack` (replacing an earlier pending
// one) and asks the activity to play. The activity reports a reward watched to its end with the
// message HandleRewardVideo to the object carrying this component; that runs the pending action
// once. A cancelled or failed advert sends no report, so nothing runs and `failed` is never used.
#include <string>

#include "engine/platform/Bridge.h"
#include "engine/core/Object.h"
#include "sdk/ads/IAdsBridge.h"

class SDK : public eng::Component, public IAdsBridge {
public:
    // Name of the object that carries the component; the native side sends its messages there.
    static constexpr const char* kObjectName = "SDK";
    // The native advert class.
    static constexpr const char* kActivityClass = "AdActivity";

    // The first SDK component that started, or null.
    static SDK* single();

    eng::BridgeClass adActivity;          // invalid when the class could not be opened
    IAdsBridge::RewardAction rewardBack;  // the pending reward, or empty

    // A persistent object named kObjectName carrying a new SDK component.
    static SDK* CreateHost();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // IAdsBridge: only ShowReward does something here.
    void ShowAppOpen(AdKeys key) override;
    void ShowInterstitial(AdKeys key, std::optional<std::string> point_name = std::nullopt) override;
    void ShowReward(AdKeys key, RewardAction action, FailedAction failed,
                    std::optional<std::string> point_name = std::nullopt) override;
    void ShowBanner(AdKeys key) override;
    void HideBanner(AdKeys key) override;
    void HideAllBanner() override;
    void ShowCustomAd(AdKeys key) override;
    void HideCustomAd(AdKeys key) override;
    void HideAllCustomAd() override;

    // Static calls into the activity; each does nothing when `adActivity` is not open.
    void ShowInsert();
    void ShowBanner(bool show);
    void ShowVideo();
    void ShowRewardVideo(RewardAction action);
    void ShowFeed(bool show);

    // Messages from the native side.
    void FromJava(const std::string& msg);
    void HandleRewardVideo(const std::string& msg);

    // Forgets `single` (tests that build several worlds).
    static void ResetForTests();
};
