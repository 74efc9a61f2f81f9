/*
 * Keeps the ring's endless pulse tied to the ring's transform, so that SetSelect and OnDestroy can
 * both stop it by that key. Name, lock look and clicks pass straight on to the parts that are set.
 */
#include "fishing/MapItem.h"

#include "engine/tween/Tween.h"
#include "ui/GrayscaleController.h"

namespace {
constexpr float kPulseScale = 1.2f;
constexpr float kPulseSeconds = 1.0f;
}  // namespace

void MapItem::OnDestroy() {
    if (selectObj) eng::Tweens::Kill(&selectObj->transform());
}

void MapItem::SetName(const std::string& name) {
    if (txtName) txtName->SetText(name);
}

void MapItem::SetSelect(bool select) {
    if (!selectObj) return;
    eng::Transform& t = selectObj->transform();
    eng::Tweens::Kill(&t);
    selectObj->SetActive(select);
    if (!select) return;
    // A pulse killed midway may leave the ring anywhere between 1 and 1.2, so a ring chosen again
    // starts from 1.
    t.SetLocalScale({1, 1, 1});
    eng::Tweens::Scale(t, kPulseScale, kPulseSeconds).SetLoops(-1, eng::LoopType::Yoyo);
}

void MapItem::SetLocked(bool locked) {
    locked_ = locked;
    if (grayscaleController) grayscaleController->SetGrayscale(locked ? 1.0f : 0.0f);
    if (lockObj) lockObj->SetActive(locked);
}

void MapItem::ClickItem() {
    if (clickAction) clickAction();
}
