/*
 * Scrolls a set of strips endlessly, one step per expired countdown, measuring each strip against
 * its remembered starting x.
 */
#include "fishing/WaveAnim.h"

#include <cmath>

#include "engine/core/World.h"

void WaveAnim::LateUpdate() {
    if (speed == 0) return;
    _speed -= eng::Time::deltaTime();
    if (_speed > 0) return;
    _speed = speed;
    len = transform().childCount();
    if (startX_.size() != items.size()) {
        startX_.clear();
        for (auto& item : items) startX_.push_back(item ? item->transform().localPosition().x : 0.0f);
    }
    for (size_t i = 0; i < items.size(); ++i) {
        eng::GameObject* item = items[i].Get();
        if (!item) continue;
        eng::Vec3 p = item->transform().localPosition();
        p.x += speed;
        // With a wrap of 10, a strip 10.2 from its start returns to 0.2; copysign makes leftward
        // movement work alike.
        if (wrap > 0 && std::fabs(p.x - startX_[i]) >= wrap) p.x -= std::copysign(wrap, p.x - startX_[i]);
        item->transform().SetLocalPosition(p);
    }
}
