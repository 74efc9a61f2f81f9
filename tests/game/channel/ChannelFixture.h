#pragma once
// The real game booted into its first sea area, with the channel SDK's local stand-in registered:
// the channel manager that the loading scene created answers messages by name from here on.
#include <gtest/gtest.h>

#include <string>

#include "channel/TessarManager.h"
#include "engine/platform/Bridge.h"
#include "harness/GameHarness.h"
#include "scenes/AdActivityPanel.h"
#include "scenes/TessarChannelHost.h"
#include "ui/Tips.h"

class ChannelFixture : public ::testing::Test {
protected:
    void SetUp() override {
        TessarChannelHost::Instance().ResetForTests();
        ASSERT_TRUE(game.Boot());
        ASSERT_TRUE(game.WaitForScene("FishingBoats_0"));
        TessarChannelHost::Register();
        AdActivityPanel::SetAutoDelay(0.1f);
        manager = TessarManager::Instance();
        ASSERT_NE(manager, nullptr) << "the loading scene creates the channel manager";
        manager->answerSeconds = kAnswerSeconds;
    }
    void TearDown() override {
        AdActivityPanel::SetOutcome(std::nullopt);
        AdActivityPanel::SetAutoDelay(AdActivityPanel::kDefaultAutoDelay);
        eng::Bridge::UnregisterClass(TessarManager::kChannelClass);
        TessarChannelHost::Instance().ResetForTests();
    }

    // A short wait for answers keeps the silent-channel cases quick.
    static constexpr float kAnswerSeconds = 1.0f;
    static constexpr int kPastTimeout = static_cast<int>(kAnswerSeconds * 60) + 30;

    TessarChannelHost& host() { return TessarChannelHost::Instance(); }
    // A message from the Android side, delivered in the next frame.
    void Send(const std::string& method, const std::string& text = "") {
        eng::SendMessage(TessarManager::kObjectName, method, text);
        game.Step();
    }
    Tips& tips() { return *Tips::Instance(); }

    GameHarness game;
    TessarManager* manager = nullptr;
};
