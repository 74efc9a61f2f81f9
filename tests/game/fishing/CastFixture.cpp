/*
 * Boots the game through a harness, makes sure a fishing loop is running, and gives tests short
 * commands to drive a cast. The constructor stores the area, boots, waits for the area's scene and
 * builds a small scene by hand when no FishingLogic has appeared. After that the helpers work on
 * the game's own singletons and let time pass through the harness, frame by frame. A test usually
 * empties the sea, places fish or walls below the rod tip, casts, then steps until the state it
 * wants is reached.
 */
#include "game/fishing/CastFixture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "core/GameStatus.h"
#include "core/SoundManager.h"
#include "data/ConfigInit.h"
#include "engine/render/Camera.h"
#include "engine/physics/Collider2D.h"
#include "engine/core/Layers.h"
#include "engine/render/Material.h"
#include "engine/platform/Preferences.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "fishing/FishBase.h"
#include "fishing/FishManager.h"
#include "fishing/FishingLogic.h"
#include "fishing/Hook.h"
#include "scenes/FishTemplates.h"
#include "scenes/HookTemplates.h"
#include "scenes/TipsPrefab.h"
#include "ui/Tips.h"

namespace {
constexpr char kCastScene[] = "CastFixture";

void BuildCastScene(eng::Scene& scene) {
    scene.CreateObject("GameStatus")->AddComponent<GameStatus>();
    scene.CreateObject("SoundManager")->AddComponent<SoundManager>()->UseAssetSounds();
    TipsPrefab::Create();
    FishTemplates::RegisterAll();
    HookTemplates::RegisterAll();

    eng::GameObject* camObj = scene.CreateObject("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->transform().SetPosition({0, 0, -10});
    auto* camera = camObj->AddComponent<eng::Camera>();
    camera->SetOrthographicSize(10);

    // Child of the camera at local z 10, so with the camera at z -10 it lies at world z 0 and
    // follows the camera.
    eng::GameObject* overlay = eng::GameObject::Create("DeepLight", camObj);
    overlay->transform().SetLocalPosition({0, 0, 10});
    auto* dark = overlay->AddComponent<eng::SpriteRenderer>();
    dark->SetSharedMaterial(eng::Material::Create("Custom/Darkness"));

    eng::GameObject* rodTip = scene.CreateObject("HookPoint");
    rodTip->transform().SetPosition({0, -2, 0});
    eng::GameObject* cameraPoint = scene.CreateObject("PlayerCameraPos");

    auto* fish = scene.CreateObject("FishManager")->AddComponent<FishManager>();
    // The references between the parts are wired by hand here, before the constructor steps the
    // first frame of this scene.
    fish->fishParent = scene.CreateObject("FishParent");
    auto* logic = scene.CreateObject("FishingLogic")->AddComponent<FishingLogic>();
    logic->hookPoint = rodTip;
    logic->playerCameraPos = cameraPoint;
    logic->cameraWord = camera;
    logic->deepLight = dark;
}
}  // namespace

namespace {
GameHarness::Options InFolder(const std::string& dataDir) {
    GameHarness::Options o;
    o.dataDir = dataDir;
    return o;
}
}  // namespace

CastFixture::CastFixture(int area, const std::string& dataDir)
    : game_(std::make_unique<GameHarness>(InFolder(dataDir))) {
    // Area 0 writes nothing, so the boot goes by what the folder already holds. Another area must
    // be saved before Boot, which is when the game reads it.
    if (area != 0) {
        eng::Preferences::Shared().UseFolder(game_->dataDir());
        eng::Preferences::Shared().SetInt("AreaIndex", area);
        eng::Preferences::Shared().Save();
    }
    // Non-fatal checks, because the fatal gtest assertions return from the function and cannot be
    // used in a constructor.
    EXPECT_TRUE(game_->Boot());
    const std::string sea = fmt::format("FishingBoats_{0}", area);
    EXPECT_TRUE(game_->WaitForScene(sea));
    if (!FishingLogic::Instance()) {
        game_->world().RegisterScene(kCastScene, 90, BuildCastScene);
        game_->world().LoadScene(kCastScene);
        game_->Step();
    }
    if (!FishingLogic::Instance()) {
        ADD_FAILURE() << "no fishing loop in the scene";
        return;
    }
    // The rod tip over the open middle of the sea: the ledges of the sea scene reach in from
    // the sides and leave the middle free down to the sea bed.
    eng::Transform& tip = FishingLogic::Instance()->hookPoint->transform();
    // Only the sideways position changes. The height is kept: a rod tip at y -2 stays at -2.
    tip.SetPosition({0, tip.position().y, 0});
}

FishingLogic& CastFixture::logic() {
    return *FishingLogic::Instance();
}
FishManager& CastFixture::fish() {
    return *FishManager::Instance();
}
Hook* CastFixture::hook() {
    // Null when no hook is out, and a cast that has ended leaves none, so fetch it again after
    // each Cast.
    return logic().hook.Get();
}

void CastFixture::WaitForPopulation() {
    EXPECT_TRUE(game_->StepUntil([&] { return !fish().IsPopulating(); }, 200));
}

void CastFixture::EmptySea() {
    // A population routine still running could add fish after the lists have been cleared.
    WaitForPopulation();
    FishManager& f = fish();
    for (auto& list : f.fishLists)
        for (auto& one : list.fishs)
            if (one) eng::Destroy(one->gameObject());
    for (auto& one : f.dragonChestObjs)
        if (one) eng::Destroy(one->gameObject());
    if (f.GSLConfig) eng::Destroy(f.GSLConfig->gameObject());
    // Cleared after the destroying, since these lists are how the objects are found.
    f.fishLists.clear();
    f.dragonChest.clear();
    f.dragonChestObjs.clear();
    f.GSLConfig = nullptr;
    game_->Step();
}

void CastFixture::Cast() {
    logic().StartFishing();
    game_->Step();
}

bool CastFixture::Fishing() const {
    return GameStatus::Instance() && GameStatus::Instance()->isFishing;
}

bool CastFixture::StepUntilIdle(int maxFrames) {
    return game_->StepUntil([&] { return !Fishing(); }, maxFrames);
}

void CastFixture::EndCast() {
    if (!Fishing()) return;
    // Far more line than a rod holds, so the next frame starts the reel-in. The 600 frames are ten
    // seconds, twice the longest reel-in.
    logic().lineLength = 1e9f;
    EXPECT_TRUE(StepUntilIdle(600));
}

std::vector<std::string> CastFixture::NewTips() {
    std::vector<std::string> out;
    Tips* tips = Tips::single();
    if (!tips || !tips->tipObj) return out;
    eng::GameObject* parent = tips->tipObj->parent();
    for (auto& child : parent->children()) {
        // Skips the tip object the others sit beside, and hidden ones. A hidden tip is not marked
        // as seen, so it is still reported once it shows.
        if (child.get() == tips->tipObj.Get() || !child->activeSelf()) continue;
        // Index in the high half, generation in the low half: a reused slot with a new generation
        // counts as a new tip. The widening comes before the shift, as shifting a 32-bit value by
        // 32 is undefined.
        const uint64_t key = (uint64_t{child->handle().index} << 32) | child->handle().generation;
        if (!seenTips_.insert(key).second) continue;
        if (auto* label = child->GetComponentInChildren<eng::Text>(true)) out.push_back(label->text());
    }
    return out;
}

eng::GameObject* CastFixture::AddWall(eng::Vec2 center, eng::Vec2 size) {
    eng::GameObject* wall = eng::GameObject::Create("TestWall");
    wall->SetTag("Wall");
    wall->SetLayer(eng::Layers::NameToLayer("Wall"));
    wall->transform().SetPosition(center);
    wall->AddComponent<eng::BoxCollider2D>()->SetSize(size);
    return wall;
}

eng::Vec2 CastFixture::RodTip() {
    return logic().hookPoint->transform().position().xy();
}

FishBase* CastFixture::PlaceFish(int id, eng::Vec2 at) {
    FishBase* made = fish().CreateFish(ConfigInit::Instance()->GetFishConfigData(id));
    // Null is handed on to the test, which has to check it before use.
    if (!made) return nullptr;
    made->transform().SetPosition(at);
    made->SetEnabled(false);  // standing still: no swimming, the collider still counts
    return made;
}
