#pragma once
// Orthographic 2D camera. It looks down +z at the world from its object's position; the view is
// 2 × orthographicSize world units tall and as wide as the screen's aspect makes it.
//
// Screen points are pixels with the origin at the top-left (y down), as Input reports them; the
// z of a screen point is the distance in front of the camera.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {

class World;

enum class CameraClearFlags { SolidColor, Nothing };

class Camera : public Component {
public:
    // Keeps itself in the camera list of the current world's render pipeline.
    Camera();
    ~Camera() override;
    // Enabled cameras of `world` (the current one when null), in creation order.
    static std::vector<Camera*> allCameras(World* world = nullptr);

    // The enabled camera tagged "MainCamera", else the first enabled camera; null when none.
    static Camera* main();

    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float halfHeight) {
        orthographicSize_ = halfHeight > 1e-4f ? halfHeight : 1e-4f;
    }
    Color backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color c) { backgroundColor_ = c; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags f) { clearFlags_ = f; }
    // Cameras draw in increasing depth.
    float depth() const { return depth_; }
    void SetDepth(float d) { depth_ = d; }
    // Bit i set: objects on layer i are drawn.
    uint32_t cullingMask() const { return cullingMask_; }
    void SetCullingMask(uint32_t mask) { cullingMask_ = mask; }

    // Screen size in pixels and width / height.
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    float pixelsPerUnit() const { return static_cast<float>(pixelHeight()) / (2 * orthographicSize_); }
    // Half extents of the view in world units.
    Vec2 halfExtents() const { return {orthographicSize_ * aspect(), orthographicSize_}; }

    Affine WorldToScreenMatrix() const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    // Viewport: 0..1 across the view, (0,0) bottom-left.
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;

private:
    uint32_t worldId_ = 0;  // whose camera list holds it
    float orthographicSize_ = 5;
    Color backgroundColor_{0.19f, 0.30f, 0.47f, 1};
    CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
    float depth_ = -1;
    uint32_t cullingMask_ = 0xffffffffu;
};

}  // namespace eng
