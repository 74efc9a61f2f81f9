/*
 * Gives fixed local answers to the host questions and runs callbacks directly, before the call
 * returns, with no real login or lookup behind them.
 */
#include "sdk/bridge/KX.h"

#include "engine/core/Log.h"
#include "engine/ui/Font.h"

using namespace Korvex::Bridge;

void KX::InitSDK(const std::function<void()>& action) {
    if (action) action();
}

SystemInfo KX::GetSystemInfoSync() {
    return {"devTools", "devTools", "devTools", "1.0.0"};
}

void KX::Login(const LoginOption& option) {
    // Login always succeeds here, so fail is never called; success runs before complete.
    if (option.success) option.success({"test", "kx", 1});
    if (option.complete) option.complete();
}

LaunchOptions KX::GetLaunchOptionsSync() {
    return {{}, "test"};
}
AccountInfo KX::GetAccountInfoSync() {
    return {{"", "release", "1.0.0"}};
}
void KX::ShowModal(const ShowModalOption& option) {
    // Only the content is logged; the title is left out.
    eng::Log::Info("===OrvaSDK===\n" + option.content);
}
void KX::Log(const std::string& msg) {
    eng::Log::Info(msg);
}

void KX::GetFont(const std::function<void(std::shared_ptr<eng::Font>)>& action) {
    if (action) action(eng::Font::Default());
}
