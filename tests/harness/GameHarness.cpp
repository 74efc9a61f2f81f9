#include "harness/GameHarness.h"

#include "../TempDir.h"
#include "base/EventManager.h"
#include "channel/TessarManager.h"
#include "core/AreaManager.h"
#include "startup/StartCloudSave.h"
#include "startup/StartVariants.h"
#include "data/BuildSettings.h"
#include "data/DataCenter.h"
#include "data/GameData.h"
#include "data/HttpManager.h"
#include "data/ServerAsk.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Bridge.h"
#include "engine/audio/Audio.h"
#include "engine/platform/Files.h"
#include "engine/platform/Input.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/platform/Preferences.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/platform/WebRequest.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "fishing/MoreGamePanel.h"
#include "scenes/GameBoot.h"
#include "sdk/bridge/HostStandIn.h"
#include "sdk/orva/BridgeBase.h"
#include "sdk/orva/OrvaBase.h"
#include "scenes/TessarChannelHost.h"

GameHarness::GameHarness() : GameHarness(Options{}) {}

GameHarness::GameHarness(Options options) : options_(std::move(options)) {
    eng::Log::SetConsole(false);
    if (options_.dataDir.empty()) {
        ownDir_ = std::make_unique<TempDir>();
        dataDir_ = ownDir_->Path();
    } else {
        dataDir_ = options_.dataDir;
    }
    Open();
}

GameHarness::~GameHarness() {
    Close();
    eng::Log::SetConsole(true);
}

void GameHarness::Open() {
    ResetProcessState();
    eng::Audio::Init(eng::Audio::Backend::Null);
    eng::Audio::ClearPlayedLog();
    world_ = std::make_unique<eng::World>();
    eng::Screen::SetSize(options_.width, options_.height);
    eng::Input::Reset();
}

void GameHarness::Close() {
    world_.reset();
    backend_.reset();
    eng::Audio::Shutdown();
    ResetProcessState();
    eng::Files::SetPersistentDataPath("");
    eng::Preferences::Shared().UseFolder("");
    eng::Screen::SetFrameAspect(0);
}

void GameHarness::Restart() {
    Restart(options_);
}

void GameHarness::Restart(Options next) {
    Close();
    log_.Clear();
    next.dataDir = dataDir_;
    options_ = std::move(next);
    Open();
}

void GameHarness::ResetProcessState() {
    // Plain singletons outlive a world; a harness starts each run as a fresh process would. What a
    // world owns (physics, tweens, drawing, UI events, random draws, the clock, object handles)
    // starts fresh with the new world and needs nothing here. What stays is the game's own
    // process-wide state: the player data and its storage, the event bus, the settings, the server
    // and SDK clients and their host stand-ins, mounted packages and the shared web client, each
    // one per process in the game as well.
    GameData::ResetForTests();
    EventManager::ResetForTests();
    DataCenter::ResetForTests();
    AreaManager::single().SetArea(0);
    HttpManager::ResetForTests();
    BuildSettings::Reload();
    for (auto& [key, value] : options_.settings.items()) BuildSettings::Override(key, value);
    ServerAsk::ResetForTests();
    ServerAsk::single().SetOpenId("local");
    ServerAsk::single().SERVER_OPEN = false;
    eng::Assets::UnmountPackages();
    // The start-up variant, its store hooks and the host stand-ins.
    StartVariants::Choose(StartVariant::Local);
    AreaManager::single().onPostUnion = nullptr;
    AreaManager::single().onPostData = nullptr;
    StartCloudSave::hostLogin = nullptr;
    MoreGamePanel::channelGameList = nullptr;
    TessarChannelHost::Instance().ResetForTests();
    eng::Bridge::UnregisterClass(TessarManager::kChannelClass);
    // The publisher SDK and the host it runs in; no transfer of an earlier run answers into this one.
    eng::WebClient::Shared().CancelAll();
    Korvex::OrvaBase::ResetForTests();
    GF::kx.reset();
    HostStandIn::Instance().ResetForTests();
}

bool GameHarness::Boot(const std::string& scene) {
    BootOptions boot;
    boot.dataDir = dataDir_;
    boot.clock = options_.clock;
    boot.seed = options_.seed;
    boot.lang = options_.lang;
    boot.scene = scene;
    boot.variant = options_.variant;
    boot.openId = options_.openId;
    boot.channelStore = options_.channelStore;
    bool ok = GameBoot::Start(*world_, boot);
    if (options_.frameAspect) eng::Screen::SetFrameAspect(*options_.frameAspect);
    return ok;
}

void GameHarness::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        world_->Step(options_.step);
    }
}

bool GameHarness::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Step();
    }
    return done();
}

bool GameHarness::StepUntilNet(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        eng::WebClient::Shared().Wait(0.005f);
        Step();
    }
    return done();
}

bool GameHarness::WaitForScene(const std::string& name, int maxFrames) {
    bool ok = StepUntil([&] { return ActiveScene() == name; }, maxFrames);
    if (ok) Step();
    return ok;
}

std::string GameHarness::ActiveScene() const { return world_->activeScene().name(); }
int64_t GameHarness::frame() const { return world_->time().frameCount; }

void GameHarness::Tap(eng::Vec2 p) {
    Down(p);
    Step();
    Up(p);
    Step();
}
void GameHarness::Down(eng::Vec2 p) { eng::Input::InjectPointerDown(p); }
void GameHarness::Move(eng::Vec2 p) { eng::Input::InjectPointerMove(p); }
void GameHarness::Up(eng::Vec2 p) { eng::Input::InjectPointerUp(p); }
void GameHarness::Key(const std::string& name, bool down) {
    eng::Input::InjectKey(eng::KeyCodeFromName(name), down);
}

void GameHarness::TapOn(eng::GameObject* object) {
    eng::RectTransform& rt = eng::RectTransform::Of(*object);
    rt.SyncChain();
    eng::Vec2 corners[4];
    rt.GetWorldCorners(corners);
    // Overlay canvases live in screen pixels with y up; taps are y down.
    const eng::Vec2 centre{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    Tap(eng::Screen::ToWindow({centre.x, static_cast<float>(eng::Screen::height()) - centre.y}));
}

bool GameHarness::Screenshot(const std::string& path) {
    if (!backend_) backend_ = std::make_unique<eng::OffscreenBackend>(options_.width, options_.height);
    if (!backend_->ok()) return false;
    eng::RenderPipeline::Current().Build();
    backend_->Draw(eng::RenderPipeline::Current().drawList());
    return path.empty() || backend_->SaveScreenshot(path);
}

eng::Color GameHarness::Pixel(int x, int y) {
    if (!backend_) Screenshot();
    return backend_->GetColor(x, y);
}
