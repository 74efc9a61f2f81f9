/*
 * Runs two recursive walks over the active objects below a root, the first finishing before the
 * second begins. Sizes flow up from children to parents, then positions flow down.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"

namespace eng {
namespace {

void Measure(GameObject& go) {
    // Children come first because a group's measurement reads their sizes, including those a
    // fitter has just set.
    for (auto& child : go.children())
        if (child->activeSelf() && !child->destroyPending()) Measure(*child);
    const RectTransform* rt = go.GetComponent<RectTransform>();
    if (!rt) return;
    for (auto* g : rt->parts().layoutGroups)
        if (g->enabled()) g->CalculateLayout();
    // Fitters follow the groups so they can use the preferred size just calculated.
    for (auto* f : rt->parts().fitters)
        if (f->enabled()) f->Fit();
}

void Place(GameObject& go) {
    if (const RectTransform* rt = go.GetComponent<RectTransform>()) {
        // A parent sets its children's sizes before the walk reaches them, where their own groups
        // read those sizes.
        for (auto* g : rt->parts().layoutGroups)
            if (g->enabled()) g->SetLayout();
        rt->Sync();
    }
    for (auto& child : go.children())
        if (child->activeSelf() && !child->destroyPending()) Place(*child);
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    if (!root.gameObject() || !root.gameObject()->activeInHierarchy()) return;
    root.SyncChain();
    Measure(*root.gameObject());
    Place(*root.gameObject());
}

}  // namespace eng
