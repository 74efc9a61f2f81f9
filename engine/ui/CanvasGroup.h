#pragma once
// Fades and gates a whole subtree: `alpha` multiplies the opacity of every element below, an
// element is interactable only when every group above allows it, and touches pass through a
// subtree whose group does not block raycasts. `ignoreParentGroups` stops the walk upwards.
#include "engine/core/Object.h"

namespace eng {

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Combined over `object` and its parents (active, enabled groups only).
    static float AlphaOf(const GameObject& object);
    static bool InteractableOf(const GameObject& object);
    static bool BlocksRaycastsOf(const GameObject& object);
};

}  // namespace eng
