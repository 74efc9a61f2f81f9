/*
 * Drives the loading scene through three stages, each started by the completion callback of the
 * one before: localisation, configuration tables, then the start-up variant. The variant takes
 * over the same progress bar and text, so the display continues without a break. A missing
 * LocalInit or ConfigInit is logged and ends the chain there.
 */
#include "startup/StartLoading.h"

#include "base/LocalInit.h"
#include "startup/IStart.h"
#include "startup/StartVariants.h"
#include "data/ConfigInit.h"
#include "data/ConfigTables.h"
#include "data/DataCenter.h"
#include "engine/platform/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

void StartLoading::Start() {
    if (auto* s = progressSlider.Get()) s->SetValue(0);
    SetStatus("Loading...");
    eng::World::Current().time().targetFrameRate = 60;
    if (auto* loc = LocalInit::Instance())
        loc->Init([this] { LoadConfig(); });
    else
        eng::Log::Error("LocalInit missing from the loading scene");
}

void StartLoading::LoadConfig() {
    MoveBar(0.5f);
    // Localised texts are looked up from here on, as LocalInit has finished; Start has to use a
    // literal.
    SetStatus(LocalInit::Get("loadingconfiguration"));
    auto* cfg = ConfigInit::Instance();
    if (!cfg) {
        eng::Log::Error("ConfigInit missing from the loading scene");
        return;
    }
    cfg->Init(StoredArea(), [this] { StartGame(); });
}

void StartLoading::StartGame() {
    MoveBar(0.6f);
    SetStatus(LocalInit::GetOr("fetchserverconfig", "获取服务器配置..."));
    IStart* variant = StartVariants::Add(gameObject(), StartVariants::Chosen());
    // The widgets are handed over before StartLogin because the variant moves the bar and sets the
    // text during login.
    variant->progressSlider = progressSlider;
    variant->progressTxt = progressTxt;
    variant->StartLogin(this);
}

void StartLoading::MoveBar(float target) {
    IStart::MoveBar(progressSlider, target);
}

void StartLoading::SetStatus(const std::string& text) {
    if (auto* t = progressTxt.Get()) t->SetText(text);
}

int StartLoading::StoredArea() {
    int area = DataCenter::Instance().GetInt("AreaIndex", 0);
    // A stored area whose tables this build does not ship (an older or edited preference) would
    // leave the player on the loading screen for good: start in the first area instead.
    if (area < 0 || eng::Assets::Find(ConfigTables::AssetPath("FishConfig", area), {".txt", ".csv"}).empty()) {
        eng::Log::Warningf("AreaIndex {0} has no tables; starting in area 0", area);
        area = 0;
    }
    return area;
}
