#pragma once
// Size of the screen (window or off-screen surface) in pixels. The backend sets it at start and
// on every resize; cameras and canvases read it each frame.
namespace eng::Screen {
int width();
int height();
void SetSize(int width, int height);
}  // namespace eng::Screen
