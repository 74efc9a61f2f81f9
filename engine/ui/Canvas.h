#pragma once
// The root of a UI tree, drawn by the render pipeline like any renderer: an overlay canvas after
// every camera, in screen pixels; a world-space canvas by the cameras, as part of the scene.
//
// Overlay canvases are fitted to the screen like a canvas scaler: with ScaleWithScreenSize the
// canvas is `referenceResolution` big in canvas units, scaled by a factor that blends the width
// and height ratios (matchWidthOrHeight 0 = width, 1 = height, on a log scale). The root object
// sits at the screen centre with that scale, so an overlay element's world space is screen pixels
// with y up from the bottom edge. Screen points elsewhere are y down from the top (Input, cameras);
// ScreenToWorld/WorldToScreen convert.
//
// Draw order: by sorting layer, sortingOrder, then scene order; inside a canvas, hierarchy order
// (parents under children, later siblings on top). A nested canvas draws with its parent unless
// it sets overrideSorting.
#include "engine/render/Renderer.h"
#include "engine/ui/UIMesh.h"

namespace eng {

class Camera;
class Graphic;
class RectTransform;
struct RaycastResult;

class Canvas : public Renderer {
public:
    enum class RenderMode { ScreenSpaceOverlay, WorldSpace };
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    bool overrideSorting = false;
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;
    float constantScaleFactor = 1;       // ConstantPixelSize
    float referencePixelsPerUnit = 100;  // sprite pixels per canvas unit at native size × 100
    float dynamicPixelsPerUnit = 1;      // world space: text raster pixels per canvas unit
    Ref<Camera> worldCamera;             // world space: the camera touches come through (main)

    static float ScaleFactorFor(Vec2 screen, Vec2 reference, float matchWidthOrHeight);

    // Overlay: the current screen fit (or constantScaleFactor); world space: 1.
    float scaleFactor() const;
    // Screen pixels per canvas unit that text is rasterised at.
    float rasterScale() const;
    bool isRootCanvas() const;
    // The canvas that draws this one (itself when root or overriding).
    Canvas* rootCanvas() const;
    RectTransform& rectTransform() const;
    Camera* eventCamera() const;  // null for overlays

    // Screen pixels (y down) ↔ this canvas's world space.
    bool ScreenToWorld(Vec2 screen, Vec2& world) const;
    Vec2 WorldToScreen(Vec2 world) const;

    // Fits an overlay root to the screen and runs the layout pass over the tree. The draw calls
    // it every frame; the event system before it looks for what a pointer is over.
    void UpdateLayout();
    // World frame of the last UpdateLayout of this root canvas (-1: never).
    int64_t laidOutFrame() const { return laidOutFrame_; }
    // Elements under a screen point, in draw order (last = top-most).
    void Raycast(Vec2 screen, std::vector<RaycastResult>& out);

    bool isScreenOverlay() const override;
    void Draw(const RenderContext& ctx, const Affine& localToWorld) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct DrawState;
    void DrawNode(GameObject& go, const Affine& world, float alpha, DrawState& st);
    void EmitGraphic(Graphic& g, const Affine& world, float alpha, DrawState& st);
    void RaycastNode(GameObject& go, Vec2 screen, Vec2 worldPoint, const Affine& world, bool blocks,
                     std::vector<RaycastResult>& out, int& depth);
    Affine WorldToScreenMatrix() const;

    UIMesh scratch_;
    int64_t laidOutFrame_ = -1;
};

}  // namespace eng
