#pragma once
// The game's screen: a frame inside the window (or off-screen surface). Backends set the
// window's size at start and on every resize; cameras and canvases read the frame's size each
// frame, draw lists are laid out in frame pixels, and the backends put the frame where frame()
// says, with bars round it.
//
// A game made for one shape of screen sets that shape once (SetFrameAspect(9.0f / 16)); the
// frame is then the largest rectangle of that shape in the middle of the window, whatever the
// window's shape. With no shape set the frame is the whole window.
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace eng::Screen {
// The frame's size in pixels.
int width();
int height();
// The window's size in pixels.
void SetSize(int windowWidth, int windowHeight);
int windowWidth();
int windowHeight();
// Width ÷ height of the frame; 0 (the default) fills the window. Recomputes the frame.
void SetFrameAspect(float aspect);
float frameAspect();
// Where the frame sits in the current window, in window pixels.
PixelRect frame();
// The frame of a window of this size with the current aspect (whole pixels, centred).
PixelRect FrameIn(int windowWidth, int windowHeight);
// Window pixels (y down) to frame pixels (y down), and back.
Vec2 FromWindow(Vec2 windowPoint);
Vec2 ToWindow(Vec2 framePoint);
}  // namespace eng::Screen
