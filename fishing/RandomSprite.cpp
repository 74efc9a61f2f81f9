/*
 * Gives one randomly picked sprite to whichever targets are set; an empty list leaves their
 * pictures as they are.
 */
#include "fishing/RandomSprite.h"

#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

void RandomSprite::Start() {
    if (sprites.empty()) return;
    const auto& pick = sprites[eng::Random::Shared().Range(0, static_cast<int>(sprites.size()))];
    if (eng::SpriteRenderer* r = spriteRenderer.Get()) r->SetSprite(pick);
    if (eng::Image* i = image.Get()) i->sprite = pick;
}
