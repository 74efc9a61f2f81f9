#pragma once
// What moves behind the loading bar from the first frame: bubbles rising through the water and
// a few fish swimming across, each bobbing, on real time (the loads hold up game time).
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

class LoadingMotion : public eng::Component {
public:
    // Canvas units of the reference 1080×1920 frame.
    static constexpr float kWidth = 1080, kHeight = 1920;

    struct Mover {
        eng::Ref<eng::GameObject> object;
        eng::Vec2 start;   // where it is at time 0
        eng::Vec2 speed;   // canvas units a second
        float bob = 0;     // sway amplitude, canvas units
        float phase = 0;   // of the sway, radians
    };
    std::vector<Mover> movers;

    // Bubbles and fish under `parent` (a node covering the screen), placed for time 0.
    static LoadingMotion* Build(eng::GameObject* parent);

    void Update() override;
    // Place of a mover `t` seconds in: moving across and wrapping round the frame.
    static eng::Vec2 At(const Mover& m, float t);

private:
    void Place();
    float t_ = 0;
};
