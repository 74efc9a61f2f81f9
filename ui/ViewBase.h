#pragma once
// Base of every screen and pop-up: a content root that is shown or hidden, with two short
// animations, a pop-up (scale of `anim`) and a fade (opacity of `canvasGroup`). The animations
// run on unscaled time, so they play while the game is slowed or paused.
//
// `waiting` is set while an animation that blocks further animated requests runs: an exit
// (pop-up or fade) and the fade-in. The pop-up entrance clears it at once, so a close may
// interrupt an entrance; a second close during an exit is ignored and its action never runs.
#include <functional>

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"

class ViewBase : public eng::Component {
public:
    // Scene content, set when the view's tree is built.
    eng::Ref<eng::GameObject> content;       // the root shown and hidden; shown means active
    eng::Ref<eng::GameObject> anim;          // scaled by the pop-up; may be null
    eng::Ref<eng::CanvasGroup> canvasGroup;  // faded; may be null
    bool waiting = false;

    // Durations in real seconds.
    static constexpr float kPopupSeconds = 0.2f;
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kPopupSmallScale = 0.5f;

    virtual void ShowWithoutAnim();
    virtual void HideWithoutAnim();

    void AnimPopupShow();
    // `action` runs just before the view is hidden.
    void AnimPopupHide(std::function<void()> action = {});
    // `action` runs when the fade ends.
    void AnimAlphaShow(std::function<void()> action = {});
    // `action` runs just before the view is hidden.
    void AnimAlphaHide(std::function<void()> action = {});

    // Open means the content is active.
    bool IsOpen() const;

private:
    void Fade(float to, std::function<void()> done);

    // Only the newest fade writes the opacity; an older one still finishes and runs its callback.
    int fadeSerial_ = 0;
};
