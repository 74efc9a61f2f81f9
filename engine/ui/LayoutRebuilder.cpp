#include "engine/ui/LayoutRebuilder.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"

namespace eng {
namespace {

void Measure(GameObject& go) {
    for (auto& child : go.children())
        if (child->activeSelf() && !child->destroyPending()) Measure(*child);
    for (auto* g : go.GetComponents<LayoutGroup>())
        if (g->enabled()) g->CalculateLayout();
    for (auto* f : go.GetComponents<ContentSizeFitter>())
        if (f->enabled()) f->Fit();
}

void Place(GameObject& go) {
    for (auto* g : go.GetComponents<LayoutGroup>())
        if (g->enabled()) g->SetLayout();
    if (auto* rt = go.GetComponent<RectTransform>()) rt->Sync();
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
