/*
 * Forwards advert requests as static calls to the native activity and runs the stored reward when
 * the native side reports back by message. Awake registers the message handlers, Start opens the
 * activity class and claims the shared instance, and OnDestroy removes the handlers and gives up
 * the claim. Start has to run before a request can reach the activity.
 */
#include "sdk/ads/SDK.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {
eng::Ref<SDK> g_single;
}

SDK* SDK::single() {
    return g_single.Get();
}

void SDK::ResetForTests() {
    g_single = nullptr;
}

// The shared instance is claimed in Start, not here, so use the returned pointer rather than
// counting on single() straight away.
SDK* SDK::CreateHost() {
    eng::GameObject* go = eng::GameObject::Create(kObjectName);
    SDK* sdk = go->AddComponent<SDK>();
    eng::DontDestroyOnLoad(go);
    return sdk;
}

void SDK::Awake() {
    // The native side may answer before Start ran; the handlers are there from the beginning.
    eng::RegisterMessageHandler(this, "FromJava", [this](const std::string& msg) { FromJava(msg); });
    eng::RegisterMessageHandler(this, "HandleRewardVideo",
                                [this](const std::string& msg) { HandleRewardVideo(msg); });
}

void SDK::Start() {
    eng::Log::Info("★★★");
    adActivity = eng::BridgeClass::Open(kActivityClass);
    // A later component leaves the first claim in place.
    if (!g_single) g_single = this;
    eng::DontDestroyOnLoad(gameObject());
}

void SDK::OnDestroy() {
    eng::UnregisterMessageHandlers(this);
    // Only the holder of the claim clears it, so destroying a duplicate leaves single() intact.
    if (g_single.Get() == this) g_single = nullptr;
}

void SDK::ShowAppOpen(AdKeys) {}
void SDK::ShowInterstitial(AdKeys, std::optional<std::string>) {}

void SDK::ShowReward(AdKeys, RewardAction action, FailedAction, std::optional<std::string>) {
    ShowRewardVideo(std::move(action));
}

void SDK::ShowBanner(AdKeys) {}
void SDK::HideBanner(AdKeys) {}
void SDK::HideAllBanner() {}
void SDK::ShowCustomAd(AdKeys) {}
void SDK::HideCustomAd(AdKeys) {}
void SDK::HideAllCustomAd() {}

void SDK::ShowInsert() {
    if (adActivity) adActivity.CallStatic("showInterstitialAd");
}

void SDK::ShowBanner(bool show) {
    if (adActivity) adActivity.CallStatic("setBannerShow", show);
}

void SDK::ShowVideo() {
    if (adActivity) adActivity.CallStatic("showFullVideoAd");
}

void SDK::ShowRewardVideo(RewardAction action) {
    // Returns before storing the action, so a request made without an open class cannot replace a
    // pending reward.
    if (!adActivity) return;
    rewardBack = std::move(action);  // one reward pending at a time: the newest request wins
    adActivity.CallStatic("showRewardVideoAd");
}

void SDK::ShowFeed(bool show) {
    if (adActivity) adActivity.CallStatic("setFeedShow", show);
}

void SDK::FromJava(const std::string& msg) {
    eng::Log::Info(msg);
}

void SDK::HandleRewardVideo(const std::string& msg) {
    eng::Log::Info("激励视频获得奖励:" + msg);
    // Cleared before it runs, so a reward that asks for the next advert keeps that request.
    RewardAction reward = std::move(rewardBack);
    rewardBack = nullptr;
    // A second report without a new request finds the reward empty and runs nothing.
    if (reward) reward();
}
