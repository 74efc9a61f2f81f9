#pragma once
// Switches the sea's still pictures off while they are far outside the camera's view. The sea is
// hundreds of screens deep and the draw list is rebuilt every frame, so the layers, walls and
// marker lines that cannot be seen should cost nothing.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

class SeaCulling : public eng::Component {
public:
    // World units beyond the view that stay drawn (a camera catching up, a shake).
    float margin = 4;

    // Takes every renderer under `root` (its world box as it is now: the pictures never move).
    void AddTree(eng::GameObject* root);
    int drawnCount() const { return drawn_; }

    void LateUpdate() override;

private:
    struct Item {
        eng::Ref<eng::Renderer> renderer;
        eng::Rect box;
    };
    std::vector<Item> items_;
    int drawn_ = 0;
};
