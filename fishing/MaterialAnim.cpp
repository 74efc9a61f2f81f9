/*
 * Moves a texture offset by speed and frame time and writes it to the material picked in Start; a
 * zero speed leaves both untouched.
 */
#include "fishing/MaterialAnim.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/core/World.h"

eng::Vec2 MaterialAnim::Advance(eng::Vec2 offset, eng::Vec2 speed, float dt) {
    offset = offset + speed * dt;
    // Exactly 1 or -1 is kept; past that the excess is dropped: 0.99 at speed 2 over 0.02 s gives
    // 1.03, hence 0.
    if (offset.x < -1 || offset.x > 1) offset.x = 0;
    if (offset.y < -1 || offset.y > 1) offset.y = 0;
    return offset;
}

void MaterialAnim::Start() {
    eng::Renderer* r = mRenderer ? mRenderer.Get() : sRenderer.Get();
    mat = r ? r->material() : nullptr;
}

void MaterialAnim::LateUpdate() {
    if (offsetSpeed.x == 0 && offsetSpeed.y == 0) return;
    offset = Advance(offset, offsetSpeed, eng::Time::deltaTime());
    if (mat) mat->SetTextureOffset("_MainTex", offset);
}
