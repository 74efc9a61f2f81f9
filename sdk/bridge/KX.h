#pragma once
// Local answers to every host question, for the build without a mini-game host (Android).
#include <functional>
#include <memory>
#include <string>

#include "sdk/orva/BridgeBase.h"

namespace eng {
class Font;
}

class KX {
public:
    static void InitSDK(const std::function<void()>& action);
    static Korvex::Bridge::SystemInfo GetSystemInfoSync();
    static void Login(const Korvex::Bridge::LoginOption& option);
    static Korvex::Bridge::LaunchOptions GetLaunchOptionsSync();
    static Korvex::Bridge::AccountInfo GetAccountInfoSync();
    static void ShowModal(const Korvex::Bridge::ShowModalOption& option);
    static void Log(const std::string& msg);
    // Runs `action` with the engine's built-in default font.
    static void GetFont(const std::function<void(std::shared_ptr<eng::Font>)>& action);
};
