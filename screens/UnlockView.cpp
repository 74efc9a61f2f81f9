/*
 * Compares the record depth with the depth seen at the previous check and announces each gear
 * whose threshold was crossed in between. CheckUnlock fills ids, then the Announce coroutine walks
 * that list and starts one tween sequence per picture. Scene time drives both, so the window
 * closes itself when the coroutine ends.
 */
#include "screens/UnlockView.h"

#include "data/ConfigInit.h"
#include "data/DataCenter.h"
#include "data/GameData.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"

void UnlockView::Awake() {
    RegisterInstance();
}

void UnlockView::OnDestroy() {
    // The sequences are bound to these transforms, so they are stopped before the view goes away.
    for (auto& obj : unlockObjs)
        if (obj) eng::Tweens::Kill(&obj->transform());
    UnregisterInstance();
}

void UnlockView::CheckUnlock() {
    ids.clear();
    const int maxDepth = GameData::Single().MaxDepth();
    // The first check of a scene only learns where the player stands: depths passed in earlier
    // sessions were announced then.
    if (cacheDepth == -1) {
        cacheDepth = maxDepth;
        return;
    }
    // Leaving here keeps cacheDepth as it was, so a threshold crossed meanwhile is still found by
    // a later check.
    ConfigInit* config = ConfigInit::Instance();
    if (!config) return;
    const IConfig& game = config->GameConfig();
    // With a threshold of 50, going from 40 to 60 announces the light; the next check compares 60
    // with 50 and stays quiet. One dive may cross both thresholds and queue both ids.
    if (maxDepth >= game.lightUnlock && cacheDepth < game.lightUnlock) {
        eng::Log::Info("解锁鱼灯");
        DataCenter::Instance().SetInt("keySinkerOnOff", 1);
        ids.push_back(kLight);
    }
    if (maxDepth >= game.sinkerUnlock && cacheDepth < game.sinkerUnlock) {
        eng::Log::Info("解锁鱼坠");
        ids.push_back(kSinker);
    }
    cacheDepth = maxDepth;
    if (ids.empty()) return;
    Show();
    ShowAnim();
}

void UnlockView::Show() {
    ShowWithoutAnim();
}

void UnlockView::Hide() {
    HideWithoutAnim();
}

void UnlockView::ShowAnim() {
    if (anim_) StopCoroutine(anim_);
    anim_ = StartCoroutine(Announce());
}

void UnlockView::Animate(eng::GameObject* picture) {
    eng::Transform& t = picture->transform();
    // Ends a sequence still running on this picture, which would otherwise fight the new one over
    // scale and position.
    eng::Tweens::Kill(&t);
    t.SetLocalScale({0, 0, 1});
    t.SetLocalPosition({0, kHoldY, 0});
    picture->SetActive(true);
    eng::Ref<eng::GameObject> ref(picture);
    auto s = eng::Tweens::Sequence();
    s.Append(eng::Tweens::Scale(t, 2.0f, kGrowSeconds));
    s.Join(eng::Tweens::LocalMoveY(t, kHoldY + 100, kGrowSeconds));
    s.Append(eng::Tweens::Scale(t, 1.0f, kSettleSeconds));
    s.Join(eng::Tweens::LocalMoveY(t, kHoldY, kSettleSeconds));
    s.AppendInterval(kHoldSeconds);
    s.Append(eng::Tweens::LocalMove(t, {kShopX, kShopY, 0}, kFlySeconds));
    s.Join(eng::Tweens::Scale(t, 0.2f, kFlySeconds));
    // Holds a handle rather than the raw pointer, so the callback can test whether the picture
    // still exists.
    s.AppendCallback([ref] {
        if (ref) ref->SetActive(false);
    });
    // Binds the whole sequence to the transform, the key by which the Kill calls here and in
    // OnDestroy find it.
    s.SetTarget(&t);
}

eng::Routine UnlockView::Announce() {
    for (auto& obj : unlockObjs)
        if (obj) obj->SetActive(false);
    co_await eng::Seconds{kStartDelay};
    for (const int id : ids) {
        if (id >= 0 && id < static_cast<int>(unlockObjs.size()) && unlockObjs[static_cast<size_t>(id)])
            Animate(unlockObjs[static_cast<size_t>(id)].Get());
        co_await eng::Seconds{kNextDelay};
    }
    co_await eng::Seconds{kNextDelay};
    Hide();
}
