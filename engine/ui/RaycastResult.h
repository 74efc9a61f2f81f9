#pragma once
// One element found under a screen point.
#include "engine/core/Object.h"

namespace eng {

class Canvas;
class Graphic;

struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;
    int depth = 0;  // draw order inside its canvas
};

}  // namespace eng
