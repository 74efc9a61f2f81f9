#pragma once
// Pointer presses on an object's collider (world taps: the spots on the boat). A press while the
// pointer, or any current touch, is over an interface element raises nothing, so a tap on a
// button never walks the player.
#include <functional>

#include "engine/core/Object.h"

class OnMouseAction : public eng::Component {
public:
    std::function<void()> onDown;
    std::function<void()> onUp;
    std::function<void()> onDrag;

    void Update() override;

private:
    bool HitsMe(eng::Vec2 screen) const;
    bool pressed_ = false;
    eng::Vec2 last_;
};
