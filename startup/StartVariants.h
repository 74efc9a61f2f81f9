#pragma once
// Which start-up variant the loading sequence hands over to. The Android build uses `local`
// (StartNormal); a build for a host uses that host's variant in its place (chosen at boot).
#include <optional>
#include <string>

namespace eng {
class GameObject;
}
class IStart;

enum class StartVariant { Local, PFWX, PFTT, PFKS, Wechat, WechatBelvane, Tiktok, TiktokBelvane, Tessar };

class StartVariants {
public:
    // "local", "pfwx", "pftt", "pfks", "wechat", "wechat-belvane", "tiktok", "tiktok-belvane", "tessar".
    static std::optional<StartVariant> Parse(const std::string& name);
    static std::string Name(StartVariant variant);
    static const char* Names();  // for usage texts

    // The variant of this run (process-wide; the boot sets it, Local by default).
    static StartVariant Chosen();
    static void Choose(StartVariant variant);

    // The variants whose saves live in the game's cloud-save service (the others: the publisher
    // SDK, the channel, or the device alone).
    static bool UsesCloudSave(StartVariant variant);

    // Adds the variant's component to `loading`.
    static IStart* Add(eng::GameObject* loading, StartVariant variant);
};
