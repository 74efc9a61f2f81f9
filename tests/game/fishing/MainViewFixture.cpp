/*
 * Boots the real game into a chosen sea area and sees to it that the fishing scene's screens and
 * their helpers exist, so that tests can drive them. The constructor clears the advert state
 * first, boots, and for a later area stores the area and restarts before it builds the screens.
 * Any early return leaves ok_ false, so a test must check ok() before it calls main(), result() or
 * logic(), which take their singletons as present.
 */
#include "MainViewFixture.h"

#include <cmath>
#include <filesystem>

#include "data/DataCenter.h"
#include "engine/core/Object.h"
#include "engine/render/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "fishing/FishingLogic.h"
#include "fishing/MainView.h"
#include "fishing/ResultView.h"
#include "scenes/AdActivityPanel.h"
#include "scenes/MainViewPrefab.h"
#include "scenes/ResultViewPrefab.h"
#include "scenes/TipsPrefab.h"
#include "sdk/ads/AdDisplayManager.h"
#include "sdk/ads/AdsBridge.h"
#include "sdk/ads/SDK.h"
#include "ui/Tips.h"

SeaScreens::SeaScreens(int area, const std::string& lang) {
    SDK::ResetForTests();
    AdsBridge::ResetForTests();
    AdDisplayManager::ResetForTests();
    AdActivityPanel::SetOutcome(AdActivityPanel::Outcome::Complete);
    GameHarness::Options o;
    o.lang = lang;
    game_ = std::make_unique<GameHarness>(o);
    if (area > 0) {
        // The last area played is a stored setting: a first run stores it, the restart enters it.
        if (!game_->Boot() || !game_->WaitForScene("FishingBoats_0")) return;
        DataCenter::Instance().SetInt("AreaIndex", area);
        DataCenter::Instance().SavePreferences();
        game_->Restart();
    }
    if (!game_->Boot() || !game_->WaitForScene("FishingBoats_" + std::to_string(area))) return;
    BuildScreens();
    game_->Step(2);
    ok_ = MainView::Instance() && ResultView::Instance() && FishingLogic::Instance();
}

SeaScreens::~SeaScreens() {
    game_.reset();
    // The outcome is static and outlives the game, so it is cleared for the next test.
    AdActivityPanel::SetOutcome(std::nullopt);
}

void SeaScreens::BuildScreens() {
    if (!Tips::single()) TipsPrefab::Create();
    AdActivityPanel::Install();
    if (!FishingLogic::Instance()) eng::GameObject::Create("FishingLogic")->AddComponent<FishingLogic>();
    // Nothing is built when the scene has made both screens, which keeps each of them single.
    if (MainView::Instance() && ResultView::Instance()) return;
    eng::GameObject* canvas = eng::UIFactory::CreateCanvas("Canvas", 10)->gameObject();
    MainViewPrefab::Build(canvas);
    ResultViewPrefab::Build(canvas);
}

MainView& SeaScreens::main() {
    return *MainView::Instance();
}
ResultView& SeaScreens::result() {
    return *ResultView::Instance();
}
FishingLogic& SeaScreens::logic() {
    return *FishingLogic::Instance();
}

void SeaScreens::Wait(float seconds) {
    // Rounds to the nearest frame, since a float quotient can fall just short of a whole number:
    // 0.25 seconds gives 15 frames, where cutting off might give 14.
    game_->Step(static_cast<int>(std::lround(seconds / kStep)));
}

void SeaScreens::TapOn(eng::GameObject* object) { game_->TapOn(object); }

std::string SeaScreens::LastTip() const {
    Tips* tips = Tips::single();
    return tips && tips->tipTxt ? tips->tipTxt->text() : "";
}

std::string SeaScreens::Shot(const std::string& name) {
    std::filesystem::create_directories("screenshots");
    std::string path = std::filesystem::absolute("screenshots/" + name + ".png").string();
    return game_->Screenshot(path) ? path : "";
}
