#pragma once
// Children in one row or one column, `spacing` apart, inside `padding`. A child keeps its own size
// unless the group controls that size (then it gets its preferred size, plus a share of the spare
// room when it is flexible or the group force-expands). Force-expand without control spreads the
// spare room into the children's slots instead.
#include "engine/ui/LayoutGroup.h"

namespace eng {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;
    bool reverseArrangement = false;

    void CalculateLayout() override;
    void SetLayout() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    float ChildSize(const RectTransform& child, bool alongVertical) const;
    bool Controls(bool alongVertical) const { return alongVertical ? childControlHeight : childControlWidth; }
    bool Expands(bool alongVertical) const {
        return alongVertical ? childForceExpandHeight : childForceExpandWidth;
    }

    bool vertical_;
};

}  // namespace eng
