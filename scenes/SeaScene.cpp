#include "scenes/SeaScene.h"

#include <cmath>

#include "activities/ActivityDuanWuView.h"
#include "activities/ActivityLongMenView.h"
#include "base/PoolManager.h"
#include "core/GameCheck.h"
#include "core/GameStatus.h"
#include "core/SoundManager.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tween.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIFactory.h"
#include "fishing/Area0.h"
#include "fishing/Area1.h"
#include "fishing/CameraFollow.h"
#include "fishing/FishManager.h"
#include "fishing/FishingLogic.h"
#include "fishing/IArea.h"
#include "fishing/MainView.h"
#include "fishing/PlayerMove.h"
#include "fishing/ResultView.h"
#include "fishing/Tourist.h"
#include "processing/ScrapeView.h"
#include "scenes/ActivityDuanWuViewPrefab.h"
#include "scenes/ActivityLongMenViewPrefab.h"
#include "scenes/AlbumViewPrefab.h"
#include "scenes/BaitViewPrefab.h"
#include "scenes/CoinRewardViewPrefab.h"
#include "scenes/CustomerSpot.h"
#include "scenes/FishTemplates.h"
#include "scenes/FishingUi.h"
#include "scenes/HookTemplates.h"
#include "scenes/InventoryViewPrefab.h"
#include "scenes/LoadingViewPrefab.h"
#include "scenes/MainViewPrefab.h"
#include "scenes/MapViewPrefab.h"
#include "scenes/MoreGamePanelPrefab.h"
#include "scenes/NoticePrefab.h"
#include "scenes/ResultViewPrefab.h"
#include "scenes/ScrapeViewPrefab.h"
#include "scenes/SeaCulling.h"
#include "scenes/SeaSceneParts.h"
#include "scenes/SettingViewPrefab.h"
#include "scenes/ShareViewPrefab.h"
#include "scenes/ShopViewPrefab.h"
#include "scenes/SkinViewPrefab.h"
#include "scenes/TipsPrefab.h"
#include "scenes/UiBuild.h"
#include "scenes/UnlockViewPrefab.h"
#include "ui/LoadingView.h"

namespace {

using namespace SeaSceneParts;

// Canvases of the scene's screens, back to front (the dialog service draws above them all).
constexpr int kPopupCanvasOrder = 50;
constexpr int kCoverCanvasOrder = 900;

void Managers(eng::Scene& scene) {
    scene.CreateObject("GameStatus")->AddComponent<GameStatus>();
    scene.CreateObject("GameCheck")->AddComponent<GameCheck>();
    scene.CreateObject("SoundManager")->AddComponent<SoundManager>()->UseAssetSounds();
    scene.CreateObject("PoolManager")->AddComponent<PoolManager>();
    TipsPrefab::Create();
}

void Fishing(eng::Scene& scene, const Boat& boat, const CameraRig& rig) {
    auto* fish = scene.CreateObject("FishManager")->AddComponent<FishManager>();
    fish->fishParent = scene.CreateObject("FishParent");

    auto* logic = scene.CreateObject("FishingLogic")->AddComponent<FishingLogic>();
    logic->player = boat.player->gameObject();
    logic->playerCameraPos = boat.cameraPoint;
    logic->cameraFollow = rig.follow;
    logic->cameraWord = rig.camera;
    logic->tourist = boat.tourist;
    logic->hookPoint = boat.hookPoint;
    logic->deepLight = rig.darkness;
}

// The seasonal events of the area: the Dragon Boat in the sunny bay, the Dragon Gate in the jade
// reef, each a window opened from the area's event button and a hook on the scraping screen.
void Activities(eng::GameObject* canvas, MainView* main, ScrapeView* scrape, int area) {
    if (area == 0) {
        ActivityDuanWuView* view = ActivityDuanWuViewPrefab::Build(canvas);
        ActivityDuanWuViewPrefab::AttachScrapeHook(scrape);
        ActivityDuanWuViewPrefab::Wire(dynamic_cast<Area0*>(main->area.Get()), view);
        main->blockingViews.emplace_back(view);
    } else if (area == 1) {
        ActivityLongMenView* view = ActivityLongMenViewPrefab::Build(canvas);
        ActivityLongMenViewPrefab::AttachScrapeHook(scrape);
        ActivityLongMenViewPrefab::Wire(dynamic_cast<Area1*>(main->area.Get()), view);
        main->blockingViews.emplace_back(view);
    }
}

// A screen canvas fitted by width on phone shapes and by height on anything wider than the
// 9:16 reference, so the portrait layout stays whole on a landscape window.
eng::Canvas* ScreenCanvas(const char* name, int order) {
    eng::Canvas* canvas = eng::UIFactory::CreateCanvas(name, order);
    const float aspect = static_cast<float>(eng::Screen::width()) / static_cast<float>(eng::Screen::height());
    canvas->matchWidthOrHeight =
        aspect > canvas->referenceResolution.x / canvas->referenceResolution.y ? 1.0f : 0.0f;
    return canvas;
}

// A tutorial step's pointer on the button it is about, nudging at it from `offset` (canvas units)
// along the arrow's direction (`turn` degrees from pointing right).
eng::GameObject* ButtonPointer(eng::GameObject* button, eng::Vec2 offset, float turn) {
    eng::Image* arrow =
        UiBuild::Picture(button, "TutorialPointer", FishingUi::Art("Image/ui/icon_arrow_right"), {110, 110}, offset);
    arrow->raycastTarget = false;
    eng::Transform& t = arrow->transform();
    t.SetLocalRotation(turn);
    const float rad = turn * 3.14159265f / 180.0f;
    const eng::Vec3 at = t.localPosition();
    eng::Tweens::LocalMove(t, at + eng::Vec3{30 * std::cos(rad), 30 * std::sin(rad), 0}, 0.45f)
        .SetEase(eng::Ease::InOutSine)
        .SetLoops(-1, eng::LoopType::Yoyo);
    return arrow->gameObject();
}

// The tutorial's first and shop steps point at the real buttons (the cast button, the shop
// button) rather than at the deck.
void TutorialOnButtons(Tourist* tourist, MainView& main) {
    if (!tourist) return;
    auto onto = [](eng::Ref<eng::GameObject>& part, eng::GameObject* button, eng::Vec2 offset, float turn) {
        if (!button) return;
        if (part) eng::Destroy(part.Get());
        part = ButtonPointer(button, offset, turn);
    };
    onto(tourist->part1, main.action.Get(), {0, 170}, -90);
    // Close to the shop button: farther left it would sit on the feed sign.
    onto(tourist->part4, UiBuild::FindDeep(main.gameObject(), "BtnShop"), {-135, 0}, 0);
    tourist->RefreshIndex();
}

void Screens(int area, Tourist* tourist) {
    eng::GameObject* canvas = ScreenCanvas("Canvas", MainViewPrefab::kSortingOrder)->gameObject();
    MainView* main = MainViewPrefab::Build(canvas);
    ResultView* result = ResultViewPrefab::Build(canvas);
    BaitViewPrefab::Build(canvas, main);
    InventoryViewPrefab::Build(canvas, main);
    MapViewPrefab::Build(canvas, main);
    ShopViewPrefab::Build(canvas, main);
    TutorialOnButtons(tourist, *main);
    AlbumViewPrefab::Build(canvas, main);
    SkinViewPrefab::Build(canvas, main);
    ScrapeView* scrape = ScrapeViewPrefab::Build(canvas, main).scrape;
    UnlockViewPrefab::Build(canvas, main, result);
    CoinRewardViewPrefab::Build(canvas, main);
    SettingViewPrefab::Build(canvas, main);
    ShareViewPrefab::Build(canvas, main);
    // The area's buttons are part of the main panel: they go away during a cast.
    main->area = BuildAreaPart(main->mainPanel ? main->mainPanel.Get() : canvas, area);
    Activities(canvas, main, scrape, area);

    eng::Canvas* popups = ScreenCanvas("PopupCanvas", kPopupCanvasOrder);
    if (area == 0) {
        NoticePrefab::Texts texts;
        texts.titleKey = "notice";
        texts.bodyKey = "noticewelcome";
        texts.toggleKey = "noticeagain";
        texts.buttonKey = "noticeok";
        NoticePrefab::Build(popups->gameObject(), texts);
        if (MoreGamePanelPrefab::Enabled()) MoreGamePanelPrefab::Build(popups->gameObject());
    }

    eng::Canvas* cover = ScreenCanvas("LoadingCanvas", kCoverCanvasOrder);
    LoadingView* loading = LoadingViewPrefab::Build(cover->gameObject());
    if (area >= 0 && area < static_cast<int>(loading->sps.size()) && loading->image)
        loading->image->sprite = loading->sps[static_cast<size_t>(area)];
}

}  // namespace

void SeaScene::Build(eng::Scene& scene, int area) {
    Managers(scene);
    FishTemplates::RegisterAll();
    HookTemplates::RegisterAll();

    eng::GameObject* sea = BuildSea(scene, area);
    eng::GameObject* walls = BuildWalls(scene, area);
    BuildWeather(scene, area);
    const Boat boat = BuildBoat(scene, area);
    const CameraRig rig = BuildCamera(scene, area, boat.cameraPoint);
    // Made after the camera, so it looks where the camera went this frame.
    auto* culling = scene.CreateObject("SeaCulling")->AddComponent<SeaCulling>();
    culling->AddTree(sea);
    culling->AddTree(walls);
    Fishing(scene, boat, rig);
    Screens(area, boat.tourist);
    ScrapeViewPrefab::WireHelp(CustomerSpot::Build(scene, boat));
}
