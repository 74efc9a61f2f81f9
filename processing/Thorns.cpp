/*
 * Places an urchin's spines and, at start, hides the template and tells the screen how many spines
 * share the fish's scale count.
 */
#include "processing/Thorns.h"

#include <cmath>
#include <vector>

#include "engine/core/Random.h"
#include "processing/ScrapeView.h"

void Thorns::Start() {
    if (ci) ci->SetActive(false);
    if (ScrapeView* view = ScrapeView::Instance()) view->SetEveryScaleValue(count);
}

void Thorns::Layout() {
    if (!parent || !ci) return;
    // The spines are clones of `ci`'s object tree; the layout only places what is there.
    std::vector<eng::GameObject*> spines;
    for (const auto& child : parent->children())
        if (child.get() != ci.Get()) spines.push_back(child.get());
    // Surplus spines are removed from the end; missing ones are not made, so childCount may stay
    // below `count`.
    while (static_cast<int>(spines.size()) > count) {
        eng::Destroy(spines.back());
        spines.pop_back();
    }
    childCount = static_cast<int>(spines.size());
    // Unchanged settings keep the placed spines, whose random lengths would otherwise be drawn
    // again.
    if (scale == lastScale_ && radius == lastRadius_ && centerOffset == lastCenterOffset_) return;
    lastScale_ = scale, lastRadius_ = radius, lastCenterOffset_ = centerOffset;
    const int n = childCount;
    for (int i = 0; i < n; ++i) {
        const float angle = static_cast<float>(i) * kGoldenAngle;
        const float rad = angle * 3.14159265f / 180.0f;
        // The square root spreads the spines evenly over the disc: spine 10 of 40 lies at 0.2 +
        // 0.5 * 2 = 1.2.
        const float dist = centerOffset + std::sqrt(static_cast<float>(i) / static_cast<float>(n)) * radius;
        eng::Transform& t = spines[static_cast<size_t>(i)]->transform();
        t.SetLocalPosition(
            {std::cos(rad) * dist, std::sin(rad) * dist, static_cast<float>(i) * 0.0001f - 0.1f});
        t.SetLocalRotation(angle - 90);
        t.SetLocalScale({scale, eng::Random::Shared().Range(scale / 2, scale), scale});
    }
}
