/*
 * Shows the held sinker level's picture on the object's sprite renderer at a fixed height; if a
 * lookup on the way fails, Awake stops before changing anything and picture_ stays empty.
 */
#include "scenes/SinkerLook.h"

#include "core/ResourceManager.h"
#include "data/ConfigInit.h"
#include "data/GameData.h"
#include "engine/render/SpriteRenderer.h"

void SinkerLook::Awake() {
    auto* renderer = gameObject()->GetComponent<eng::SpriteRenderer>();
    ConfigInit* config = ConfigInit::Instance();
    if (!renderer || !config) return;
    ConfigPtr<ISinkerConfig> sinker = config->GetSinkerConfigData(GameData::Single().SinkerLevel());
    if (!sinker) return;
    auto pic = ResourceManager::Single().LoadSprite(sinker->IconPath());
    if (!pic || pic->size().y <= 0) return;
    // A picture 1.2 units high gets scale 0.5. The height check above keeps this from dividing by
    // zero.
    const float scale = kHeight / pic->size().y;
    transform().SetLocalScale({scale, scale, 1});
    transform().SetLocalPosition({0, kAbove, 0});
    renderer->SetSprite(std::move(pic));
    picture_ = sinker->IconPath();
}
