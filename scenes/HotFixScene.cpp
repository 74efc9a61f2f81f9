/*
 * Builds the hot-update stage by creating the dialog service and the loading screen, then handing
 * that screen's bar and status text, with the settings, to a HotFix component.
 */
#include "scenes/HotFixScene.h"

#include "core/HotFix.h"
#include "data/BuildSettings.h"
#include "engine/core/World.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "scenes/LoadingScene.h"
#include "scenes/TipsPrefab.h"
#include "ui/Tips.h"

void HotFixScene::Build(eng::Scene& scene) {
    TipsPrefab::Create();
    LoadingScene::Screen screen = LoadingScene::BuildScreen("HotFixCanvas");
    auto* hot = scene.CreateObject("HotFix")->AddComponent<HotFix>();
    hot->useHotFix = BuildSettings::Flag("useHotFix", false);
    hot->hotUrl = BuildSettings::Text("hotUrl");
    // Without the setting the limit is 64 << 20 = 67108864 bytes.
    hot->packageMaxBytes = static_cast<size_t>(BuildSettings::Number("hotFixMaxBytes", 64 << 20));
    hot->startScene = LoadingScene::kName;  // our build index 1 is the first sea area
    hot->progress = screen.bar;
    hot->progressText = screen.status;
    // Looks the dialog service up at the time of the call.
    hot->showRetry = [](const std::string& mes, std::function<void()> retry) {
        if (Tips* tips = Tips::single())
            tips->ShowDialog(mes, std::move(retry), {}, "Tips", "SURE", "", false);
    };
}
