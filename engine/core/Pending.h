#pragma once
// Things made before their file arrived (browser build's later package): the one sweep that hands
// each arrived one over once and keeps the rest waiting.
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace eng {

// Calls take(thing) for every live entry whose file (pathOf(thing)) is there now, drops it from the
// list along with the ones nobody holds any more, and returns how many take() accepted.
template <class T, class PathOf, class Take>
int TakeArrived(std::vector<std::weak_ptr<T>>& pending, PathOf pathOf, Take take) {
    int arrived = 0;
    std::vector<std::weak_ptr<T>> still;
    for (auto& weak : pending) {
        auto thing = weak.lock();
        if (!thing) continue;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(pathOf(*thing), ec)) {
            still.push_back(std::move(weak));
            continue;
        }
        if (take(*thing)) ++arrived;
    }
    pending = std::move(still);
    return arrived;
}

}  // namespace eng
