// The reward contract, the same for every advert host: the reward runs once, only after the
// advert was watched to its end, never at once, never for a cancelled or missing advert, and of
// two requests before a report only the second is granted.
#include <functional>
#include <ostream>

#include "sdk/ads/HostAdService.h"
#include "sdk/ads/KuaiShouAds.h"
#include "sdk/ads/TikTokAds.h"
#include "sdk/ads/WeChatAds.h"
#include "tests/game/sdk/AdsFixture.h"

namespace {

using Outcome = AdActivityPanel::Outcome;

struct Host {
    const char* name;
    std::function<IAdsBridge*()> create;
    bool reportsFailures;  // the Android activity reports nothing but a reward
};

const Host kHosts[] = {
    {"SDK", [] { return static_cast<IAdsBridge*>(SDK::CreateHost()); }, false},
    {"KuaiShouAds",
     [] {
         return static_cast<IAdsBridge*>(eng::GameObject::Create("KuaiShouAds")->AddComponent<KuaiShouAds>());
     },
     true},
    {"TikTokAds",
     [] { return static_cast<IAdsBridge*>(eng::GameObject::Create("TikTokAds")->AddComponent<TikTokAds>()); },
     true},
    {"WeChatAds",
     [] {
         auto* wx = eng::GameObject::Create("WeChatAds")->AddComponent<WeChatAds>();
         AdRwardItem unit;
         unit.adId = "adunit-5c1e0a93f2b7d468";
         wx->rewards.push_back(unit);
         return static_cast<IAdsBridge*>(wx);
     },
     true},
};

void PrintTo(const Host& h, std::ostream* os) { *os << h.name; }

class RewardContractTest : public AdsFixture, public ::testing::WithParamInterface<Host> {
protected:
    IAdsBridge* Make() {
        IAdsBridge* ads = GetParam().create();
        Step();  // Start: hosts open their native side here
        return ads;
    }
};

TEST_P(RewardContractTest, EachOutcomeGrantsOnlyAWatchedAdvertAndNeverAtOnce) {
    struct Case {
        Outcome outcome;
        int rewards;
        const char* hostTip;  // what a mini-game host hands to `failed`
    } cases[] = {{Outcome::Complete, 1, nullptr},
                 {Outcome::Cancel, 0, HostAdService::kNotEndedTip},
                 {Outcome::Unavailable, 0, HostAdService::kNoAdTip}};
    IAdsBridge* ads = Make();
    for (const Case& c : cases) {
        AdActivityPanel::SetOutcome(c.outcome);
        Seen seen;
        ads->ShowReward(AdKeys::key1, Reward(seen), Failed(seen), "三倍结算");
        EXPECT_EQ(seen.rewards, 0) << "granted at once";
        PlayOut();
        EXPECT_EQ(seen.rewards, c.rewards);
        if (GetParam().reportsFailures && c.hostTip)
            EXPECT_EQ(seen.failures, std::vector<std::string>{c.hostTip});
        else
            EXPECT_TRUE(seen.failures.empty());
        EXPECT_EQ(AdActivityPanel::Showing(), nullptr);
        // Nothing further arrives for a request that has ended.
        PlayOut();
        EXPECT_EQ(seen.rewards, c.rewards);
    }
}

TEST_P(RewardContractTest, TwoRequestsBeforeTheReportGrantOnlyTheSecond) {
    IAdsBridge* ads = Make();
    Seen first, second;
    ads->ShowReward(AdKeys::key1, Reward(first), Failed(first));
    Step(2);
    ads->ShowReward(AdKeys::key1, Reward(second), Failed(second));
    PlayOut();
    EXPECT_EQ(first.rewards, 0);
    EXPECT_EQ(second.rewards, 1);
    EXPECT_TRUE(second.failures.empty());
}

TEST_P(RewardContractTest, EmptyCallbacksAreAllowed) {
    IAdsBridge* ads = Make();
    for (Outcome o : {Outcome::Complete, Outcome::Cancel, Outcome::Unavailable}) {
        AdActivityPanel::SetOutcome(o);
        ads->ShowReward(AdKeys::key1, nullptr, nullptr);
        PlayOut();
        EXPECT_EQ(AdActivityPanel::Showing(), nullptr) << "the advert stays open";
    }
    // The host is not left waiting on a request nobody listens to: the next one is served.
    AdActivityPanel::SetOutcome(Outcome::Complete);
    Seen seen;
    ads->ShowReward(AdKeys::key1, Reward(seen), Failed(seen));
    PlayOut();
    EXPECT_EQ(seen.rewards, 1);
    EXPECT_TRUE(seen.failures.empty());
}

INSTANTIATE_TEST_SUITE_P(Hosts, RewardContractTest, ::testing::ValuesIn(kHosts),
                         [](const auto& info) { return std::string(info.param.name); });

// Without its native side a host drops the request (Android) or fails it with the tip (hosts).
TEST_F(AdsFixture, MissingNativeSideNeverGrants) {
    eng::Bridge::ResetForTests();
    auto* sdk = SDK::CreateHost();
    auto* ks = eng::GameObject::Create("KuaiShouAds")->AddComponent<KuaiShouAds>();
    Step();
    EXPECT_FALSE(sdk->adActivity.valid());
    Seen a, k;
    sdk->ShowReward(AdKeys::key1, Reward(a), Failed(a));
    ks->ShowReward(AdKeys::key1, Reward(k), Failed(k));
    PlayOut();
    EXPECT_EQ(a.rewards + k.rewards, 0);
    EXPECT_FALSE(sdk->rewardBack);
    EXPECT_TRUE(a.failures.empty());
    EXPECT_EQ(k.failures, std::vector<std::string>{HostAdService::kNoAdTip});
    EXPECT_FALSE(ks->Waiting());
    EXPECT_EQ(eng::Time::timeScale(), 1);
}

TEST_F(AdsFixture, KuaishouStandsTheGameStillWhileTheAdvertIsAwaited) {
    auto* ks = eng::GameObject::Create("KuaiShouAds")->AddComponent<KuaiShouAds>();
    Step();
    for (Outcome o : {Outcome::Complete, Outcome::Cancel, Outcome::Unavailable}) {
        AdActivityPanel::SetOutcome(o);
        ks->ShowReward(AdKeys::key1, nullptr, nullptr);
        EXPECT_TRUE(ks->Waiting());
        EXPECT_EQ(eng::Time::timeScale(), 0);
        const double before = world.time().time;
        for (int frames = 0; ks->Waiting() && frames < 100; ++frames) Step();
        EXPECT_EQ(world.time().time, before) << "game time moved while waiting";
        EXPECT_FALSE(ks->Waiting());
        EXPECT_EQ(eng::Time::timeScale(), 1);
        Step();
        EXPECT_GT(world.time().time, before);
    }
    EXPECT_TRUE(log.Contains("快手ShowRewardAd"));
}

TEST_F(AdsFixture, HostsWithoutAUnitForTheKeyFailWithTheTip) {
    auto* wx = eng::GameObject::Create("WeChatAds")->AddComponent<WeChatAds>();  // no units configured
    auto* tt = eng::GameObject::Create("TikTokAds")->AddComponent<TikTokAds>();
    tt->gameName = 2;  // a title with no ad units
    Step();
    EXPECT_TRUE(tt->videoAdId.empty());
    Seen w, t;
    wx->ShowReward(AdKeys::key1, Reward(w), Failed(w));
    tt->ShowReward(AdKeys::key1, Reward(t), Failed(t));
    EXPECT_EQ(w.failures, std::vector<std::string>{HostAdService::kNoAdTip});
    EXPECT_EQ(t.failures, std::vector<std::string>{HostAdService::kNoAdTip});
    PlayOut();
    EXPECT_EQ(w.rewards + t.rewards, 0);
    EXPECT_EQ(AdActivityPanel::Showing(), nullptr);
}

}  // namespace
