/*
 * Shows one fish as a button that can be marked as selected and passes itself to the stored
 * callback when clicked.
 */
#include "processing/FishItemUI.h"

#include <algorithm>

void FishItemUI::Awake() {
    SetSelect(false);
}

void FishItemUI::SetImage(std::shared_ptr<eng::Sprite> sprite) {
    eng::RectTransform& rect = iconRect ? *iconRect : eng::RectTransform::Of(*gameObject());
    // An empty sprite skips the sizing, which would divide by zero, but still replaces the
    // picture.
    if (sprite && sprite->rect().w > 0 && sprite->rect().h > 0) {
        const float w = static_cast<float>(sprite->rect().w), h = static_cast<float>(sprite->rect().h);
        eng::Vec2 size = rect.sizeDelta();
        // A 200 by 100 sprite at height 50 becomes 100 wide, or 120 if minX is 120.
        if (fitType == FitType::Width) size.x = std::max(w / h * size.y, minX);
        if (fitType == FitType::Height) size.y = std::max(h / w * size.x, minY);
        rect.SetSizeDelta(size);
    }
    if (icon) icon->sprite = std::move(sprite);
}

void FishItemUI::SetSelect(bool show) {
    if (select) select->SetActive(show);
}

void FishItemUI::ClickBack(std::function<void(FishItemUI*)> action) {
    callBack = std::move(action);
}

void FishItemUI::OnClickItem() {
    if (callBack) callBack(this);
}

void FishItemUI::Destroy() {
    eng::Destroy(gameObject());
}
