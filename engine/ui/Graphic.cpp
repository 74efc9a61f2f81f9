/*
 * Looks up the rectangle, canvas and grey level afresh on each call, so nothing is cached here
 * that could go stale. The touch test leaves the decision to the other components on the same
 * object.
 */
#include "engine/ui/Graphic.h"

#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace eng {

RectTransform& Graphic::rectTransform() const {
    return RectTransform::Of(*gameObject());
}

void Graphic::Awake() {
    RectTransform::Of(*gameObject());
}

Canvas* Graphic::canvas() const {
    return gameObject()->GetComponentInParent<Canvas>();
}

float Graphic::GrayScale() const {
    if (!material || !material->HasProperty("_GrayScale")) return 0;
    return Clamp01(material->GetFloat("_GrayScale"));
}

bool Graphic::IsRaycastLocationValid(Vec2 screen, Camera* eventCamera) {
    for (auto& c : gameObject()->components()) {
        // A subclass that is also a filter would otherwise call itself without end.
        if (c.get() == this) continue;
        auto* filter = dynamic_cast<IRaycastFilter*>(c.get());
        if (filter && c->enabled() && !filter->IsRaycastLocationValid(screen, eventCamera)) return false;
    }
    return true;
}

}  // namespace eng
