#pragma once
#include "sdk/bridge/KX.h"

// The host bridge of the build without a host: each question answered by KX.
class CSBridge : public Korvex::Bridge::BridgeBase {
public:
    Korvex::Bridge::SystemInfo GetSystemInfoSync() override { return KX::GetSystemInfoSync(); }
    void Log(const std::string& msg) override { KX::Log(msg); }
    void Login(Korvex::Bridge::LoginOption option) override { KX::Login(option); }
    Korvex::Bridge::LaunchOptions GetLaunchOptionsSync() override { return KX::GetLaunchOptionsSync(); }
    Korvex::Bridge::AccountInfo GetAccountInfoSync() override { return KX::GetAccountInfoSync(); }
    void ShowModal(const Korvex::Bridge::ShowModalOption& option) override { KX::ShowModal(option); }
};
