/*
 * Lays children out along a main axis chosen by vertical_, with the other axis treated as the
 * cross axis, so one body of code serves rows and columns. CalculateLayout adds sizes along the
 * main axis and takes the largest across it. SetLayout starts from the same ChildSize values,
 * hands out spare room, then walks a running position from child to child.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/LayoutUtility.h"

namespace eng {
namespace {
using Axis = RectTransform::Axis;
Axis AxisOf(bool vertical) {
    return vertical ? Axis::Vertical : Axis::Horizontal;
}
float Along(Vec2 v, bool vertical) {
    return vertical ? v.y : v.x;
}
}  // namespace

// Sizes the group controls come from LayoutUtility; the others are read from the child's current
// rectangle and written back unchanged by SetLayout, unless spare room is added.
float HorizontalOrVerticalLayoutGroup::ChildSize(const RectTransform& child, bool alongVertical) const {
    if (Controls(alongVertical)) return LayoutUtility::GetPreferredSize(child, AxisOf(alongVertical));
    return Along(child.size(), alongVertical);
}

void HorizontalOrVerticalLayoutGroup::CalculateLayout() {
    auto children = LayoutChildren();
    float main = 0, cross = 0;
    for (auto* c : children) {
        main += ChildSize(*c, vertical_);
        cross = std::max(cross, ChildSize(*c, !vertical_));
    }
    // The check matters because size() is unsigned: with no children, size() - 1 would wrap to a
    // huge number.
    if (!children.empty()) main += spacing * static_cast<float>(children.size() - 1);
    float padMain = vertical_ ? padding.vertical() : padding.horizontal();
    float padCross = vertical_ ? padding.horizontal() : padding.vertical();
    preferred_ = vertical_ ? Vec2{cross + padCross, main + padMain} : Vec2{main + padMain, cross + padCross};
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    RectTransform* self = rectTransform();
    auto children = LayoutChildren();
    if (!self || children.empty()) return;
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    size_t n = children.size();
    Vec2 size = self->size();
    float innerMain = vertical_ ? size.y - padding.vertical() : size.x - padding.horizontal();
    float innerCross = vertical_ ? size.x - padding.horizontal() : size.y - padding.vertical();

    std::vector<float> sizes(n), flex(n);
    float used = spacing * static_cast<float>(n - 1), totalFlex = 0;
    for (size_t i = 0; i < n; ++i) {
        sizes[i] = ChildSize(*children[i], vertical_);
        float f = Controls(vertical_) ? LayoutUtility::GetFlexibleSize(*children[i], AxisOf(vertical_)) : 0;
        // Force-expand gives each controlled child a weight of at least 1, so children without a
        // flexible size share too.
        if (Controls(vertical_) && Expands(vertical_)) f = std::max(f, 1.0f);
        flex[i] = f;
        totalFlex += f;
        used += sizes[i];
    }
    // Never negative: children that do not fit keep their sizes and run past the far edge.
    float spare = std::max(0.0f, innerMain - used);
    float slotExtra = 0;
    if (spare > 0 && totalFlex > 0) {
        // Weights are relative: 90 spare units with weights 1 and 2 add 30 and 60, and a lone
        // weight of 0.1 takes all 90.
        for (size_t i = 0; i < n; ++i) sizes[i] += spare * flex[i] / totalFlex;
        spare = 0;
    } else if (spare > 0 && Expands(vertical_)) {
        // Nothing may grow here, so each child gets an equally enlarged slot instead.
        slotExtra = spare / static_cast<float>(n);
        spare = 0;
    }
    float mainAlign = AlignmentFactor(vertical_), crossAlign = AlignmentFactor(!vertical_);
    // Spare room is zero by now if it was handed out above, so this shifts the whole run only when
    // no child or slot took it.
    float pos = (vertical_ ? padding.top : padding.left) + spare * mainAlign;
    for (size_t i = 0; i < n; ++i) {
        RectTransform* c = children[i];
        float crossSize = ChildSize(*c, !vertical_);
        // Across the main axis a child is stretched to the inner size, but one that prefers more
        // keeps its larger size.
        if (Controls(!vertical_) && Expands(!vertical_)) crossSize = std::max(crossSize, innerCross);
        float crossPos = (vertical_ ? padding.left : padding.top) + (innerCross - crossSize) * crossAlign;
        // Places the child within its own slot: 20 extra units with centre alignment move it in by
        // 10.
        float mainPos = pos + slotExtra * mainAlign;
        using Edge = RectTransform::Edge;
        if (vertical_) {
            c->SetInsetAndSizeFromParentEdge(Edge::Top, mainPos, sizes[i]);
            c->SetInsetAndSizeFromParentEdge(Edge::Left, crossPos, crossSize);
        } else {
            c->SetInsetAndSizeFromParentEdge(Edge::Left, mainPos, sizes[i]);
            c->SetInsetAndSizeFromParentEdge(Edge::Top, crossPos, crossSize);
        }
        pos += sizes[i] + slotExtra + spacing;
    }
}

}  // namespace eng
