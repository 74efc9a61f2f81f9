#pragma once
// Screen boxes of what a shot shows, for overlap and region checks: UI objects on overlay canvases
// and pictures or world canvases seen through the main camera, in shot pixels (y down).
#include <algorithm>
#include <ostream>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

struct ShotBox {
    int x0, y0, x1, y1;  // screen pixels of the last shot, y down, ends exclusive
};

// The screen box of a UI object on an overlay canvas (whose world space is screen pixels, y up).
inline ShotBox BoxOf(eng::GameObject* object) {
    eng::Vec2 c[4];
    eng::RectTransform::Of(*object).GetWorldCorners(c);
    const int h = eng::Screen::height();
    return {static_cast<int>(c[0].x), h - static_cast<int>(c[1].y), static_cast<int>(c[2].x),
            h - static_cast<int>(c[0].y)};
}

// The screen box of a world rectangle (a picture's bounds), through the main camera.
inline ShotBox WorldBox(eng::Rect r) {
    const eng::Camera* cam = eng::Camera::main();
    const eng::Vec3 a = cam->WorldToScreenPoint({r.x, r.y, 0});
    const eng::Vec3 b = cam->WorldToScreenPoint({r.x + r.width, r.y + r.height, 0});
    return {static_cast<int>(std::min(a.x, b.x)), static_cast<int>(std::min(a.y, b.y)),
            static_cast<int>(std::max(a.x, b.x)), static_cast<int>(std::max(a.y, b.y))};
}

// The screen box of a UI object on a world canvas.
inline ShotBox WorldBoxOf(eng::GameObject* object) {
    eng::Vec2 c[4];
    eng::RectTransform::Of(*object).GetWorldCorners(c);
    return WorldBox({c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y});
}

inline bool Overlap(const ShotBox& a, const ShotBox& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

inline std::ostream& operator<<(std::ostream& os, const ShotBox& b) {
    return os << "(" << b.x0 << "," << b.y0 << ")-(" << b.x1 << "," << b.y1 << ")";
}
