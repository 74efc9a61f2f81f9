#include "screens/AlphaRaycastFilter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"

void AlphaRaycastFilter::Awake() {
    image_ = gameObject()->GetComponent<eng::Image>();
    if (image_ && image_->sprite) texture_ = image_->sprite->texture();
}

bool AlphaRaycastFilter::IsRaycastLocationValid(eng::Vec2 screenPoint, eng::Camera* /*eventCamera*/) {
    if (!image_ || !texture_) return true;
    // The canvas of the rectangle knows the camera touches come through.
    eng::RectTransform& rt = image_->rectTransform();
    eng::Vec2 local;
    if (!rt.ScreenToLocal(screenPoint, local)) return true;
    const eng::Rect r = rt.rect();
    const eng::Vec2 pivot = rt.pivot();
    if (r.width <= 0 || r.height <= 0) return true;
    const float u = eng::Clamp01((local.x + r.width * pivot.x) / r.width);
    const float v = eng::Clamp01((local.y + r.height * pivot.y) / r.height);

    // The sprite's part of the texture, with y up from the texture's bottom edge.
    const int texW = texture_->width(), texH = texture_->height();
    eng::PixelRect part = image_->sprite && image_->sprite->texture() == texture_
                              ? image_->sprite->rect()
                              : eng::PixelRect{0, 0, texW, texH};
    const float partX = static_cast<float>(part.x);
    const float partYUp = static_cast<float>(texH - part.y - part.h);
    int x = static_cast<int>(std::floor(partX + u * static_cast<float>(part.w)));
    int yUp = static_cast<int>(std::floor(partYUp + v * static_cast<float>(part.h)));
    // u or v of exactly 1 lands one past the edge; the texture clamps there.
    x = std::clamp(x, 0, texW - 1);
    yUp = std::clamp(yUp, 0, texH - 1);
    // Kept from the first touch on, not from Awake: pictures nobody touches stay on the renderer only.
    texture_->KeepPixels();
    return texture_->GetAlpha(x, texH - 1 - yUp) >= alphaThreshold;
}
