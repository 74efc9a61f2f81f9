#pragma once
// A picture in a UI rectangle: a sprite (or plain colour without one) drawn simple, 9-sliced with
// the sprite's border, or partly filled (horizontal, vertical or radial by fillAmount, for bars,
// gauges and cool-downs). With alphaHitTestMinimumThreshold above 0, touches on pixels more
// transparent than it pass through.
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"

namespace eng {

class Sprite;

class Image : public Graphic, public ILayoutSource {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // fillOrigin values per method.
    enum OriginHorizontal { Left = 0, Right = 1 };
    enum OriginVertical { Bottom = 0, Top = 1 };
    enum Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
    enum Origin180 { Bottom180 = 0, Left180 = 1, Top180 = 2, Right180 = 3 };
    enum Origin360 { Bottom360 = 0, Right360 = 1, Top360 = 2, Left360 = 3 };

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool fillCenter = true;  // sliced: draw the middle
    bool preserveAspect = false;
    float pixelsPerUnitMultiplier = 1;  // sliced: larger makes the border thinner
    float alphaHitTestMinimumThreshold = 0;

    // Size of the sprite in canvas units (its pixels at the canvas's reference pixels per unit).
    Vec2 NativeSize() const;
    void SetNativeSize();
    Vec2 PreferredSize() const override;

    void Populate(UIMesh& mesh, const Canvas& canvas) override;
    bool IsRaycastLocationValid(Vec2 screen, Camera* eventCamera) override;

    // The rectangle actually covered (after preserveAspect), local space.
    Rect DrawnRect() const;

private:
    void PopulateSliced(UIMesh& mesh, Rect r, Color c, float unitsPerPixel) const;
    // A "Custom/Grid" material shows the cells "_Progress" of "_GridX" × "_GridY" has reached, row by
    // row from the top left.
    void PopulateGrid(UIMesh& mesh, Rect r, Color c) const;
    void PopulateFilled(UIMesh& mesh, Rect r, Color c) const;
    float SpriteUnitsPerPixel(const Canvas* canvas) const;
};

}  // namespace eng
