#pragma once
// A world with the local advert side registered and adverts that play themselves out quickly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Bridge.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "scenes/AdActivityPanel.h"
#include "sdk/ads/AdSettings.h"
#include "sdk/ads/AdsBridge.h"
#include "sdk/ads/SDK.h"

class AdsFixture : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 60.0f;

    void SetUp() override {
        eng::Bridge::ResetForTests();
        AdSettings::Reload();
        AdsBridge::ResetForTests();
        AdActivityPanel::RegisterNativeClasses();
        AdActivityPanel::SetAutoDelay(0.1f);
        AdActivityPanel::SetOutcome(AdActivityPanel::Outcome::Complete);
    }
    void TearDown() override {
        AdActivityPanel::SetOutcome(std::nullopt);
        AdActivityPanel::SetAutoDelay(AdActivityPanel::kDefaultAutoDelay);
        AdsBridge::ResetForTests();
        eng::Bridge::ResetForTests();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(kStep);
    }
    // Long enough for a self-played advert to end and its report to arrive.
    void PlayOut() { Step(30); }

    // What a caller saw of its request.
    struct Seen {
        int rewards = 0;
        std::vector<std::string> failures;
    };
    IAdsBridge::RewardAction Reward(Seen& s) {
        return [&s] { ++s.rewards; };
    }
    IAdsBridge::FailedAction Failed(Seen& s) {
        return [&s](const std::string& e) { s.failures.push_back(e); };
    }

    eng::World world;
    eng::LogCapture log;
};
