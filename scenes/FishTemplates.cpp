/*
 * Turns each fish record of each sea area into a named template whose builder assembles the object
 * on demand. RegisterAll walks the areas, Records supplies copies of the records, and Register
 * binds one copy to its path. When the builder runs, BuildFish makes the picture child and the
 * collider, then picks one behaviour component and hands it both, so the behaviour comes last.
 */
#include "scenes/FishTemplates.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/ResourceManager.h"
#include "data/ConfigInit.h"
#include "data/ConfigTables.h"
#include "data/GameConfig.h"
#include "engine/platform/Assets.h"
#include "engine/physics/Collider2D.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/Templates.h"
#include "fishing/Debris.h"
#include "fishing/FishGSL.h"
#include "fishing/FishManager.h"
#include "fishing/FishMove.h"
#include "scenes/GameScenes.h"

namespace {
// Pictures are drawn at twice their shown size: 128 picture pixels make one world unit.
constexpr float kPictureScale = 100.0f / 128.0f;
// The pictures have a clear margin; the body the hook can touch is a little smaller.
constexpr float kBodyFraction = 0.8f;
constexpr int kFishOrder = 10;

enum class Behaviour { Swim, Drift, Chain };

Behaviour BehaviourOf(int area, const IFishConfig& fish) {
    const auto& chain = FishManager::GSLIDS;
    // The chain test comes before the kind test, so a chain id in the chain area ignores its type.
    // The same id in another area is judged by its type alone.
    if (area == FishManager::kChainArea && std::find(chain.begin(), chain.end(), fish.id) != chain.end())
        return Behaviour::Chain;
    const auto type = static_cast<GameConfig::FishType>(fish.type);
    if (type == GameConfig::FishType::Fish || type == GameConfig::FishType::ActivityFish)
        return Behaviour::Swim;
    return Behaviour::Drift;
}

// Where a chain link waits: the middle of its depth band, spread across the sea by its place in
// the chain.
void PlaceChainLink(FishGSL& link, const IFishConfig& fish) {
    // The id must be in the chain list, which BehaviourOf has checked; otherwise the index would
    // be the list's length. Index 0 waits at x = -15 and index 3 at x = 0. Depths 10 to 20 give y
    // = -30 * 0.5 * 0.7 - 5 = -15.5.
    const auto& chain = FishManager::GSLIDS;
    const auto index = std::find(chain.begin(), chain.end(), fish.id) - chain.begin();
    link.posX = -15.0f + 5.0f * static_cast<float>(index);
    link.posY = -(fish.minDepth + fish.maxDepth) * 0.5f * 0.7f - 5.0f;
    link.updown = true;
    link.updownSpeed = 1;
}

FishBase* AddBehaviour(eng::GameObject& root, Behaviour behaviour, const IFishConfig& fish) {
    switch (behaviour) {
        case Behaviour::Swim:
            return root.AddComponent<FishMove>();
        case Behaviour::Drift:
            return root.AddComponent<Debris>();
        case Behaviour::Chain: {
            auto* link = root.AddComponent<FishGSL>();
            PlaceChainLink(*link, fish);
            return link;
        }
    }
    return nullptr;
}

void BuildFish(eng::GameObject& root, int area, const IFishConfig& fish) {
    root.SetTag("Fish");
    // A negative layer number is raised to 0.
    root.SetLayer(std::max(eng::Layers::NameToLayer("Fish"), 0));

    eng::GameObject* body = eng::GameObject::Create("Body", &root);
    body->transform().SetLocalScale({kPictureScale, kPictureScale, 1});
    auto* picture = body->AddComponent<eng::SpriteRenderer>();
    picture->SetSortingOrder(kFishOrder);
    // Without a picture the collider is still made, from this 1 × 1 size.
    eng::Vec2 size{1, 1};
    if (auto sprite = ResourceManager::Single().LoadSprite(fish.IconPath(area))) {
        // The collider sits on the root, outside the scaled Body, so the scale is applied by hand.
        // A sprite 2 units wide shows 1.5625 wide and gets a collider 1.25 wide. The size is read
        // before the sprite is moved away.
        size = sprite->size() * kPictureScale;
        picture->SetSprite(std::move(sprite));
    }
    auto* collider = root.AddComponent<eng::BoxCollider2D>();
    collider->SetIsTrigger(true);
    collider->SetSize(size * kBodyFraction);

    FishBase* behaviour = AddBehaviour(root, BehaviourOf(area, fish), fish);
    behaviour->spriteRenderer = picture;
    behaviour->fishCollider = collider;
}

// The records of `area`: the loaded tables when they are that area's, else the shipped table.
std::vector<IFishConfig> Records(int area) {
    std::vector<IFishConfig> out;
    ConfigInit* config = ConfigInit::Instance();
    if (config && config->Area() == area) {
        for (const auto& f : config->FishConfigs()) out.push_back(*f);
        return out;
    }
    auto text = eng::Assets::LoadText(ConfigTables::AssetPath("FishConfig", area));
    if (!text) return out;
    ConfigTables tables;
    tables.LoadTable("FishConfig", text->text());
    // Records are copied out because `tables` ends with this function.
    for (const auto& f : tables.FishConfigs()) out.push_back(*f);
    return out;
}
}  // namespace

std::string FishTemplates::Path(int area, int id) {
    return fmt::format("prefab/fishswim/{0}/{1}", area, id);
}

void FishTemplates::Register(int area, const IFishConfig& fish) {
    // The builder captures the area and the record by value, so it doesn't depend on the list that
    // RegisterAll loops over.
    eng::Templates::Register(Path(area, fish.id),
                             [area, fish](eng::GameObject& root) { BuildFish(root, area, fish); });
}

void FishTemplates::RegisterAll() {
    for (int area = 0; area < GameScenes::kAreas; ++area)
        for (const IFishConfig& fish : Records(area)) Register(area, fish);
}
