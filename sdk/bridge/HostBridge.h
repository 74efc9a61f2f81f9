#pragma once
// The host bridge of a mini-game host: the SDK's questions answered by the host (the local
// stand-in, HostStandIn).
#include "sdk/orva/BridgeBase.h"

class HostBridge : public Korvex::Bridge::BridgeBase {
public:
    Korvex::Bridge::SystemInfo GetSystemInfoSync() override;
    void Log(const std::string& msg) override;
    void Login(Korvex::Bridge::LoginOption option) override;
    Korvex::Bridge::LaunchOptions GetLaunchOptionsSync() override;
    Korvex::Bridge::AccountInfo GetAccountInfoSync() override;
    void ShowModal(const Korvex::Bridge::ShowModalOption& option) override;
};
