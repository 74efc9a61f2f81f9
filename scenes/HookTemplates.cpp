/*
 * Makes the fishing hook available as templates, one for each model id in the hook table.
 * RegisterAll collects the ids from ConfigInit, so the table has to be loaded first; Register ties
 * each id's path to a builder, and BuildHook fills the root object that the template system passes
 * in. Hook is added last and handed the parts it works with.
 */
#include "scenes/HookTemplates.h"

#include <fmt/format.h>

#include <set>

#include "core/ResourceManager.h"
#include "data/ConfigInit.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/core/Layers.h"
#include "engine/render/LineRenderer.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/Templates.h"
#include "engine/render/TrailRenderer.h"
#include "fishing/Hook.h"
#include "scenes/SinkerLook.h"

namespace {
// Used for both the picture's size and its offset, so the two stay in step.
constexpr float kPictureScale = 100.0f / 128.0f;
constexpr int kHookOrder = 20;
// The hook hangs from its origin (where the line ties on); the bend that touches fish and the
// probe ahead of the tip lie below it.
constexpr float kBendY = -1.05f;
constexpr float kBendRadius = 0.45f;
constexpr float kProbeY = -2.0f;

void BuildHook(eng::GameObject& root, int id) {
    root.SetTag("Hook");
    // A negative result for an unknown layer name is raised to 0, so the root gets a valid layer
    // index.
    root.SetLayer(std::max(eng::Layers::NameToLayer("Hook"), 0));

    auto* body = root.AddComponent<eng::Rigidbody2D>();
    body->SetBodyType(eng::RigidbodyType2D::Kinematic);
    auto* collider = root.AddComponent<eng::CircleCollider2D>();
    collider->SetIsTrigger(true);
    collider->SetRadius(kBendRadius);
    collider->SetOffset({0, kBendY});

    eng::GameObject* picture = eng::GameObject::Create("Picture", &root);
    picture->transform().SetLocalScale({kPictureScale, kPictureScale, 1});
    auto* sprite = picture->AddComponent<eng::SpriteRenderer>();
    sprite->SetSortingOrder(kHookOrder);
    if (auto pic = ResourceManager::Single().LoadSprite(fmt::format("Image/scene/hook_{0}", id))) {
        // Moves the picture down by half its scaled height, so a centre-pivoted one has its top
        // edge at the origin: a height of 2 gives -0.78125. The size is read before the sprite is
        // moved away on the next step.
        picture->transform().SetLocalPosition({0, -pic->size().y * kPictureScale * 0.5f, 0});
        sprite->SetSprite(std::move(pic));
    }

    // On the line, drawn over it.
    eng::GameObject* sinker = eng::GameObject::Create("Sinker", &root);
    sinker->AddComponent<eng::SpriteRenderer>()->SetSortingOrder(kHookOrder);
    sinker->AddComponent<SinkerLook>();

    auto* trail = root.AddComponent<eng::TrailRenderer>();
    trail->SetTime(0.8f);
    trail->SetStartWidth(0.18f);
    trail->SetEndWidth(0);
    trail->SetStartColor({1, 1, 1, 0.55f});
    trail->SetEndColor({1, 1, 1, 0});
    trail->SetSortingOrder(kHookOrder - 1);

    auto* line = root.AddComponent<eng::LineRenderer>();
    line->SetPositionCount(2);
    line->SetWidth(0.06f);
    line->SetColor({0.95f, 0.95f, 0.9f, 0.9f});
    line->SetSortingOrder(kHookOrder - 1);
    // Starts switched off; Hook receives it below as hookLine.
    line->SetEnabled(false);

    eng::GameObject* probe = eng::GameObject::Create("RayPoint", &root);
    probe->transform().SetLocalPosition({0, kProbeY, 0});

    auto* audio = root.AddComponent<eng::AudioSource>();

    auto* hook = root.AddComponent<Hook>();
    hook->hookRigidbody = body;
    hook->hookCollider = collider;
    hook->hookTrail = trail;
    hook->hookLine = line;
    hook->rayPoint = probe;
    hook->audioSource = audio;
}
}  // namespace

std::string HookTemplates::Path(int id) {
    return fmt::format("prefab/hook/hook_{0}", id);
}

void HookTemplates::Register(int id) {
    // The builder outlives this call, so it keeps its own copy of the id.
    eng::Templates::Register(Path(id), [id](eng::GameObject& root) { BuildHook(root, id); });
}

void HookTemplates::RegisterAll() {
    ConfigInit* config = ConfigInit::Instance();
    if (!config || config->MaxHookLevel() < 1) {
        eng::Log::Error("HookTemplates: no hook table, no hook models");
        return;
    }
    // Levels may share a model, and the set registers each id once: levels with ids 1, 1, 2 give
    // two templates. A level without data is skipped.
    std::set<int> ids;
    for (int level = 1; level <= config->MaxHookLevel(); ++level)
        if (auto hook = config->GetHookConfigData(level)) ids.insert(hook->id);
    for (int id : ids) Register(id);
}
