/*
 * Turns the options of a run into a running game and ends it again. Start has the options checked
 * before it applies them, then sets data folder, clock, seed and language, hooks up the retry and
 * host dialogs, sets up the host, registers the scenes and loads one. The order carries weight:
 * the data folder is set before anything derives a path from it, and scenes are registered before
 * one is looked up by name. Shutdown is the counterpart that writes the state back.
 */
#include "scenes/GameBoot.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

#include "channel/TessarManager.h"
#include "core/AreaManager.h"
#include "startup/StartCloudSave.h"
#include "startup/StartVariants.h"
#include "data/BuildSettings.h"
#include "data/DataCenter.h"
#include "data/GameData.h"
#include "data/ServerAsk.h"
#include "engine/time/Clock.h"
#include "engine/platform/Files.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/core/Random.h"
#include "engine/render/Screen.h"
#include "engine/platform/WebRequest.h"
#include "engine/core/World.h"
#include "fishing/FishingLogic.h"
#include "fishing/MoreGamePanel.h"
#include "scenes/GameScenes.h"
#include "scenes/HotFixScene.h"
#include "scenes/TessarChannelHost.h"
#include "sdk/bridge/HostStandIn.h"
#include "sdk/bridge/OrvaSdkController.h"
#include "sdk/bridge/TiktokUtility.h"
#include "sdk/orva/KXUtil.h"
#include "ui/Tips.h"

namespace {
// The mini-game host of a run: --host, else the host of the variant's build.
HostStandIn::Kind HostOf(const BootOptions& o) {
    // An explicit host wins over the variant: PFKS with --host wechat runs on WeChat. A host text
    // that does not parse falls through to the variant, though Validate turns such a text down
    // before Start gets this far. A variant that does not parse counts as Local, which has no
    // host.
    HostStandIn::Kind kind = HostStandIn::Kind::None;
    if (!o.host.empty() && HostStandIn::ParseKind(o.host, kind)) return kind;
    switch (StartVariants::Parse(o.variant).value_or(StartVariant::Local)) {
        case StartVariant::PFWX:
        case StartVariant::Wechat:
        case StartVariant::WechatBelvane: return HostStandIn::Kind::WeChat;
        case StartVariant::PFTT:
        case StartVariant::Tiktok:
        case StartVariant::TiktokBelvane: return HostStandIn::Kind::Douyin;
        case StartVariant::PFKS: return HostStandIn::Kind::Kuaishou;
        default: return HostStandIn::Kind::None;
    }
}
}  // namespace

// Checks one option after another and stops at the first bad one, so `error` names a single
// problem and stays untouched on success. It changes no settings and leaves the logging to Start.
bool GameBoot::Validate(const BootOptions& o, std::string& error) {
    if (o.clock && !eng::Clock::Parse(*o.clock)) {
        error = "--clock wants YYYY-MM-DDTHH:MM:SS, got '" + *o.clock + "'";
        return false;
    }
    if (!StartVariants::Parse(o.variant)) {
        error = std::string("--variant wants ") + StartVariants::Names() + ", got '" + o.variant + "'";
        return false;
    }
    if (!o.openId.empty() && !ServerAsk::IsValidOpenId(o.openId)) {
        error = "--open-id may hold only letters, digits, '-' and '_', got '" + o.openId + "'";
        return false;
    }
    // Here just the yes or no of ParseKind counts; the parsed kind is thrown away.
    HostStandIn::Kind kind;
    if (!o.host.empty() && !HostStandIn::ParseKind(o.host, kind)) {
        error = "--host wants wechat, douyin or kuaishou, got '" + o.host + "'";
        return false;
    }
    if (!o.launchQuery.empty() && o.host.empty() && HostOf(o) == HostStandIn::Kind::None) {
        error = "--launch-query needs --host or a mini-game --variant";
        return false;
    }
    if (!o.lang.empty() && o.lang != "zh" && o.lang != "en") {
        error = "--lang wants zh or en, got '" + o.lang + "'";
        return false;
    }
    return true;
}

// The order gives each failure its own message: a path that is a file is caught before MakeDirs,
// which could only report that creating failed. An existing folder goes through MakeDirs too, so
// that call has to succeed for one. Write and search permission are both asked for, since creating
// a file in a folder needs both.
bool GameBoot::PrepareDataDir(const std::string& dir, std::string& error) {
    if (dir.empty()) {
        error = "--data-dir wants a folder, got an empty text";
        return false;
    }
    if (eng::Files::Exists(dir) && !eng::Files::IsDirectory(dir)) {
        error = "--data-dir '" + dir + "' is a file, not a folder";
        return false;
    }
    if (!eng::Files::MakeDirs(dir)) {
        error = "--data-dir '" + dir + "' cannot be created";
        return false;
    }
    // access() also answers EROFS for a read-only mount.
    if (::access(dir.c_str(), W_OK | X_OK) != 0) {
        error = "--data-dir '" + dir + "' is not writable: " + std::strerror(errno);
        return false;
    }
    return true;
}

namespace {
// The channel's game list as the cross-promotion panel takes it: name, jump target, icon.
std::optional<std::vector<MoreGamePanel::ChannelGame>> ChannelGames() {
    TessarManager* channel = TessarManager::Instance();
    // No channel, or a channel without a list, gives nullopt, which differs from a list that is
    // present but empty.
    if (!channel || !channel->GameList().game_list) return std::nullopt;
    std::vector<MoreGamePanel::ChannelGame> games;
    for (const Tessar::GameData& g : *channel->GameList().game_list)
        games.push_back({g.game_name, g.JumpRoute().appid, g.game_icon});
    return games;
}

// The host a variant runs in, played by a local stand-in, and the variant chosen for the loading.
// A publisher-SDK variant (or --host alone) also gets the SDK controller, which starts the SDK.
void StartHost(const BootOptions& o) {
    StartVariant variant = StartVariants::Parse(o.variant).value_or(StartVariant::Local);
    StartVariants::Choose(variant);
    const std::string openId = o.openId.empty() ? GameBoot::kDefaultOpenId : o.openId;
    if (variant == StartVariant::Tessar) {
        TessarChannelHost::Config channel;
        channel.openId = openId;
        // The default archive lies beside the data folder, not in it: "/tmp/run" gives
        // "/tmp/run.channel". It is built from the persistent path, so Start has to apply
        // --data-dir first.
        channel.archiveFolder = !o.channelStore.empty() ? o.channelStore
                                                        : eng::Files::PersistentDataPath() + ".channel";
        TessarChannelHost::Instance().Configure(std::move(channel));
        TessarChannelHost::Register();
        MoreGamePanel::channelGameList = ChannelGames;
        return;
    }
    HostStandIn::Kind kind = HostOf(o);
    if (kind == HostStandIn::Kind::None) return;
    // With --host alone and no --open-id, the login code keeps the default of Config;
    // kDefaultOpenId is used as the code just for variants other than Local.
    HostStandIn::Config config;
    config.kind = kind;
    config.launchQuery = Korvex::KXUtil::ParseQuery(o.launchQuery);
    // The host hands out login codes of this player ("<id>-<n>"); the services keep one account per id.
    if (variant != StartVariant::Local || !o.openId.empty()) config.loginCode = openId;
    HostStandIn::Instance().Configure(std::move(config));
    if (StartVariants::UsesCloudSave(variant)) {
        StartCloudSave::hostLogin = [](auto success, auto fail) {
            HostStandIn::Instance().Login(std::move(success), std::move(fail));
        };
        return;
    }
    // A controller that already exists is kept, together with its platform, rather than doubled.
    if (OrvaSdkController::Instance()) return;
    eng::GameObject* go = eng::GameObject::Create("OrvaSdkController");
    auto* controller = go->AddComponent<OrvaSdkController>();
    controller->platform = OrvaSdkController::TitleOn(kind);
}
}  // namespace

bool GameBoot::Start(eng::World& world, const BootOptions& o) {
    std::string error;
    // Validate runs first and the condition stops at the first failure, so a bad option leaves no
    // new folder behind. An empty dataDir skips the folder check and keeps the default.
    if (!Validate(o, error) || (!o.dataDir.empty() && !PrepareDataDir(o.dataDir, error))) {
        eng::Log::Error(error);
        return false;
    }
    if (!o.dataDir.empty()) {
        eng::Files::SetPersistentDataPath(o.dataDir);
        eng::Preferences::Shared().UseFolder(o.dataDir);
    }
    // Comes after the folder switch, so the clean-up reaches the folder this run will use.
    eng::Files::RemoveStaleTemporaries(eng::Files::PersistentDataPath());
    // Dereferencing the parsed clock relies on Validate having accepted the same text.
    if (o.clock) world.clock().SetUnix(eng::Clock::FromLocal(*eng::Clock::Parse(*o.clock)));
    if (o.seed) world.random().Seed(*o.seed);
    if (!o.lang.empty()) DataCenter::Instance().SetString("LanguageName", o.lang == "zh" ? "Chinese" : "English");

    // A phone held upright: whatever the window's shape, the game keeps its portrait frame.
    eng::Screen::SetFrameAspect(kFrameAspect);
    eng::WebClient::Shared().SetCaFile(BuildSettings::Text("webCaFile"));
    // The dialog service is looked up when the callback runs, not now, because the first scene is
    // not loaded yet.
    ServerAsk::single().showRetry = [](const std::string& mes, std::function<void()> retry) {
        if (Tips* tips = Tips::single()) tips->ShowDialog(mes, std::move(retry), {}, "提示", "重试", "", false);
    };
    // Host dialogs draw through the game's dialog service.
    HostStandIn::Instance().showDialog = [](const std::string& title, const std::string& content) {
        if (Tips* tips = Tips::single()) tips->ShowDialog(content, {}, {}, title, "确定", "", false);
    };
    // Needs the data folder set above, and comes before any scene is loaded so that the scene
    // finds variant and host already chosen.
    StartHost(o);
    TiktokUtility::ReportSavedMoney();
    AreaManager::single().ListenForSaves();
    GameScenes::RegisterAll(world);
    if (!o.scene.empty()) {
        // A name can be checked only once the scenes are registered, so unlike a failure in
        // Validate this one comes after the options have been applied.
        if (!world.HasScene(o.scene)) {
            eng::Log::Errorf("no scene named '{0}'; the scenes are: {1}", o.scene,
                             fmt::format("{}", fmt::join(world.SceneNames(), ", ")));
            return false;
        }
        world.LoadScene(o.scene);
    } else if (BuildSettings::Flag("useHotFix", false)) {
        world.LoadScene(HotFixScene::kName);
    } else {
        // Build index 0 is the loading scene. It is reached when no scene is named and useHotFix
        // is off; a named scene wins over that setting.
        world.LoadScene(0);
    }
    return true;
}

std::string GameBoot::DumpState() {
    GameData& g = GameData::Single();
    return g.dataUnion.Dump() + "\n" + g.dataMap.Dump() + "\n";
}

void GameBoot::Shutdown() {
    // The cast is undone before the save; the other way round, the undo would miss the records
    // being written.
    if (FishingLogic* cast = FishingLogic::Instance()) cast->AbandonCast();
    GameData::Single().SaveDirty();
    DataCenter::Instance().SavePreferences();
}

float GameBoot::PictureScaleFor(int width, int height) {
    // Both sides have to fit: 720x1280 gives 0.5, while 720x1281 or a landscape 1280x720 gives 1.
    return width <= 720 && height <= 1280 ? 0.5f : 1.0f;
}
