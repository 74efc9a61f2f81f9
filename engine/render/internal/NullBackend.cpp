/*
 * Each Draw replaces the last-frame counts and adds its triangles to a running total, while
 * SaveScreenshot logs a warning and reports failure.
 */
#include "engine/render/internal/NullBackend.h"

#include "engine/core/Log.h"

namespace eng {

void NullBackend::Draw(const DrawList& list) {
    ++frames_;
    lastCommands_ = list.commands().size();
    lastTriangles_ = list.triangleCount();
    totalTriangles_ += lastTriangles_;
}

bool NullBackend::SaveScreenshot(const std::string& path) const {
    Log::Warningf("screenshot: the null backend draws nothing; {} not written", path);
    return false;
}

}  // namespace eng
