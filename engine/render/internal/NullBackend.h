#pragma once
// A backend that draws nothing and counts what it was given (unit tests, benchmarks of the
// simulation alone).
#include "engine/render/RenderBackend.h"

namespace eng {

class NullBackend final : public RenderBackend {
public:
    NullBackend(int width = 540, int height = 960) : width_(width), height_(height) {}

    bool ok() const override { return true; }
    int width() const override { return width_; }
    int height() const override { return height_; }
    void Draw(const DrawList& list) override;
    bool ReadPixels(std::vector<uint8_t>&) const override { return false; }
    bool SaveScreenshot(const std::string& path) const override;

    int frames() const { return frames_; }
    size_t lastCommands() const { return lastCommands_; }
    size_t lastTriangles() const { return lastTriangles_; }
    size_t totalTriangles() const { return totalTriangles_; }

private:
    int width_, height_;
    int frames_ = 0;
    size_t lastCommands_ = 0, lastTriangles_ = 0, totalTriangles_ = 0;
};

}  // namespace eng
