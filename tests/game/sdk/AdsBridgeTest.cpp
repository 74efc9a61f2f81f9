/*
 * Exercises the path of an advert request from AdsBridge to a host SDK and back, plus the settings
 * and names around it. With no host the bridge grants the reward itself; otherwise it forwards to
 * the first SDK that started, so a created host needs a step before it can be chosen. A reward
 * report comes back as a message sent by object name and runs the stored callback on a later step.
 * The remaining tests cover enum names, ad unit ids and display flags; settings and flags are
 * shared state, so those tests reload or reset them.
 */
#include <regex>
#include <stdexcept>

#include "engine/platform/Files.h"
#include "sdk/ads/AdDisplayManager.h"
#include "sdk/ads/AdKeys.h"
#include "sdk/ads/RewardAdPoint.h"
#include "sdk/ads/TikTokAds.h"
#include "sdk/ads/TikTokAds_PF.h"
#include "sdk/ads/WeChatAds.h"
#include "tests/TempDir.h"
#include "tests/game/sdk/AdsFixture.h"

namespace {

// Sees what the bridge forwards.
class SpySDK : public SDK {
public:
    // Keys and names are pushed together, so equal indexes in the two lists belong to the same
    // call.
    void ShowInterstitial(AdKeys key, std::optional<std::string> point_name) override {
        keys.push_back(key);
        names.push_back(point_name);
    }
    std::vector<AdKeys> keys;
    std::vector<std::optional<std::string>> names;
};

TEST_F(AdsFixture, WithoutAnImplementationTheRewardIsGrantedAtOnce) {
    Seen seen;
    AdsBridge::instance().ShowReward(AdKeys::key1, Reward(seen), Failed(seen), RewardAdPoint::加鱼饵);
    // Null callbacks are allowed: the bridge must get through the grant without calling them.
    AdsBridge::instance().ShowReward(AdKeys::key1, nullptr, nullptr);
    AdsBridge::instance().ShowInterstitial(AdKeys::key1);
    // No step has run since the requests, so the reward was given inside ShowReward itself.
    EXPECT_EQ(seen.rewards, 1);
    // Only the two reward requests write this line; the interstitial adds none.
    EXPECT_EQ(log.Count("ADS 广告入口为空!"), 2);
    EXPECT_EQ(log.Count("ADS 广告入口"), 4);  // the entry line and the empty line, twice
}

TEST_F(AdsFixture, BridgeChoosesTheFirstStartedSdkAndForwardsTheKeyAlone) {
    auto* first = eng::GameObject::Create(SDK::kObjectName)->AddComponent<SpySDK>();
    // Creating the object is not enough. The bridge sees the SDK only after the step that starts
    // it.
    EXPECT_EQ(AdsBridge::instance().ads(), nullptr) << "chosen before it started";
    Step();
    auto* later = eng::GameObject::Create(SDK::kObjectName)->AddComponent<SpySDK>();
    Step();
    // A second SDK that starts later does not replace the first as the single one.
    EXPECT_EQ(SDK::single(), first);
    EXPECT_EQ(AdsBridge::instance().ads(), static_cast<IAdsBridge*>(first));
    EXPECT_EQ(log.Count("★★★"), 2);

    AdsBridge::instance().ShowInterstitial(AdKeys::key1, "三倍结算");
    ASSERT_EQ(first->names.size(), 1u);
    EXPECT_EQ(first->keys[0], AdKeys::key1);
    // The caller passed a point name, yet the host receives none: the bridge hands on the key and
    // drops the name.
    EXPECT_FALSE(first->names[0].has_value());
    EXPECT_TRUE(later->names.empty());

    // The chosen host gone, the next read takes whichever SDK is single then (none here).
    eng::DestroyImmediate(first->gameObject());
    // The later SDK object still exists here, but it was never the single one and does not move up
    // when the first is destroyed.
    EXPECT_EQ(AdsBridge::instance().ads(), nullptr);
}

TEST_F(AdsFixture, RewardReportArrivesByNameAndRunsThePendingRewardOnce) {
    SDK* sdk = SDK::CreateHost();
    Step();
    Seen seen;
    // The callback is set directly, without an advert, so the test covers only the report's way
    // back.
    sdk->rewardBack = Reward(seen);
    eng::SendMessage("SDK", "HandleRewardVideo", "watched");
    eng::SendMessage("SDK", "HandleRewardVideo", "again");
    eng::SendMessage("SDK", "FromJava", "hello from the activity");
    // Messages are queued, not delivered during SendMessage, so nothing has happened until the
    // next step.
    EXPECT_EQ(seen.rewards, 0);
    Step();
    // Both reports arrive in that step and are logged, but the first uses up the pending callback
    // and the second finds nothing to run.
    EXPECT_EQ(seen.rewards, 1);
    EXPECT_TRUE(log.Contains("激励视频获得奖励:watched"));
    EXPECT_TRUE(log.Contains("激励视频获得奖励:again"));
    EXPECT_TRUE(log.Contains("hello from the activity"));
}

TEST_F(AdsFixture, RewardThatAsksForTheNextAdvertKeepsThatRequest) {
    SDK* sdk = SDK::CreateHost();
    Step();
    Seen second;
    // The reward callback stores a new pending callback while the old one is still being handled.
    // The host must therefore let go of the old one before running it; clearing the slot
    // afterwards would wipe out the second request.
    sdk->ShowReward(
        AdKeys::key1, [&] { sdk->ShowReward(AdKeys::key1, Reward(second), nullptr); }, nullptr);
    // The first call finishes the outer advert and so starts the inner one; the second call
    // finishes that.
    PlayOut();
    PlayOut();
    EXPECT_EQ(second.rewards, 1);
}

TEST_F(AdsFixture, AndroidWithoutAnAdvertInStockShowsANoticeAndReportsNothing) {
    AdActivityPanel::SetOutcome(AdActivityPanel::Outcome::Unavailable);
    SDK* sdk = SDK::CreateHost();
    Step();
    Seen seen;
    AdsBridge::instance().ShowReward(AdKeys::key1, Reward(seen), Failed(seen));
    EXPECT_TRUE(eng::GameObject::Find("AdNotice")) << "the player is told there is no advert";
    Step();
    EXPECT_TRUE(log.Contains("暂无可播放的广告"));
    EXPECT_EQ(seen.rewards, 0);
    // Here the failure callback stays silent as well: the notice is the only answer the player
    // gets.
    EXPECT_TRUE(seen.failures.empty());
    EXPECT_TRUE(sdk->rewardBack) << "still pending, as on a phone";
    // The frame count is cut to a whole number, so 2 are added to be sure the notice has passed
    // its time.
    Step(static_cast<int>(AdActivityPanel::kNoticeSeconds / kStep) + 2);
    EXPECT_FALSE(eng::GameObject::Find("AdNotice"));
}

TEST_F(AdsFixture, UnsupportedHostOperationsThrow) {
    auto* pf = eng::GameObject::Create("TikTokAds_PF")->AddComponent<TikTokAds_PF>();
    auto* tt = eng::GameObject::Create("TikTokAds")->AddComponent<TikTokAds>();
    auto* wx = eng::GameObject::Create("WeChatAds")->AddComponent<WeChatAds>();
    Step();
    // These calls must fail loudly with a logic_error, so that a caller cannot mistake them for an
    // advert that was shown.
    EXPECT_THROW(pf->ShowReward(AdKeys::key1, nullptr, nullptr), std::logic_error);
    EXPECT_THROW(pf->ShowInterstitial(AdKeys::key1), std::logic_error);
    EXPECT_THROW(pf->HideAllCustomAd(), std::logic_error);
    EXPECT_THROW(tt->ShowAppOpen(AdKeys::key1), std::logic_error);
    EXPECT_THROW(wx->ShowAppOpen(AdKeys::key1), std::logic_error);
    // The banner request is the contrast: on this host it is accepted without an exception.
    EXPECT_NO_THROW(tt->ShowBanner(AdKeys::key1));
    EXPECT_FALSE(wx->IsInitd);
}

TEST(RewardAdPoint, NamesAreTheMembersNames) {
    const char* names[] = {"增加容量", "加鱼饵", "工具强化", "一键喂饱", "解锁皮肤", "三倍结算"};
    for (int i = 0; i < 6; ++i) {
        // Casting 0 to 5 ties each name to its number as well, so reordering the members would
        // fail here.
        auto point = static_cast<RewardAdPoint>(i);
        EXPECT_EQ(RewardAdPointName(point), names[i]);
        EXPECT_EQ(RewardAdPointFromName(names[i]), point);
    }
    EXPECT_EQ(RewardAdPointName(RewardAdPoint::三倍结算), "三倍结算");
    // 6 is one past the last member, 5; such a value gives an empty name instead of an error.
    EXPECT_EQ(RewardAdPointName(static_cast<RewardAdPoint>(6)), "");
    EXPECT_FALSE(RewardAdPointFromName("x"));
    EXPECT_EQ(AdKeyName(AdKeys::key1), "key1");
    // Members count from 0, so key10 has the value 9.
    EXPECT_EQ(static_cast<int>(AdKeys::key10), 9);
}

TEST_F(AdsFixture, AdUnitIdsAreSettingsWithTheShippedDefaults) {
    // regex_match needs the whole id to fit, not just a part. The first pattern accepts either
    // ending, so the ends_with checks below tell the reward id from the interstitial one.
    const std::regex kuaishou("[0-9]{10}_(01|04)"), douyin("[a-z0-9]{18}");
    EXPECT_TRUE(std::regex_match(AdSettings::KuaiShouRewardAdId(), kuaishou));
    EXPECT_TRUE(AdSettings::KuaiShouRewardAdId().ends_with("_01"));
    EXPECT_TRUE(AdSettings::KuaiShouInterstitialAdId().ends_with("_04"));
    for (int title : {0, 1}) {
        EXPECT_TRUE(std::regex_match(AdSettings::TikTokVideoAdId(title), douyin));
        EXPECT_TRUE(std::regex_match(AdSettings::TikTokInterstitialId(title), douyin));
    }
    EXPECT_NE(AdSettings::TikTokVideoAdId(0), AdSettings::TikTokVideoAdId(1));

    TempDir dir;
    // One entry is a valid override; the other is a number where a string is expected, to show
    // that a bad entry does not spoil the good one beside it.
    eng::Files::WriteAll(dir / "settings.json",
                         R"({"kuaiShouRewardAdId":"9999999999_01","tikTokVideoAdId1":5})");
    ::setenv("TARNWICK_SETTINGS_FILE", (dir / "settings.json").c_str(), 1);
    AdSettings::Reload();
    std::string shipped1 = AdSettings::TikTokVideoAdId(1);
    EXPECT_EQ(AdSettings::KuaiShouRewardAdId(), "9999999999_01");
    EXPECT_TRUE(log.Contains("tikTokVideoAdId1"));  // a bad value is named and the shipped id kept
    EXPECT_TRUE(std::regex_match(shipped1, douyin));
    ::unsetenv("TARNWICK_SETTINGS_FILE");
    // With the variable gone, this reload drops the override, so the checks below compare against
    // the defaults.
    AdSettings::Reload();

    auto* tt = eng::GameObject::Create("TikTokAds")->AddComponent<TikTokAds>();
    // The title has to be set before the step, because the ids are picked from it when the
    // component starts.
    tt->gameName = 1;
    Step();
    EXPECT_EQ(tt->videoAdId, AdSettings::TikTokVideoAdId(1));
    EXPECT_EQ(tt->interstitialId, AdSettings::TikTokInterstitialId(1));
}

TEST(AdDisplayManager, RemembersWhatTheViewsAskedFor) {
    // The flags are static and outlive a test, so they are cleared first.
    AdDisplayManager::ResetForTests();
    AdDisplayManager::ShowMainCustomAd(true);
    AdDisplayManager::ShowLongCustomAd(true);
    // The last request wins: shown and then hidden reads as hidden, and the corner advert, never
    // asked for, stays false.
    AdDisplayManager::ShowLongCustomAd(false);
    EXPECT_TRUE(AdDisplayManager::MainCustomAdShown());
    EXPECT_FALSE(AdDisplayManager::CornerCustomAdShown());
    EXPECT_FALSE(AdDisplayManager::LongCustomAdShown());
}

}  // namespace
