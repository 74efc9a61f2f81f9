/*
 * Claims and releases the singleton, while every advert operation throws std::logic_error through
 * one shared helper. Hide calls throw as well, so a caller cannot issue them as harmless clean-up.
 */
#include "sdk/ads/TikTokAds_PF.h"

#include <stdexcept>
#include <string>

namespace {
// Adds the class prefix to the bare operation name: "ShowBanner" gives "TikTokAds_PF.ShowBanner is
// not implemented". Being noreturn, it lets the callers end without a return path.
[[noreturn]] void NotImplemented(const char* operation) {
    throw std::logic_error(std::string("TikTokAds_PF.") + operation + " is not implemented");
}
}  // namespace

void TikTokAds_PF::Awake() {
    ClaimSingleton();
}
void TikTokAds_PF::OnDestroy() {
    PersistentSingleton::OnDestroy();
}

void TikTokAds_PF::ShowAppOpen(AdKeys) {
    NotImplemented("ShowAppOpen");
}
void TikTokAds_PF::ShowInterstitial(AdKeys, std::optional<std::string>) {
    NotImplemented("ShowInterstitial");
}
void TikTokAds_PF::ShowReward(AdKeys, RewardAction, FailedAction, std::optional<std::string>) {
    NotImplemented("ShowReward");
}
void TikTokAds_PF::ShowBanner(AdKeys) {
    NotImplemented("ShowBanner");
}
void TikTokAds_PF::HideBanner(AdKeys) {
    NotImplemented("HideBanner");
}
void TikTokAds_PF::HideAllBanner() {
    NotImplemented("HideAllBanner");
}
void TikTokAds_PF::ShowCustomAd(AdKeys) {
    NotImplemented("ShowCustomAd");
}
void TikTokAds_PF::HideCustomAd(AdKeys) {
    NotImplemented("HideCustomAd");
}
void TikTokAds_PF::HideAllCustomAd() {
    NotImplemented("HideAllCustomAd");
}
