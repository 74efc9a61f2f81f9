#pragma once
// Draws a sprite at its object's placement: tinted, mirrored about the pivot, sorted by layer and
// order (Renderer.h). In Sliced mode the sprite's 9-slice border keeps its size while the middle
// stretches to `size` (world units).
#include <memory>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace eng {

enum class SpriteDrawMode { Simple, Sliced };

class SpriteRenderer : public Renderer {
public:
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool v) { flipX_ = v; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool v) { flipY_ = v; }
    SpriteDrawMode drawMode() const { return drawMode_; }
    void SetDrawMode(SpriteDrawMode m) { drawMode_ = m; }
    // Size in world units in Sliced mode (the sprite's own size until set).
    Vec2 size() const;
    void SetSize(Vec2 s) {
        size_ = s;
        hasSize_ = true;
    }
    BlendMode blend() const { return blend_; }
    void SetBlend(BlendMode b) { blend_ = b; }

    // World-space axis-aligned bounds of the drawn picture (empty without a sprite).
    Rect bounds() const;

    void Draw(const RenderContext& ctx, const Affine& localToWorld) override;

private:
    Rect LocalRect() const;

    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::White();
    bool flipX_ = false, flipY_ = false;
    SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
    Vec2 size_;
    bool hasSize_ = false;
    BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace eng
