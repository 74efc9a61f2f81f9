#include "scenes/SeaScene.h"

#include "core/GameCheck.h"
#include "core/GameStatus.h"
#include "core/PoolManager.h"
#include "core/SoundManager.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIFactory.h"
#include "fishing/CameraFollow.h"
#include "fishing/FishManager.h"
#include "fishing/FishingLogic.h"
#include "fishing/IArea.h"
#include "fishing/PlayerMove.h"
#include "fishing/Tourist.h"
#include "scenes/FishTemplates.h"
#include "scenes/HookTemplates.h"
#include "scenes/LoadingViewPrefab.h"
#include "scenes/NoticePrefab.h"
#include "scenes/SeaSceneParts.h"
#include "scenes/TipsPrefab.h"
#include "screens/LoadingView.h"

namespace {

using namespace SeaSceneParts;

// Canvases of the scene's screens, back to front (the dialog service draws above them all).
constexpr int kAreaCanvasOrder = 11;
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

void Screens(int area) {
    // The area's buttons, on their own canvas just above the main screen's.
    eng::Canvas* areaCanvas = eng::UIFactory::CreateCanvas("AreaCanvas", kAreaCanvasOrder);
    BuildAreaPart(areaCanvas->gameObject(), area);

    eng::Canvas* popups = eng::UIFactory::CreateCanvas("PopupCanvas", kPopupCanvasOrder);
    if (area == 0) {
        NoticePrefab::Texts texts;
        texts.body = "欢迎来到阳光海湾！\n点一下船上的钓鱼点、刮鳞台或喂食点，小渔夫就会走过去。";
        NoticePrefab::Build(popups->gameObject(), texts);
    }

    eng::Canvas* cover = eng::UIFactory::CreateCanvas("LoadingCanvas", kCoverCanvasOrder);
    LoadingView* loading = LoadingViewPrefab::Build(cover->gameObject());
    if (area >= 0 && area < static_cast<int>(loading->sps.size()) && loading->image)
        loading->image->sprite = loading->sps[static_cast<size_t>(area)];
}

}  // namespace

void SeaScene::Build(eng::Scene& scene, int area) {
    Managers(scene);
    FishTemplates::RegisterAll();
    HookTemplates::RegisterAll();

    BuildSea(scene, area);
    BuildWalls(scene, area);
    BuildWeather(scene, area);
    const Boat boat = BuildBoat(scene, area);
    const CameraRig rig = BuildCamera(scene, area, boat.cameraPoint);
    Fishing(scene, boat, rig);
    Screens(area);
}
