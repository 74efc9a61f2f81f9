#pragma once
// Test mode, switched on by the remote configuration for white-listed players: what was reported
// and how often each route was called, shown every five minutes by PrintTestMsg.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Korvex::Sdk {

struct MPConfig {
    static inline bool orvaTest = false;
    static inline bool reportInit = false;  // an activation report was sent in test mode
    static inline bool reportAd = false;    // an advert report was sent in test mode
    // Request counts by route, in the order routes were first called.
    static inline std::vector<std::pair<std::string, int32_t>> netTimes;

    static void Count(const std::string& route) {
        for (auto& [r, n] : netTimes)
            if (r == route) {
                ++n;
                return;
            }
        netTimes.emplace_back(route, 1);
    }
    static void ResetForTests() {
        orvaTest = reportInit = reportAd = false;
        netTimes.clear();
    }
};

}  // namespace Korvex::Sdk
