/*
 * Each enable restarts the scale tween and, when a fade is set and a CanvasGroup is present,
 * schedules the fade with a delayed call.
 */
#include "scenes/UiPop.h"

#include "engine/time/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

void UiPop::OnEnable() {
    eng::Transform& t = transform();
    // A pop still running from the last showing would otherwise write the same scale as the new
    // one.
    eng::Tweens::Kill(&t);
    t.SetLocalScale({fromScale, fromScale, 1});
    eng::Tweens::Scale(t, eng::Vec3{1, 1, 1}, seconds).SetEase(eng::Ease::OutBack).SetUpdate(true);

    auto* group = gameObject()->GetComponent<eng::CanvasGroup>();
    if (fadeOutAfter < 0 || !group) return;
    group->alpha = 1;
    // The object may be destroyed during the wait or the fade, so each callback checks this
    // reference first.
    eng::Ref<eng::CanvasGroup> ref(group);
    const float fade = fadeSeconds;
    eng::DelayedCall(
        fadeOutAfter,
        [ref, fade] {
            if (!ref) return;
            eng::Tweens::To([ref] { return ref ? ref->alpha : 0.0f; },
                            [ref](float v) {
                                if (ref) ref->alpha = v;
                            },
                            0.0f, fade)
                .SetEase(eng::Ease::Linear)
                .SetTarget(ref.Get());
        },
        false, this);
}
