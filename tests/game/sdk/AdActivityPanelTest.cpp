// The local advert activity as a player meets it in the window: the player decides.
#include "engine/ui/Text.h"
#include "tests/game/sdk/AdsFixture.h"

namespace {

class AdActivityPanelTest : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        // With the Player outcome an advert ends by OnClickClose instead of being decided for the
        // test. The single step afterwards lets the new host start before a test asks it for
        // anything.
        AdActivityPanel::SetOutcome(AdActivityPanel::Outcome::Player);
        sdk = SDK::CreateHost();
        Step();
    }
    // The division is cut to whole frames and one is added, so the steps cover at least the time
    // asked for: 2.5 frames' worth runs 3, and exactly 2 also runs 3.
    void StepSeconds(float s) { Step(static_cast<int>(s / kStep) + 1); }
    SDK* sdk = nullptr;
};

TEST_F(AdActivityPanelTest, ClosingEarlyCancelsAndWatchingToTheEndRewardsOnClose) {
    Seen seen;
    AdsBridge::instance().ShowReward(AdKeys::key1, Reward(seen), Failed(seen));
    ASSERT_NE(AdActivityPanel::Showing(), nullptr);
    // Half the time is clearly short of a full watch, so this close has to count as a cancel.
    StepSeconds(AdActivityPanel::kRewardSeconds / 2);
    AdActivityPanel::Showing()->OnClickClose();
    Step(3);
    EXPECT_EQ(AdActivityPanel::Showing(), nullptr);
    EXPECT_EQ(seen.rewards, 0);
    EXPECT_FALSE(log.Contains("激励视频获得奖励"));

    AdsBridge::instance().ShowReward(AdKeys::key1, Reward(seen), Failed(seen));
    StepSeconds(AdActivityPanel::kRewardSeconds);
    AdActivityPanel* panel = AdActivityPanel::Showing();
    ASSERT_NE(panel, nullptr) << "a watched advert waits for the player to close it";
    EXPECT_TRUE(panel->finished());
    // Finishing the countdown earns the reward but does not deliver it; the callback waits for the
    // close below.
    EXPECT_EQ(seen.rewards, 0);
    panel->OnClickClose();
    Step();
    EXPECT_EQ(seen.rewards, 1);
    // The same record served both adverts, so this also shows that the early close did not call
    // the failure callback.
    EXPECT_TRUE(seen.failures.empty());
}

TEST_F(AdActivityPanelTest, CountdownRunsInRealTimeWhileTheGameStandsStill) {
    // A scale of 0 stops scaled game time, so a countdown that used it would never finish.
    eng::Time::SetTimeScale(0);
    sdk->ShowRewardVideo([] {});
    StepSeconds(AdActivityPanel::kRewardSeconds);
    ASSERT_NE(AdActivityPanel::Showing(), nullptr);
    EXPECT_TRUE(AdActivityPanel::Showing()->finished());
    bool saysDone = false;
    std::vector<eng::Text*> texts;
    AdActivityPanel::Showing()->gameObject()->GetComponentsInChildren(texts);
    // The results are combined over every label in the panel, so the test does not depend on which
    // one carries the text.
    for (eng::Text* t : texts) saysDone |= t->text() == "奖励已获得";
    EXPECT_TRUE(saysDone);
    // The time scale is global and has to be put back for whatever runs next.
    eng::Time::SetTimeScale(1);
}

TEST_F(AdActivityPanelTest, InterstitialIsSkippableAfterAMomentAndClosesItself) {
    sdk->ShowInsert();
    AdActivityPanel* panel = AdActivityPanel::Showing();
    ASSERT_NE(panel, nullptr);
    panel->OnClickClose();  // too early to skip
    Step();
    // Comparing with the pointer taken earlier shows that the same panel survived the early tap,
    // not that a new one took its place.
    EXPECT_EQ(AdActivityPanel::Showing(), panel);
    StepSeconds(AdActivityPanel::kSkipAfterSeconds);
    panel->OnClickClose();
    Step();
    EXPECT_EQ(AdActivityPanel::Showing(), nullptr);

    sdk->ShowVideo();
    // Nobody taps this time. The extra 0.1 seconds leaves a margin past the advert's own end.
    StepSeconds(AdActivityPanel::kInterstitialSeconds + 0.1f);
    EXPECT_EQ(AdActivityPanel::Showing(), nullptr);
}

TEST_F(AdActivityPanelTest, RewardedVideoTakesOverAPlayingInterstitial) {
    Seen seen;
    sdk->ShowInsert();
    sdk->ShowRewardVideo(Reward(seen));
    sdk->ShowInsert();  // does not interrupt the rewarded video
    // The full reward time is run from here, so the close counts only if the rewarded video is the
    // one playing; a leftover interstitial would give no reward.
    StepSeconds(AdActivityPanel::kRewardSeconds);
    ASSERT_NE(AdActivityPanel::Showing(), nullptr);
    AdActivityPanel::Showing()->OnClickClose();
    Step();
    EXPECT_EQ(seen.rewards, 1);
}

TEST(AdActivityPanelOutcome, ParsedFromTheEnvironmentWithABadValueLogged) {
    eng::LogCapture log;
    // An empty value removes the forced outcome, which lets the environment variable decide in the
    // cases below.
    AdActivityPanel::SetOutcome(std::nullopt);
    struct Case {
        const char* env;
        AdActivityPanel::Outcome want;
    } cases[] = {{"complete", AdActivityPanel::Outcome::Complete},
                 {"cancel", AdActivityPanel::Outcome::Cancel},
                 {"unavailable", AdActivityPanel::Outcome::Unavailable},
                 {"sometimes", AdActivityPanel::Outcome::Complete}};  // headless default
    // Each case overwrites the variable of the one before, so the outcome must be worked out again
    // on every call and not remembered from the first.
    for (const Case& c : cases) {
        ::setenv("TARNWICK_ADS", c.env, 1);
        EXPECT_EQ(AdActivityPanel::CurrentOutcome(), c.want) << c.env;
    }
    EXPECT_TRUE(log.Contains("TARNWICK_ADS=sometimes"));
    ::unsetenv("TARNWICK_ADS");
    // With the variable unset the result is the same headless default that the bad value fell back
    // to.
    EXPECT_EQ(AdActivityPanel::CurrentOutcome(), AdActivityPanel::Outcome::Complete);
}

}  // namespace
