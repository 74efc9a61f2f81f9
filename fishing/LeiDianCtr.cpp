/*
 * Runs an endless coroutine that hides the bolts, then switches hidden ones on at random, round
 * after round.
 */
#include "fishing/LeiDianCtr.h"

#include "engine/core/Random.h"

void LeiDianCtr::Start() {
    StartCoroutine(Flash());
}

eng::Routine LeiDianCtr::Flash() {
    for (auto& bolt : leidians)
        if (bolt) bolt->SetActive(false);
    co_await eng::Seconds{1};
    for (;;) {
        const float pause = eng::Random::Shared().Range(1.0f, 3.0f);
        for (size_t i = 0; i < leidians.size(); ++i) {
            eng::GameObject* bolt = leidians[i].Get();
            // A bolt that is still showing is skipped without a roll and without using up a frame.
            if (!bolt || bolt->activeSelf()) continue;
            if (eng::Random::Shared().Range(0, 100) < kChance) bolt->SetActive(true);
            // Waiting a frame after each roll means that no two bolts of this list start in the
            // same frame.
            co_await eng::EndOfFrame{};
        }
        // This wait is reached even when no bolt was rolled, so the endless loop cannot spin
        // without giving way.
        co_await eng::Seconds{pause};
    }
}
