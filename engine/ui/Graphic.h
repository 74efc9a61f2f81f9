#pragma once
// Base of everything a canvas draws (Image, RawImage, Text). A graphic fills its rectangle with
// triangles in local space; the canvas multiplies in the group opacity, clips and sorts. A graphic
// with `raycastTarget` takes touches inside its rectangle (after the raycast filters on its
// object), so a panel over a button swallows the tap.
#include <memory>

#include "engine/core/Object.h"
#include "engine/ui/UIMesh.h"

namespace eng {

class Camera;
class Canvas;
class Material;
class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    // Optional look; "_GrayScale" (0 colour … 1 grey) is honoured by every graphic.
    std::shared_ptr<Material> material;

    RectTransform& rectTransform() const;
    void Awake() override;
    Canvas* canvas() const;

    // The multiplier a Selectable's colour transition sets (normal, pressed, disabled…).
    Color tintColor() const { return tint_; }
    void SetTintColor(Color c) { tint_ = c; }

    // Fills `mesh` in local space with `color` × tint already applied; `canvas` (the one drawing)
    // applies the group opacity afterwards and tells its scale.
    virtual void Populate(UIMesh& mesh, const Canvas& canvas) = 0;
    // Whether a touch at `screen` (inside the rectangle) belongs to this graphic: the object's
    // raycast filters decide; subclasses may add their own test.
    virtual bool IsRaycastLocationValid(Vec2 screen, Camera* eventCamera);

    // The material's "_GrayScale", 0 without a material.
    float GrayScale() const;

protected:
    Color DrawColor() const { return color * tint_; }

private:
    Color tint_ = Color::White();
};

}  // namespace eng
