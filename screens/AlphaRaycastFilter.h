#pragma once
// Lets touches on the transparent parts of a picture pass through to what lies below (odd-shaped
// buttons). The UI asks it before giving a touch to the picture on the same object.
#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"

class AlphaRaycastFilter : public eng::Component, public eng::IRaycastFilter {
public:
    float alphaThreshold = 0.1f;  // 0 … 1; pixels at least this opaque take the touch

    // Takes the picture and its texture from this object.
    void Awake() override;

    // `screenPoint` in the UI's screen pixels; true when the touch belongs to the picture.
    bool IsRaycastLocationValid(eng::Vec2 screenPoint, eng::Camera* eventCamera) override;

private:
    eng::Ref<eng::Image> image_;
    std::shared_ptr<eng::Texture> texture_;
};
