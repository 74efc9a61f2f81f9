/*
 * Hides three buttons and runs an endless coroutine that plays thunder at random intervals.
 */
#include "fishing/Area2.h"

#include "core/GameStatus.h"
#include "core/SoundManager.h"
#include "engine/core/Random.h"
#include "fishing/PlayerMove.h"

void Area2::Init() {
    Hide(btnMoreGame);
    Hide(btnRukou);
    Hide(btnRank);
}

void Area2::Start() {
    StartCoroutine(Thunder());
}

eng::Routine Area2::Thunder() {
    co_await eng::Seconds{kFirstWait};
    for (;;) {
        GameStatus* status = GameStatus::Instance();
        PlayerMove* player = PlayerMove::Instance();
        const bool busy = (status && status->isFishing) || (player && player->IsBlockingViewOpen());
        if (!busy)
            if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("Thunder");
        // Range leaves out its upper bound, hence the + 1. A clap skipped while busy is not made
        // up: a full new pause follows.
        co_await eng::Seconds{static_cast<float>(eng::Random::Shared().Range(kMinPause, kMaxPause + 1))};
    }
}
