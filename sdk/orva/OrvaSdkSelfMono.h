#pragma once
// The SDK's timer object: a component on the persistent object "OrvaSdkSelfMono". Timers count
// frame time in milliseconds and fire from Update, walked from the last to the first.
//
// A timer is known by its key (the callback's identity): adding a key that exists restarts that
// timer with the new period and count instead of adding a second one. `repeat` 0 runs forever,
// n runs n more times (a timer with 1 left is removed before its callback runs).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "sdk/orva/OrvaTypes.h"

namespace Korvex::Sdk {

struct OrvaTimer {
    std::string key;
    int32_t dt = 0;  // ms
    float clc = 0;   // ms accumulated
    int32_t repeat = 0;
    OnComplete callback;
};

class OrvaSdkSelfMono : public eng::Component {
public:
    static constexpr const char* kObjectName = "OrvaSdkSelfMono";

    std::vector<OrvaTimer> timers;

    // The persistent object with its component (a second call returns the first).
    static OrvaSdkSelfMono* Create();

    void AddTimer(const std::string& key, int32_t dt, int32_t repeat, OnComplete callback);
    bool HasTimer(const std::string& key) const;
    void Update() override;

private:
    // Advances every timer by `ms`; public for no one but Update.
    void Advance(float ms);
};

}  // namespace Korvex::Sdk
