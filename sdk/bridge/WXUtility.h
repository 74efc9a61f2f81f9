#pragma once
// Game-side face of the WeChat host extras: share and app update. Without a WeChat host they do
// nothing; in the WeChat host (the stand-in) the share goes to it.
#include <string>

class WXUtility {
public:
    static void OnShareAppMessage(const std::string& title, const std::string& imageUrlId);
    static void UpdateWeChatApp();
    static void UpdateManager();
};
