/*
 * Builds the entry screen and the component that loads behind it. Build creates the long-lived
 * services first, then the screen, and last StartLoading, which is handed the bar and status text
 * that BuildScreen returns. BuildScreen touches none of those services, so it can be called on its
 * own with another canvas name. Missing pictures are tolerated: the cover stays a flat colour and
 * the bar keeps its default look.
 */
#include "scenes/LoadingScene.h"

#include "base/LocalInit.h"
#include "channel/TessarManager.h"
#include "startup/StartLoading.h"
#include "data/ConfigInit.h"
#include "engine/platform/Assets.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "scenes/AdActivityPanel.h"
#include "scenes/LoadingMotion.h"
#include "scenes/TipsPrefab.h"
#include "scenes/UiBuild.h"

namespace {
using eng::Vec2;

eng::Slider* BuildBar(eng::GameObject* parent) {
    eng::Slider* bar = eng::UIFactory::CreateSlider(parent, {800, 64});
    auto& rt = eng::RectTransform::Of(*bar->gameObject());
    rt.SetAnchors({0.5f, 0.14f}, {0.5f, 0.14f});
    rt.SetAnchoredPosition({0, 0});
    // The bar reports progress and is not a control, so the player must not be able to drag it.
    bar->SetInteractable(false);
    // Dress the default bar with the game's track and fill when they exist.
    if (auto track = eng::Assets::LoadSprite("Image/ui/progress_frame")) {
        if (auto* bg = bar->gameObject()->GetComponentInChildren<eng::Image>(true)) {
            bg->sprite = track;
            bg->type = eng::Image::Type::Sliced;
        }
    }
    if (auto fill = eng::Assets::LoadSprite("Image/ui/progress_fill"); fill && bar->fillRect) {
        if (auto* img = bar->fillRect->gameObject()->GetComponent<eng::Image>()) {
            img->sprite = fill;
            img->type = eng::Image::Type::Sliced;
            // An image's colour tints its sprite; white lets the fill picture show its own
            // colours.
            img->color = eng::Color::White();
        }
    }
    if (bar->handleRect) bar->handleRect->gameObject()->SetActive(false);
    return bar;
}
}  // namespace

LoadingScene::Screen LoadingScene::BuildScreen(const char* canvasName) {
    eng::Canvas* canvas = eng::UIFactory::CreateCanvas(canvasName, 0);
    eng::GameObject* root = canvas->gameObject();
    eng::Image* cover = eng::UIFactory::CreatePanel(root, "Cover", eng::Color(0.35f, 0.75f, 0.85f));
    if (auto pic = eng::Assets::LoadSprite("Image/loading/cover_0")) {
        cover->sprite = pic;
        cover->preserveAspect = false;
    }

    LoadingMotion::Build(UiBuild::Cover(root, "Motion"));

    eng::Text* title = eng::UIFactory::CreateLabel(root, "Tarnwick", 120, eng::Color(1, 1, 1), {1000, 200});
    auto& trt = eng::RectTransform::Of(*title->gameObject());
    trt.SetAnchors({0.5f, 0.78f}, {0.5f, 0.78f});
    trt.SetAnchoredPosition({0, 0});

    eng::Slider* bar = BuildBar(root);
    eng::Text* status = eng::UIFactory::CreateLabel(root, "", 44, eng::Color(1, 1, 1), {1000, 80});
    auto& srt = eng::RectTransform::Of(*status->gameObject());
    // Same anchor as the bar, so the two stay together on any screen height. With centred pivots
    // the bar reaches 32 below the anchor and the text starts at 80 - 40 = 40, a gap of 8.
    srt.SetAnchors({0.5f, 0.14f}, {0.5f, 0.14f});
    srt.SetAnchoredPosition({0, -80});
    return {bar, status};
}

void LoadingScene::Build(eng::Scene& scene) {
    // Loaders that outlive the scene; a copy from a later visit destroys itself.
    scene.CreateObject("LocalInit")->AddComponent<LocalInit>();
    scene.CreateObject("ConfigInit")->AddComponent<ConfigInit>();
    TipsPrefab::Create();        // the dialog service, kept for the whole run
    AdActivityPanel::Install();  // the local advert activity and the "SDK" object
    TessarManager::CreateHost();  // the channel manager, kept for the whole run

    Screen screen = BuildScreen("LoadingCanvas");
    auto* loading = scene.CreateObject("StartLoading")->AddComponent<StartLoading>();
    // Both fields are set after AddComponent has returned, so StartLoading has neither of them
    // while it is being added.
    loading->progressSlider = screen.bar;
    loading->progressTxt = screen.status;
}
