/*
 * Shows and hides a view's content at once, by scaling or by fading. The animated calls end in the
 * two plain ones, which switch the content and clear `waiting`. Without the object to animate, a
 * call falls back to acting at once or, for the fade-in, just runs its action. Completion
 * callbacks hold a reference to the view and test it, since the view may be destroyed while a
 * tween runs.
 */
#include "ui/ViewBase.h"

#include "engine/tween/Tween.h"

namespace {

void RunIfSet(const std::function<void()>& action) {
    if (action) action();
}

}  // namespace

void ViewBase::ShowWithoutAnim() {
    waiting = false;
    if (content) content->SetActive(true);
}

void ViewBase::HideWithoutAnim() {
    waiting = false;
    if (content) content->SetActive(false);
}

bool ViewBase::IsOpen() const {
    return content && content->activeSelf();
}

void ViewBase::AnimPopupShow() {
    if (!anim) {
        ShowWithoutAnim();
        return;
    }
    if (waiting) return;
    waiting = true;
    ShowWithoutAnim();
    eng::Transform& t = anim->transform();
    // Both pop-up directions scale the same transform, so the earlier tween is killed before the
    // scale is set.
    eng::Tweens::Kill(&t);
    t.SetLocalScale({kPopupSmallScale, kPopupSmallScale, 1});
    eng::Ref<ViewBase> self(this);
    eng::Tweens::Scale(t, eng::Vec3{1, 1, 1}, kPopupSeconds)
        .SetEase(eng::Ease::OutBack)
        .SetUpdate(true)
        .OnComplete([self] {
            if (self) self->waiting = false;
        });
}

void ViewBase::AnimPopupHide(std::function<void()> action) {
    if (!anim) {
        RunIfSet(action);
        HideWithoutAnim();
        return;
    }
    if (waiting) return;
    // Stays set until HideWithoutAnim clears it, so another animated request made from inside
    // `action` is ignored.
    waiting = true;
    eng::Transform& t = anim->transform();
    eng::Tweens::Kill(&t);
    eng::Ref<ViewBase> self(this);
    eng::Tweens::Scale(t, eng::Vec3{kPopupSmallScale, kPopupSmallScale, 1}, kPopupSeconds)
        .SetEase(eng::Ease::InBack)
        .SetUpdate(true)
        .OnComplete([self, action = std::move(action)] {
            if (!self) return;
            RunIfSet(action);
            // Tested again because `action` may have destroyed the view.
            if (self) self->HideWithoutAnim();
        });
}

void ViewBase::AnimAlphaShow(std::function<void()> action) {
    if (!canvasGroup) {
        RunIfSet(action);
        return;
    }
    if (waiting) return;
    waiting = true;
    // Made transparent before the content is activated, so the view doesn't flash at its old
    // opacity.
    canvasGroup->alpha = 0;
    ShowWithoutAnim();
    eng::Ref<ViewBase> self(this);
    Fade(1, [self, action = std::move(action)] {
        if (!self) return;
        self->waiting = false;
        RunIfSet(action);
    });
}

void ViewBase::AnimAlphaHide(std::function<void()> action) {
    if (!canvasGroup) {
        RunIfSet(action);
        HideWithoutAnim();
        return;
    }
    if (waiting) return;
    waiting = true;
    canvasGroup->alpha = 1;
    eng::Ref<ViewBase> self(this);
    Fade(0, [self, action = std::move(action)] {
        if (!self) return;
        // Unlike in the pop-up exit, `waiting` is cleared before `action` runs; the content is
        // still hidden afterwards.
        self->waiting = false;
        RunIfSet(action);
        if (self) self->HideWithoutAnim();
    });
}

void ViewBase::Fade(float to, std::function<void()> done) {
    // Each fade takes the next number and writes only while it is the newest: once fade 2 starts,
    // the setter of fade 1 does nothing, so the two never pull the opacity in opposite directions.
    const int serial = ++fadeSerial_;
    eng::Ref<ViewBase> self(this);
    eng::Ref<eng::CanvasGroup> group = canvasGroup;
    eng::Tweens::To([group] { return group ? group->alpha : 0.0f; },
                    [self, group, serial](float v) {
                        if (self && group && self->fadeSerial_ == serial) group->alpha = v;
                    },
                    to, kFadeSeconds)
        .SetEase(eng::Ease::Linear)
        .SetUpdate(true)
        .SetTarget(group.Get())
        .OnComplete(std::move(done));
}
