/*
 * Keeps a list of keyed timers that Update advances by the frame's time, turned into milliseconds,
 * running the callbacks that fall due.
 */
#include "sdk/orva/OrvaSdkSelfMono.h"

#include "engine/core/World.h"

namespace Korvex::Sdk {

OrvaSdkSelfMono* OrvaSdkSelfMono::Create() {
    if (auto* existing = eng::World::Current().FindObjectOfType<OrvaSdkSelfMono>(true)) return existing;
    eng::GameObject* go = eng::GameObject::Create(kObjectName);
    eng::DontDestroyOnLoad(go);
    return go->AddComponent<OrvaSdkSelfMono>();
}

void OrvaSdkSelfMono::AddTimer(const std::string& key, int32_t dt, int32_t repeat, OnComplete callback) {
    for (auto& t : timers)
        if (t.key == key) {
            // The elapsed time is cleared as well, so a restarted timer waits a full new period.
            t.dt = dt;
            t.repeat = repeat;
            t.clc = 0;
            t.callback = std::move(callback);
            return;
        }
    timers.push_back({key, dt, 0, repeat, std::move(callback)});
}

bool OrvaSdkSelfMono::HasTimer(const std::string& key) const {
    for (const auto& t : timers)
        if (t.key == key) return true;
    return false;
}

void OrvaSdkSelfMono::Update() {
    Advance(eng::Time::unscaledDeltaTime() * 1000.0f);
}

void OrvaSdkSelfMono::Advance(float ms) {
    // A callback may add or restart timers, so each one is found again by key after it runs.
    for (size_t i = timers.size(); i-- > 0;) {
        if (i >= timers.size()) continue;
        OrvaTimer& t = timers[i];
        t.clc += ms;
        if (t.clc < static_cast<float>(t.dt)) continue;
        // Any excess is dropped: with a period of 1000, reaching 1100 fires once and counting
        // restarts from 0.
        t.clc = 0;
        // Copied because erasing the timer, or a callback that adds one, can leave t dangling. The
        // count is settled first for the same reason.
        OnComplete callback = t.callback;
        if (t.repeat == 1)
            timers.erase(timers.begin() + static_cast<std::ptrdiff_t>(i));
        else if (t.repeat != 0)
            --t.repeat;
        if (callback) callback();
    }
}

}  // namespace Korvex::Sdk
