/*
 * Turns one sprite into either a SpriteDraw entry in the draw list or a textured quad handed to
 * DrawQuad when a shared material is set. LocalRect places the rectangle around the pivot;
 * bounds() takes it through the object's own transform, Draw through the one it is given and then
 * to the screen. Nothing is cached, so a setter's new value counts from the next call.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

namespace eng {

Vec2 SpriteRenderer::size() const {
    if (hasSize_) return size_;
    return sprite_ ? sprite_->size() : Vec2{};
}

Rect SpriteRenderer::LocalRect() const {
    if (!sprite_) return {};
    if (drawMode_ != SpriteDrawMode::Sliced) return sprite_->bounds();
    Vec2 s = size();
    Vec2 p = sprite_->pivot();
    // The pivot is a fraction of the size: pivot (0.5, 0.5) with size 4x2 gives {-2, -1, 4, 2}.
    return {-p.x * s.x, -p.y * s.y, s.x, s.y};
}

Rect SpriteRenderer::bounds() const {
    if (!sprite_) return {};
    Rect r = LocalRect();
    Affine m = transform().LocalToWorld();
    // A rotation can make any corner the outermost one, so all four are mapped.
    Vec2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y}), m.Apply({r.x + r.width, r.y + r.height}),
                 m.Apply({r.x, r.y + r.height})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c)
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    return {x0, y0, x1 - x0, y1 - y0};
}

void SpriteRenderer::Draw(const RenderContext& ctx, const Affine& localToWorld) {
    if (!sprite_ || color_.a <= 0) return;
    Affine toScreen = ctx.worldToScreen * localToWorld;
    // A sliced sprite takes the draw-list path even with a material, since the quad below has just
    // four corners.
    bool sliced = drawMode_ == SpriteDrawMode::Sliced && !sprite_->border().IsZero();
    if (!sharedMaterial() || sliced) {
        SpriteDraw d;
        d.sprite = sprite_.get();
        d.toScreen = toScreen;
        d.color = color_;
        d.flipX = flipX_;
        d.flipY = flipY_;
        d.blend = blend_;
        if (sliced) {
            d.useRect = true;
            d.rect = LocalRect();
            d.sliced = true;
            d.borderScale = 1.0f / sprite_->pixelsPerUnit();
        }
        ctx.list.AddSprite(d);
        return;
    }
    // Through the material: the same corners the plain path uses, mirrored about the pivot.
    Rect r = LocalRect();
    float x0 = r.x, x1 = r.x + r.width, y0 = r.y, y1 = r.y + r.height;
    // Negating swaps the sides: -1..3 becomes 1..-3 while the uv range stays, which mirrors the
    // picture.
    if (flipX_) x0 = -x0, x1 = -x1;
    if (flipY_) y0 = -y0, y1 = -y1;
    MaterialQuad q;
    q.texture = sprite_->texture().get();
    q.corners[0] = toScreen.Apply({x0, y1});
    q.corners[1] = toScreen.Apply({x1, y1});
    q.corners[2] = toScreen.Apply({x1, y0});
    q.corners[3] = toScreen.Apply({x0, y0});
    q.uvMin = sprite_->uvMin();
    q.uvMax = sprite_->uvMax();
    q.color = color_;
    q.blend = blend_;
    q.screenWidth = ctx.screenWidth;
    q.screenHeight = ctx.screenHeight;
    DrawQuad(ctx, q);
}

}  // namespace eng
