/*
 * Holds the window size, the wanted aspect and the frame derived from them as globals. SetSize and
 * SetFrameAspect both recompute g_frame, so the getters and point conversions follow the latest
 * call. FrameIn reads the aspect but stores nothing, which lets a backend ask about a surface of
 * another size.
 */
#include "engine/render/Screen.h"

#include <algorithm>
#include <cmath>

namespace eng::Screen {
namespace {
// Portrait phone proportions until a backend says otherwise.
int g_windowWidth = 540;
int g_windowHeight = 960;
float g_aspect = 0;
PixelRect g_frame{0, 0, 540, 960};
}  // namespace

int width() {
    return g_frame.w;
}
int height() {
    return g_frame.h;
}
int windowWidth() {
    return g_windowWidth;
}
int windowHeight() {
    return g_windowHeight;
}

PixelRect FrameIn(int ww, int wh) {
    ww = std::max(1, ww);
    wh = std::max(1, wh);
    if (!(g_aspect > 0)) return {0, 0, ww, wh};
    // Too wide a window gets bars left and right, otherwise above and below. With aspect 0.5625,
    // 1920×1080 gives w 608 (607.5 rounded) at x 656, and 540×1200 gives h 960 at y 120.
    int w = ww, h = wh;
    // Rounded to the nearest pixel, so a window of exactly that shape keeps every pixel.
    if (static_cast<double>(ww) / wh > g_aspect)
        w = std::clamp(static_cast<int>(std::lround(wh * static_cast<double>(g_aspect))), 1, ww);
    else
        h = std::clamp(static_cast<int>(std::lround(ww / static_cast<double>(g_aspect))), 1, wh);
    return {(ww - w) / 2, (wh - h) / 2, w, h};
}

void SetSize(int ww, int wh) {
    g_windowWidth = std::max(1, ww);
    g_windowHeight = std::max(1, wh);
    g_frame = FrameIn(g_windowWidth, g_windowHeight);
}

void SetFrameAspect(float aspect) {
    g_aspect = aspect > 0 ? aspect : 0;
    g_frame = FrameIn(g_windowWidth, g_windowHeight);
}
float frameAspect() {
    return g_aspect;
}

PixelRect frame() {
    return g_frame;
}

Vec2 FromWindow(Vec2 p) {
    return {p.x - static_cast<float>(g_frame.x), p.y - static_cast<float>(g_frame.y)};
}
Vec2 ToWindow(Vec2 p) {
    return {p.x + static_cast<float>(g_frame.x), p.y + static_cast<float>(g_frame.y)};
}

}  // namespace eng::Screen
