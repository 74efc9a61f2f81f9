#pragma once
// What the application runner needs from a place to draw: show a frame's draw list, pass on the
// window's events, read the picture back. One backend per file: WindowBackend (SDL2 window),
// OffscreenBackend (SDL2's software renderer on a surface, headless), NullBackend (tests).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/internal/DrawList.h"

namespace eng {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // False when the backend could not start (the reason is logged).
    virtual bool ok() const = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Clears to the list's clear colour, draws every command and shows the result.
    virtual void Draw(const DrawList& list) = 0;
    // Feeds window and device events to Input and the screen size. False once the player asked to
    // close the window.
    virtual bool PollEvents() { return true; }
    // The last drawn picture as RGBA8 rows, top to bottom. False when it cannot be read.
    virtual bool ReadPixels(std::vector<uint8_t>& rgba) const = 0;
    // Writes the last drawn picture as PNG; false (logged) on failure.
    virtual bool SaveScreenshot(const std::string& path) const = 0;
    // Pixel bytes of the textures uploaded to the renderer (memory reports).
    virtual size_t uploadedTextureBytes() const { return 0; }
    // Pictures from files are uploaded at this scale (1, 0.5 or 0.25; see SdlDrawer).
    virtual void SetUploadScale(float /*scale*/) {}
};

}  // namespace eng
