/*
 * Combines the settings of the enabled groups on an object and its ancestors. The three queries
 * share one upward walk and differ in what they gather and when they stop.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

// Walks the groups from `object` upwards; `visit` returns false to stop early.
template <typename Visit>
void ForEachGroup(const GameObject& object, Visit visit) {
    for (const GameObject* g = &object; g; g = g->parent()) {
        bool stop = false;
        const auto* rt = g->GetComponent<RectTransform>();
        for (CanvasGroup* group : rt ? rt->parts().groups : g->GetComponents<CanvasGroup>()) {
            if (!group->enabled()) continue;
            if (!visit(*group)) return;
            // Takes effect after the loop, so the ignoring group and any others on the same object
            // still count; just the parents are left out.
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) return;
    }
}

}  // namespace

float CanvasGroup::AlphaOf(const GameObject& object) {
    float a = 1;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        a *= Clamp01(g.alpha);
        return true;
    });
    return a;
}

bool CanvasGroup::InteractableOf(const GameObject& object) {
    bool ok = true;
    // The assignment is also the return value, so the first group that says no ends the walk.
    ForEachGroup(object, [&](const CanvasGroup& g) { return ok = g.interactable; });
    return ok;
}

bool CanvasGroup::BlocksRaycastsOf(const GameObject& object) {
    bool ok = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { return ok = g.blocksRaycasts; });
    return ok;
}

}  // namespace eng
