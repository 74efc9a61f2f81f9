/*
 * Keeps each camera registered with the render pipeline of its world and converts points between
 * world, screen and viewport. The conversions are computed afresh from the object's position, the
 * orthographic size and the current screen size, so nothing has to be updated when one of them
 * changes.
 */
#include "engine/render/Camera.h"

#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/core/World.h"

namespace eng {

namespace {
// Cameras are listed from construction to destruction, so the list can hold disabled ones or ones
// without an object; callers filter with this.
bool Usable(Camera* c, const World& w) {
    return c->gameObject() && &c->gameObject()->world() == &w && c->isActiveAndEnabled();
}
}  // namespace

Camera::Camera() {
    // Components are made in their world (AddComponent), so the current one is this camera's.
    if (World* w = World::CurrentOrNull()) {
        worldId_ = w->id();
        w->renderPipeline().AddCamera(this);
    }
}

Camera::~Camera() {
    // The world is looked up by id because it may be gone before the camera, and then there is no
    // list to leave.
    if (World* w = World::WithId(worldId_)) w->renderPipeline().RemoveCamera(this);
}

std::vector<Camera*> Camera::allCameras(World* world) {
    std::vector<Camera*> out;
    World& w = world ? *world : World::Current();
    for (Camera* c : w.renderPipeline().cameras())
        if (Usable(c, w)) out.push_back(c);
    return out;
}

Camera* Camera::main() {
    Camera* first = nullptr;
    World& w = World::Current();
    for (Camera* c : w.renderPipeline().cameras()) {
        if (!Usable(c, w)) continue;
        if (c->gameObject()->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

int Camera::pixelWidth() const {
    return Screen::width();
}
int Camera::pixelHeight() const {
    return Screen::height();
}
float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

// World y grows upwards and screen y downwards, hence -k. On an 800×600 screen with size 5 and the
// camera at the origin, k is 60 and world (1, 2) lands on pixel (460, 180).
Affine Camera::WorldToScreenMatrix() const {
    float k = pixelsPerUnit();
    Vec2 p = transform().position().xy();
    float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
    return {k, 0, 0, -k, w * 0.5f - p.x * k, h * 0.5f + p.y * k};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec2 s = WorldToScreenMatrix().Apply(world.xy());
    return {s.x, s.y, world.z - transform().position().z};
}

// Inverse of WorldToScreenPoint: with the same numbers, pixel (460, 180) gives (1, 2) again.
Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    float k = pixelsPerUnit();
    Vec3 p = transform().position();
    float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
    return {(screen.x - w * 0.5f) / k + p.x, (h * 0.5f - screen.y) / k + p.y, p.z + screen.z};
}

// Viewport y grows upwards like the world's, so there is no flip: a point one half extent above
// the camera gets y = 1.
Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    Vec3 p = transform().position();
    Vec2 half = halfExtents();
    return {(world.x - p.x) / (2 * half.x) + 0.5f, (world.y - p.y) / (2 * half.y) + 0.5f, world.z - p.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    Vec3 p = transform().position();
    Vec2 half = halfExtents();
    return {(viewport.x - 0.5f) * 2 * half.x + p.x, (viewport.y - 0.5f) * 2 * half.y + p.y, p.z + viewport.z};
}

}  // namespace eng
