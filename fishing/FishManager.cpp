/*
 * Fills the sea with hookable objects and makes caught ones again between casts. InitFishs starts
 * DoInitFishs, which rolls each record and makes its objects through CreateFish; chests are only
 * noted there and are made by CheckDragonChest. FishingLogic calls CheckFishs and CheckDragonChest
 * before a cast. Which chain link may appear depends on the progress in GameData, which FishBase
 * advances on a catch. Update reads the camera once a frame for the FarFromCamera tests of the
 * moving objects.
 */
#include "fishing/FishManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "core/AreaManager.h"
#include "core/GameStatus.h"
#include "core/ResourceManager.h"
#include "data/ConfigInit.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "fishing/FishBase.h"
#include "fishing/FishingLogic.h"

namespace {
constexpr float kSurfaceOffset = 5;  // depth 0 lies this far below the population's origin

bool IsChainLink(int id) {
    const auto& ids = FishManager::GSLIDS;
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// An object whose destruction is pending can still be reached through its Ref; it counts as gone
// here, so CheckFishs replaces it.
bool Alive(const eng::Ref<FishBase>& fish) {
    return fish && !fish->gameObject()->destroyPending();
}

// Draws a new number against the record's chance: with appear at 0.3 a draw of 0.25 passes and one
// of 0.4 fails. A maxCount or appear of zero or less rules the kind out without a draw.
bool Rolled(const IFishConfig& fish) {
    return fish.maxCount > 0 && fish.appear > 0 && eng::Random::Shared().Value() <= fish.appear;
}

void DestroyAll(std::vector<eng::Ref<FishBase>>& objects) {
    for (auto& f : objects)
        if (f) eng::Destroy(f->gameObject());
    objects.clear();
}
}  // namespace

void FishManager::Awake() {
    eng::LatestInstance<FishManager>::Awake();
    // Nothing listens to fish touching fish; keeping them apart saves the physics the pairs.
    const int fishLayer = eng::Layers::NameToLayer("Fish");
    if (fishLayer >= 0) eng::Physics2D::IgnoreLayerCollision(fishLayer, fishLayer);
}

void FishManager::Update() {
    // One look at the camera a frame instead of one per fish.
    GameStatus* status = GameStatus::Instance();
    FishingLogic* logic = FishingLogic::Instance();
    eng::Camera* camera = logic ? logic->cameraWord.Get() : nullptr;
    // Without a game status, the optimize setting or a camera the test is off, FarFromCamera
    // answers false and objects move at every distance.
    checkFar_ = status && status->optimize && camera;
    if (!checkFar_) return;
    cameraY_ = camera->transform().position().y;
    // Kept for the frame so that FarFromCamera can turn a local position into a world height
    // without asking the parent for each fish.
    parentToWorld_ = Parent()->transform().LocalToWorld();
}

bool FishManager::FarFromCamera(eng::Vec2 local, float limit) const {
    return checkFar_ && std::fabs(parentToWorld_.Apply(local).y - cameraY_) > limit;
}

// The manager's own object serves as the parent when the scene sets no fishParent.
eng::GameObject* FishManager::Parent() const {
    return fishParent ? fishParent.Get() : gameObject();
}

int FishManager::Area() {
    return AreaManager::single().CurrentArea;
}

void FishManager::InitFishs() {
    // The running population has to stop first; if it resumed later it would go on adding to the
    // lists cleared below.
    StopCoroutine(populating_);
    // A second population replaces the first instead of leaving its objects unrefilled.
    for (FishList& list : fishLists) DestroyAll(list.fishs);
    if (GSLConfig) eng::Destroy(GSLConfig->gameObject());
    GSLConfig = nullptr;
    dragonChest.clear();
    fishLists.clear();
    populating_ = StartCoroutine(DoInitFishs());
}

bool FishManager::IsPopulating() const {
    return eng::World::Current().scheduler().IsRunning(populating_);
}

eng::Routine FishManager::DoInitFishs() {
    ConfigInit* config = ConfigInit::Instance();
    if (!config) {
        eng::Log::Error("FishManager: no tables, the sea stays empty");
        co_return;
    }
    const bool activityOver = config->gameConfig.IsDuanWuEnd();
    const bool chainArea = Area() == kChainArea;
    // The records are shared, so a reload of the tables during the population cannot pull them away.
    const std::vector<ConfigPtr<IFishConfig>> records = config->FishConfigs();
    for (const ConfigPtr<IFishConfig>& fish : records) {
        const auto type = static_cast<GameConfig::FishType>(fish->type);
        if (activityOver &&
            (type == GameConfig::FishType::ActivityFish || type == GameConfig::FishType::ActivityItem))
            continue;
        // Chest records are collected in any sea area; CheckDragonChest tests the area and rolls
        // them before a cast.
        if (type == GameConfig::FishType::DragonScaleChest) {
            dragonChest.push_back(fish);
            continue;
        }
        if (Rolled(*fish)) {
            // Outside the chain area the record of a link is handled like that of an ordinary
            // fish.
            if (chainArea && IsChainLink(fish->id)) {
                // Only the link that is due may appear: with shgs at 2 that is 11027 + 2 = 11029,
                // the third. At 7 the sum is 11034, which is no link, so none appears.
                if (fish->id != GSLIDS[0] + GameData::Single().SpecialFish().shgs) continue;
                GSLConfig = CreateFish(fish);
            } else {
                FishList list;
                list.fishId = fish->id;
                list.fishConfig = fish;
                // Where CreateFish fails the entry stays empty and keeps its slot, so CheckFishs
                // can try again; the count and the name below tell only the objects really made.
                for (int i = 0; i < fish->maxCount; ++i) list.fishs.emplace_back(CreateFish(fish));
                list.fishCount = list.AliveCount();
                list.fishName = fmt::format("{0} ({1})", fish->name, list.fishCount);
                fishLists.push_back(std::move(list));
            }
        }
        co_await eng::EndOfFrame{};
    }
    ShowLongdong();
}

void FishManager::ShowLongdong() {
    if (eng::GameObject* l = longdong.Get()) l->SetActive(!GameData::Single().SpecialFish().dragon);
}

// A list exists only for a record that passed its roll in the population, so its empty entries are
// refilled here without another roll.
void FishManager::CheckFishs() {
    for (FishList& list : fishLists)
        for (eng::Ref<FishBase>& fish : list.fishs) {
            if (Alive(fish))
                fish->ResetHealth();
            else
                fish = CreateFish(list.fishConfig);
        }
    if (Area() != kChainArea) return;
    if (Alive(GSLConfig)) {
        GSLConfig->ResetHealth();
        return;
    }
    // Reached when the link was caught or did not appear. There is no roll this time, so the link
    // now due is tried before each cast.
    ShowLongdong();
    const int shgs = GameData::Single().SpecialFish().shgs;
    ConfigInit* config = ConfigInit::Instance();
    // shgs is an index into the seven links, so only 0 to 6 is valid; at 7 the chain is complete
    // and no link is made.
    if (shgs < 0 || shgs > 6 || !config) return;
    GSLConfig = CreateFish(config->GetFishConfigData(GSLIDS[static_cast<size_t>(shgs)]));
}

void FishManager::CheckDragonChest() {
    if (Area() != kChestArea) return;
    DestroyAll(dragonChestObjs);
    for (const ConfigPtr<IFishConfig>& chest : dragonChest) {
        if (!Rolled(*chest)) continue;
        // A failed chest leaves no empty entry, unlike in the fish lists, because the whole vector
        // is made anew before the next cast.
        for (int i = 0; i < chest->maxCount; ++i)
            if (FishBase* made = CreateFish(chest)) dragonChestObjs.emplace_back(made);
    }
}

FishBase* FishManager::CreateFish(const ConfigPtr<IFishConfig>& fish) {
    if (!fish) return nullptr;
    // The sea area is part of the path, so one record can have a different model in each area.
    const eng::Template* t =
        ResourceManager::Single().LoadObject(fmt::format("prefab/fishswim/{0}/{1}", Area(), fish->id));
    if (!t) return nullptr;
    eng::GameObject* obj = eng::Instantiate(*t, Parent());
    FishBase* made = obj->GetComponent<FishBase>();
    if (!made) {
        eng::Log::Errorf("FishManager: the model of fish {0} has no FishBase", fish->id);
        eng::Destroy(obj);
        return nullptr;
    }
    // Must come before InitData, which does nothing without a record.
    made->fishConfig = fish;
    eng::Random& random = eng::Random::Shared();
    const float x = random.Range(-GameStatus::horizontalLimit, GameStatus::horizontalLimit);
    // Depth counts downwards in metres of 0.7 units: a drawn depth of 10 gives 10 * -0.7 - 5 =
    // -12.
    const float y =
        static_cast<float>(random.Range(fish->minDepth, fish->maxDepth)) * -GameStatus::depthometer -
        kSurfaceOffset;
    obj->transform().SetLocalPosition({x, y, 0});
    made->InitData();
    return made;
}

int FishManager::LiveCount() const {
    int n = Alive(GSLConfig) ? 1 : 0;
    for (const FishList& list : fishLists)
        for (const auto& f : list.fishs) n += Alive(f) ? 1 : 0;
    for (const auto& f : dragonChestObjs) n += Alive(f) ? 1 : 0;
    return n;
}
