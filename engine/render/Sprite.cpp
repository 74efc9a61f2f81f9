/*
 * Cuts sprites out of textures and answers questions about their extent and alpha. Create works
 * out the rect and its texture coordinates once, and bounds and AlphaAt use the stored values.
 * Texture rows run down from the top while sprite points run up from the bottom, so AlphaAt flips
 * y.
 */
#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>

namespace eng {

PixelRect PixelRect::Intersect(const PixelRect& a, const PixelRect& b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, const SpriteDef& def) {
    if (!texture) return nullptr;
    std::shared_ptr<Sprite> s(new Sprite());
    PixelRect whole{0, 0, texture->width(), texture->height()};
    PixelRect r = def.rect.w < 0 || def.rect.h < 0 ? whole : PixelRect::Intersect(def.rect, whole);
    // An empty overlap becomes 1×1, so size() stays above zero.
    if (r.Empty()) r = {r.x, r.y, std::max(1, r.w), std::max(1, r.h)};
    s->rect_ = r;
    s->pivot_ = def.pivot;
    s->pixelsPerUnit_ = def.pixelsPerUnit > 0 ? def.pixelsPerUnit : 100.0f;
    s->border_ = def.border;
    s->name_ = def.name.empty() ? texture->name() : def.name;
    float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    s->uvMin_ = {r.x / tw, r.y / th};
    s->uvMax_ = {(r.x + r.w) / tw, (r.y + r.h) / th};
    // Moved last, because the name and size above are read through it.
    s->texture_ = std::move(texture);
    return s;
}

Rect Sprite::bounds() const {
    Vec2 sz = size();
    return {-pivot_.x * sz.x, -pivot_.y * sz.y, sz.x, sz.y};
}

float Sprite::AlphaAt(float px, float py) const {
    // Floor sends -0.5 to -1, outside the rect, where a plain cast would give 0. With rect y 20
    // and h 10, py 0.5 reads row 29 and py 9.5 row 20.
    int x = rect_.x + static_cast<int>(std::floor(px));
    int y = rect_.y + rect_.h - 1 - static_cast<int>(std::floor(py));
    if (x < rect_.x || x >= rect_.x + rect_.w || y < rect_.y || y >= rect_.y + rect_.h) return 0;
    texture_->KeepPixels();  // hit tests come back: decode once
    return texture_->GetAlpha(x, y);
}

}  // namespace eng
