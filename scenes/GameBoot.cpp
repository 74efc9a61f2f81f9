#include "scenes/GameBoot.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/AreaManager.h"
#include "core/StartVariants.h"
#include "data/BuildSettings.h"
#include "data/DataCenter.h"
#include "data/GameData.h"
#include "data/ServerAsk.h"
#include "engine/Clock.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/WebRequest.h"
#include "engine/World.h"
#include "fishing/FishingLogic.h"
#include "scenes/GameScenes.h"
#include "scenes/HotFixScene.h"
#include "scenes/TessarChannelHost.h"
#include "screens/Tips.h"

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
    if (!o.lang.empty() && o.lang != "zh" && o.lang != "en") {
        error = "--lang wants zh or en, got '" + o.lang + "'";
        return false;
    }
    return true;
}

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
// The host a variant runs in, played by a local stand-in, and the variant chosen for the loading.
void StartHost(const BootOptions& o) {
    StartVariant variant = StartVariants::Parse(o.variant).value_or(StartVariant::Local);
    StartVariants::Choose(variant);
    const std::string openId = o.openId.empty() ? GameBoot::kDefaultOpenId : o.openId;
    if (variant == StartVariant::Tessar) {
        TessarChannelHost::Config channel;
        channel.openId = openId;
        channel.archiveFolder = !o.channelStore.empty() ? o.channelStore
                                                        : eng::Files::PersistentDataPath() + ".channel";
        TessarChannelHost::Instance().Configure(std::move(channel));
        TessarChannelHost::Register();
    }
}
}  // namespace

bool GameBoot::Start(eng::World& world, const BootOptions& o) {
    std::string error;
    if (!Validate(o, error) || (!o.dataDir.empty() && !PrepareDataDir(o.dataDir, error))) {
        eng::Log::Error(error);
        return false;
    }
    if (!o.dataDir.empty()) {
        eng::Files::SetPersistentDataPath(o.dataDir);
        eng::Preferences::Shared().UseFolder(o.dataDir);
    }
    eng::Files::RemoveStaleTemporaries(eng::Files::PersistentDataPath());
    if (o.clock) eng::Clock::Set(*eng::Clock::Parse(*o.clock));
    if (o.seed) eng::Random::Shared().Seed(*o.seed);
    if (!o.lang.empty()) DataCenter::Instance().SetString("LanguageName", o.lang == "zh" ? "Chinese" : "English");

    // A phone held upright: whatever the window's shape, the game keeps its portrait frame.
    eng::Screen::SetFrameAspect(kFrameAspect);
    eng::WebClient::Shared().SetCaFile(BuildSettings::Text("webCaFile"));
    ServerAsk::single().showRetry = [](const std::string& mes, std::function<void()> retry) {
        if (Tips* tips = Tips::single()) tips->ShowDialog(mes, std::move(retry), {}, "提示", "重试", "", false);
    };
    StartHost(o);
    GameScenes::RegisterAll(world);
    if (!o.scene.empty()) {
        if (!world.HasScene(o.scene)) {
            eng::Log::Errorf("no scene named '{0}'", o.scene);
            return false;
        }
        world.LoadScene(o.scene);
    } else if (BuildSettings::Flag("useHotFix", false)) {
        world.LoadScene(HotFixScene::kName);
    } else {
        world.LoadScene(0);
    }
    return true;
}

std::string GameBoot::DumpState() {
    GameData& g = GameData::Single();
    return g.dataUnion.Dump() + "\n" + g.dataMap.Dump() + "\n";
}

void GameBoot::Shutdown() {
    if (FishingLogic* cast = FishingLogic::Instance()) cast->AbandonCast();
    GameData::Single().SaveDirty();
    DataCenter::Instance().SavePreferences();
}

float GameBoot::PictureScaleFor(int width, int height) {
    return width <= 720 && height <= 1280 ? 0.5f : 1.0f;
}
