#include "app/AutoPlay.h"

#include <cmath>
#include <cstdint>

#include "core/GameStatus.h"
#include "data/GameData.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "fishing/BaitView.h"
#include "fishing/FishBase.h"
#include "fishing/FishingLogic.h"
#include "fishing/Hook.h"
#include "fishing/MainView.h"
#include "fishing/PlayerMove.h"
#include "fishing/ResultView.h"
#include "scenes/UiBuild.h"

namespace {
constexpr int kFishingZone = 1;
constexpr float kSteerDeadZone = 0.4f;  // world units: close enough, go straight
constexpr int kMaxCastFrames = 60 * 120;

// Fish and debris alike: debris pays coins on the result screen.
bool Catchable(const FishBase& f) {
    return f.fishConfig && !f.captured() && f.health > 0 && f.gameObject()->activeInHierarchy();
}
}  // namespace

bool AutoPlay::UiCenter(eng::GameObject* go, eng::Vec2& screen) {
    if (!go || !go->activeInHierarchy()) return false;
    auto* rt = go->GetComponent<eng::RectTransform>();
    if (!rt || !rt->canvas()) return false;
    eng::Vec2 c[4];
    rt->GetWorldCorners(c);
    screen = rt->canvas()->WorldToScreen((c[0] + c[2]) * 0.5f);
    return true;
}

void AutoPlay::Tap(eng::Vec2 screen) {
    eng::Input::InjectPointerDown(screen);
    pointerDown_ = true;
    pointerAt_ = screen;
    wait_ = 2;  // released two frames later
}

bool AutoPlay::TapUi(eng::GameObject* go) {
    eng::Vec2 p;
    if (!UiCenter(go, p)) return false;
    Tap(p);
    return true;
}

void AutoPlay::Tick() {
    if (wait_ > 0) {
        if (--wait_ == 0 && pointerDown_ && held_ == 0) {
            eng::Input::InjectPointerUp(pointerAt_);
            pointerDown_ = false;
            wait_ = 3;
        }
        return;
    }
    ++frameInState_;
    switch (state_) {
        case State::WaitForSea: StepWaitForSea(); break;
        case State::Walk: StepWalk(); break;
        case State::Cast: StepCast(); break;
        case State::Fishing: StepFishing(); break;
        case State::Result: StepResult(); break;
    }
}

void AutoPlay::StepWaitForSea() {
    MainView* main = MainView::Instance();
    if (!main || !main->action || !main->action->activeInHierarchy()) return;
    state_ = State::Walk;
    frameInState_ = 0;
    wait_ = 30;
}

void AutoPlay::StepWalk() {
    MainView* main = MainView::Instance();
    if (!main) return;
    if (main->actionIndex == kFishingZone) {
        state_ = State::Cast;
        frameInState_ = 0;
        return;
    }
    PlayerMove* player = PlayerMove::Instance();
    eng::Camera* cam = eng::Camera::main();
    if (!player || !player->colliderFishing || !cam || player->isMoving) return;
    if (frameInState_ % 40 != 1) return;  // one tap, then let the walk happen
    eng::Vec3 s = cam->WorldToScreenPoint(player->colliderFishing->transform().position());
    Tap({s.x, s.y});
}

void AutoPlay::StepCast() {
    MainView* main = MainView::Instance();
    GameData& data = GameData::Single();
    if (!main) return;
    if (GameStatus::Instance() && GameStatus::Instance()->isFishing) {
        state_ = State::Fishing;
        frameInState_ = 0;
        return;
    }
    if (data.Bait() <= 0 && !data.IsBaitUnlimited) {
        if (RefillBait()) return;
        if (report) report("autoplay: out of bait and no advert to watch, stopping");
        if (finished) finished();
        casts = castsDone_;
        return;
    }
    if (BaitView* bait = BaitView::Instance(); bait && bait->IsOpen()) {
        if (frameInState_ % 30 == 1) TapUi(UiBuild::FindDeep(bait->gameObject(), "BtnClose"));
        return;
    }
    if (frameInState_ % 60 != 1) return;
    baitBefore_ = data.Bait();
    catchesBefore_ = data.FishCount();
    TapUi(main->action.Get());
}

bool AutoPlay::RefillBait() {
    // The bait window: open it from the main screen, then watch an advert for bait.
    if (frameInState_ % 45 != 1) return true;
    BaitView* bait = BaitView::Instance();
    if (bait && bait->IsOpen()) {
        eng::GameObject* watch = bait->btnConform.Get();
        if (!watch || !watch->activeInHierarchy()) return false;
        if (report) report("autoplay: out of bait, watching an advert for more");
        return TapUi(watch);
    }
    MainView* main = MainView::Instance();
    return main && TapUi(UiBuild::FindDeep(main->gameObject(), "BtnBait"));
}

void AutoPlay::Steer(int want) {
    MainView* main = MainView::Instance();
    if (!main || want == held_) return;
    if (held_ != 0 && pointerDown_) {
        eng::Input::InjectPointerUp(pointerAt_);
        pointerDown_ = false;
    }
    held_ = 0;
    if (want == 0) return;
    eng::GameObject* button = want < 0 ? main->leftAction.Get() : main->rightAction.Get();
    eng::Vec2 p;
    if (!UiCenter(button, p)) return;
    eng::Input::InjectPointerDown(p);
    pointerDown_ = true;
    pointerAt_ = p;
    held_ = want;
}

void AutoPlay::StepFishing() {
    FishingLogic* logic = FishingLogic::Instance();
    GameStatus* status = GameStatus::Instance();
    if (!logic || !status) return;
    ResultView* result = ResultView::Instance();
    bool resultOpen = result && result->content && result->content->activeInHierarchy();
    if (!status->isFishing || resultOpen) {
        Steer(0);
        state_ = State::Result;
        frameInState_ = 0;
        return;
    }
    Hook* hook = logic->hook.Get();
    if (!hook || status->isTakeBack || frameInState_ > kMaxCastFrames) {
        Steer(0);
        return;
    }
    eng::Vec2 at = hook->transform().position().xy();
    int want = 0;
    if (logic->isHitWall) {
        // Back towards the open middle.
        want = at.x > 0 ? -1 : 1;
    } else {
        const FishBase* best = nullptr;
        float bestScore = 1e9f;
        for (FishBase* f : eng::World::Current().FindObjectsOfType<FishBase>()) {
            if (!Catchable(*f)) continue;
            eng::Vec2 p = f->transform().position().xy();
            float below = at.y - p.y;  // fish below the hook are reachable
            if (below < 0.3f || below > 12.0f) continue;
            float score = below + std::fabs(p.x - at.x) * 1.5f;
            if (score < bestScore) {
                bestScore = score;
                best = f;
            }
        }
        if (best) {
            float dx = best->transform().position().x - at.x;
            if (std::fabs(dx) > kSteerDeadZone) want = dx > 0 ? 1 : -1;
        }
    }
    // A player taps rather than holds: once the hook already heads that way (or is close to
    // sideways), let go so the line keeps its depth.
    eng::Vec2 heading = logic->moveDirection;
    if (want != 0 && (heading.x * want > 0.45f || heading.y > -0.55f)) want = 0;
    Steer(want);
}

void AutoPlay::StepResult() {
    ResultView* result = ResultView::Instance();
    GameStatus* status = GameStatus::Instance();
    bool open = result && result->content && result->content->activeInHierarchy();
    if (!open) {
        // Either the result closed or it has not opened yet.
        if (frameInState_ > 30 && status && !status->isFishing) {
            ReportCast();
            state_ = State::Cast;
            frameInState_ = 0;
            if (casts > 0 && castsDone_ >= casts && finished) finished();
        }
        return;
    }
    if (frameInState_ < 90) return;  // let the listing play
    if (result->btnOK && result->btnOK->activeInHierarchy()) TapUi(result->btnOK.Get());
}

void AutoPlay::ReportCast() {
    ++castsDone_;
    GameData& d = GameData::Single();
    if (report)
        report(fmt::format("cast {0}: record depth {1} m, bag {2} (+{3}), bait {4}, coins {5}", castsDone_,
                           d.MaxDepth(), d.FishCount(), d.FishCount() - catchesBefore_, d.Bait(), d.Money()));
}

std::string AutoPlay::StateHash() {
    // FNV-1a over both records.
    std::string text = GameData::Single().dataUnion.Dump() + GameData::Single().dataMap.Dump();
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return fmt::format("{:016x}", h);
}
