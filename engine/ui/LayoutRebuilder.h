#pragma once
// The layout pass over a UI subtree: measure bottom-up (layout groups, then size fitters), then
// place top-down. The UI runs it over every canvas each frame before input and drawing; code that
// fills a list and needs its size in the same frame calls it directly.
#include "engine/ui/RectTransform.h"

namespace eng {

class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform& root);
};

}  // namespace eng
