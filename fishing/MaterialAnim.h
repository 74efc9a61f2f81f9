#pragma once
// Scrolls the main texture of a renderer's own material copy (flowing water, drifting clouds).
// The offset wraps to 0 when a component leaves −1..1, so it never grows without bound.
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class Material;
class Renderer;
}  // namespace eng

class MaterialAnim : public eng::Component {
public:
    eng::Vec2 offsetSpeed;               // texture units per second
    eng::Ref<eng::Renderer> mRenderer;   // taken first when set
    eng::Ref<eng::Renderer> sRenderer;
    eng::Vec2 offset;
    eng::Material* mat = nullptr;        // the renderer's own copy, taken at start

    void Start() override;
    void LateUpdate() override;

    // `offset` advanced by `speed` × `dt`, each component reset to 0 once outside −1..1.
    static eng::Vec2 Advance(eng::Vec2 offset, eng::Vec2 speed, float dt);
};
