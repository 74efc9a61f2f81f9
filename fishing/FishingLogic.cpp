/*
 * Runs a cast from the spent bait to the reeled-in hook. StartFishing checks what the cast needs,
 * makes the hook and sets isFishing; LateUpdate then moves the hook by Descend or SlideAlongWall,
 * both through Advance. CheckIsFishStop ends the cast through StopFishing, which sets isTakeBack
 * and starts the reel-in, and ReelInComplete clears both flags. So isFishing alone means the hook
 * is under way, and both flags together mean it is coming up. FishBase books its catches here
 * through AddFish and AddOtherItem.
 */
#include "fishing/FishingLogic.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "base/Common.h"
#include "base/LocalInit.h"
#include "core/GameStatus.h"
#include "core/ResourceManager.h"
#include "core/SoundManager.h"
#include "data/ConfigInit.h"
#include "data/DataCenter.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "engine/platform/Input.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/core/Templates.h"
#include "engine/tween/Tween.h"
#include "engine/core/World.h"
#include "fishing/FishManager.h"
#include "fishing/FishingPeers.h"
#include "fishing/Hook.h"
#include "ui/Tips.h"

namespace {
using eng::KeyCode;
using eng::Input::GetKeyDown;
using eng::Input::GetKeyUp;

bool LeftDown() {
    return GetKeyDown(KeyCode::A) || GetKeyDown(KeyCode::LeftArrow);
}
bool RightDown() {
    return GetKeyDown(KeyCode::D) || GetKeyDown(KeyCode::RightArrow);
}
bool LeftUp() {
    return GetKeyUp(KeyCode::A) || GetKeyUp(KeyCode::LeftArrow);
}
bool RightUp() {
    return GetKeyUp(KeyCode::D) || GetKeyUp(KeyCode::RightArrow);
}

void ShowTip(const std::string& text, float offset) {
    if (Tips* tips = Tips::single()) tips->ShowTip(text, offset);
}

void PlayMusic(const char* name) {
    if (SoundManager* s = SoundManager::Instance()) s->PlayMusic(name);
}

void PlaySound(const char* name) {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySound(name);
}

// Darkness overlay: a layer 40 world units across centred on the camera.
constexpr float kOverlaySpan = 40;
constexpr float kMaxDarkness = 0.92f;
constexpr float kSinkerFactor = 4;
constexpr float kSpeedToWorld = 0.8f;  // world units per second per unit of rod speed
constexpr float kCameraRamp = 10;      // camera speed gained per second at the start of a cast
// The reel-in time grows with the distance to the rod tip: 300 units take 3 s, while anything
// nearer than 100 units is lifted to the minimum of 1 s.
constexpr float kReelTimePerUnit = 0.01f;
constexpr float kMinReelInTime = 1;
// A wall whose tangent falls less than this (sine of its slope) is a flat top: ledges, the sea bed.
constexpr float kFlatSlope = 0.1f;
}  // namespace

void FishingLogic::Awake() {
    eng::LatestInstance<FishingLogic>::Awake();
}

void FishingLogic::Start() {
    // A flag left set would make StartFishing return at once.
    if (GameStatus* status = GameStatus::Instance()) status->isFishing = false;
    layerWall = eng::Layers::GetMask({"Wall"});
    if (eng::SpriteRenderer* overlay = deepLight.Get()) {
        overlay->material();  // the overlay's own copy, so other users of the look stay untouched
        deepMaterial = overlay->sharedMaterial();
        deepMaterial->SetColor("_Color", {1, 1, 1, 0});
        overlay->gameObject()->SetActive(false);
    }
    // This also fills the sea for the first time, since ChangeSeason calls InitFishs.
    ChangeSeason(1);
}

void FishingLogic::OnDestroy() {
    // The timer set by StopFishing must not outlive the object it reports to.
    eng::StopRoutine(reelInTimer_);
    eng::LatestInstance<FishingLogic>::OnDestroy();
}

// ---------------------------------------------------------------- starting a cast

void FishingLogic::StartFishing() {
    GameStatus* status = GameStatus::Instance();
    ConfigInit* config = ConfigInit::Instance();
    GameData& data = GameData::Single();
    if (!status || !config || !hookPoint) {
        eng::Log::Error("FishingLogic: the fishing scene is not set up (status, tables or rod tip missing)");
        return;
    }
    // The flag stays set until ReelInComplete, so no new cast can begin while the hook is still
    // coming up.
    if (status->isFishing) return;
    if (data.FishCount() >= data.dataMap.bagCapacity) {
        ShowTip(LocalInit::Get("backpacklimit"), 0);
        return;
    }
    if (data.dataMap.bait <= 0 && !data.IsBaitUnlimited) {
        ShowTip(LocalInit::Get("insufficientbait"), 0);
        FishingPeers::ShowBaitView();
        return;
    }
    // Everything the cast needs is looked up before the bait is spent, so a broken table or a
    // missing hook model costs the player nothing.
    ConfigPtr<IRodConfig> rod = config->GetRodConfigData(data.dataMap.rodLevel);
    ConfigPtr<IHookMatConfig> mat = config->GetHookMatConfigData(data.dataMap.matLevel);
    ConfigPtr<IHookConfig> hookRecord = config->GetHookConfigData(data.dataMap.hookLevel);
    if (!rod || !mat || !hookRecord) {
        eng::Log::Error("FishingLogic: no rod, hook material or hook record for the player's levels");
        return;
    }
    const eng::Template* hookTemplate =
        ResourceManager::Single().LoadObject(fmt::format("prefab/hook/hook_{0}", hookRecord->id));
    if (!hookTemplate) return;

    if (FishManager* fish = FishManager::Instance()) {
        fish->CheckFishs();
        fish->CheckDragonChest();
    }
    eng::GameObject* hookObj = eng::Instantiate(*hookTemplate, hookPoint.Get());
    Hook* made = hookObj ? hookObj->GetComponent<Hook>() : nullptr;
    if (!made) {
        eng::Log::Errorf("FishingLogic: the hook model {0} has no Hook", hookRecord->id);
        if (hookObj) eng::Destroy(hookObj);
        return;
    }
    // The last check that can stop the cast is behind us: only now does it cost a bait.
    recordBeforeCast_ = data.dataMap;
    // The record is noted just before this line, with the bait still in it, because AbandonCast
    // returns to that state.
    data.SetBait(data.Bait() - 1);
    // Clears what the previous cast left behind. maxDepth is not among the resets and carries on
    // from the earlier casts.
    isHitWall = false;
    currentFishCount = 0;
    lastTriggeredDepth = 0;
    direction = 0;
    lineLength = 0;
    currentDepth = 0;
    deepTipShowed = false;
    restTime = 0;
    // A cast that ended during its drop must not hand the drop on to this one.
    isSinkerDeep = false;
    rodConfig = rod;
    hookMatConfig = mat;
    captureFish.clear();
    captureFishNew.clear();
    otherItems.clear();
    PlayMusic("UnderWater");
    PlaySound("HookSplashIn");

    hook = made;
    hook->hookConfig = hookRecord;
    // The probe's distance from the hook decides how far ahead walls are felt; without a probe the
    // earlier rayLength stays in use.
    if (eng::GameObject* probe = hook->rayPoint.Get())
        rayLength = probe->transform().localPosition().xy().Length();

    // The camera starts from rest, and LateUpdate raises its speed by 10 a second until it reaches
    // defCameraSpeed.
    FishingPeers::SetCameraSpeed(cameraFollow, 0);
    FishingPeers::SetCameraTarget(cameraFollow, hookObj);
    hook->HookIn();
    FishingPeers::GoFishing(true);
    SetLight();
    // Has to follow the hook and camera set-up: a drop switches the hook's collider off and
    // replaces the camera speed of 0 with the fast one.
    SetSinker();
    // Set last, because from here on LateUpdate steers the hook instead of walking the player.
    status->isFishing = true;
}

void FishingLogic::SetLight() {
    ConfigInit* config = ConfigInit::Instance();
    if (!config) return;
    if (deepMaterial) deepMaterial->SetColor("_Color", {1, 1, 1, 0});
    if (eng::SpriteRenderer* overlay = deepLight.Get()) overlay->gameObject()->SetActive(true);
    minLight = config->gameConfig.minLight;
    // Kept at 1 or more; where this leaves no room between minLight and maxLight, RefreshDeepLight
    // treats the band as empty.
    maxLight = std::max(config->gameConfig.maxLight, 1.0f);
    ConfigPtr<ILightConfig> light = config->GetLightConfigData(GameData::Single().dataMap.lightLevel);
    float meter = config->gameConfig.lightMeter;
    // The radius is the light's range divided by lightMeter, so a range of 30 with a meter of 10
    // gives 3. A meter of zero or less leaves the radius as it was.
    if (deepMaterial && light && meter > 0) deepMaterial->SetFloat("_Radius", light->range / meter);
}

// Starts the fast drop if the player's record depth has reached sinkerUnlock, the sinker is
// switched on and its level has a record. The switch counts as on when it has no stored value. In
// all other cases the cast simply begins at the surface.
void FishingLogic::SetSinker() {
    ConfigInit* config = ConfigInit::Instance();
    GameData& data = GameData::Single();
    if (!config || data.dataMap.maxDepth < config->gameConfig.sinkerUnlock) return;
    if (DataCenter::Instance().GetInt(keySinkerOnOff, 1) != 1) return;
    ConfigPtr<ISinkerConfig> sinker = config->GetSinkerConfigData(data.dataMap.sinkerLevel);
    if (!sinker) return;
    sinkerDepth = sinker->depth;
    FishingPeers::SetCameraSpeed(cameraFollow, fastCameraSpeed);
    isSinkerDeep = true;
    // ArriveSinker switches the collider on again, so each way out of the drop that goes on
    // fishing has to pass through it.
    if (hook) hook->ShowCollider(false);
    FishingPeers::ShowSinkerTip(true);
}

// ---------------------------------------------------------------- every frame

void FishingLogic::LateUpdate() {
    GameStatus* status = GameStatus::Instance();
    if (!status) return;
    deltaTime = eng::Time::deltaTime();
    if (!status->isFishing) {
        WalkByKeys();
        return;
    }
    Hook* h = hook.Get();
    if (!h) return;
    eng::Transform& ht = h->transform();
    // Depth in metres: with 0.7 units a metre a local y of -70 is 100 m. It is read before this
    // frame's move, so Advance reports the depth at the start of the frame.
    currentDepth = ht.localPosition().y / -GameStatus::depthometer;

    // During the reel-in the tween moves the hook; only the two ends of the line and the darkness
    // follow it here.
    if (status->isTakeBack) {
        eng::LineRenderer* line = h->hookLine.Get();
        if (line && line->enabled() && hookPoint) {
            line->SetPosition(0, hookPoint->transform().position());
            line->SetPosition(1, ht.position());
        }
        RefreshDeepLight();
        return;
    }

    float speed = FishingPeers::CameraSpeed(cameraFollow);
    if (speed < defCameraSpeed) FishingPeers::SetCameraSpeed(cameraFollow, speed + kCameraRamp * deltaTime);
    if (direction != 0) ht.SetLocalRotation(ht.localRotation() + deltaTime * hookRotateSpeed * direction);
    // The hook travels along its own downward axis, so turning it is what steers the cast: rotated
    // by -30 degrees it heads down and to the left.
    moveDirection = -ht.up();
    hookPos = ht.position().xy();
    const eng::RaycastHit2D wall = eng::Physics2D::Raycast(hookPos, moveDirection, rayLength, layerWall, true);
    isHitWall = static_cast<bool>(wall);

    // A wall does not hold the hook during the sinker drop, and no rest time gathers then.
    if (!isHitWall || isSinkerDeep) {
        restTime = 0;
        Descend();
        if (CheckIsFishStop()) return;
    } else {
        // Held by a wall: the hook slides along it, off a ledge, and only a hook that can go
        // nowhere rests there, until the rest ends the cast.
        if (SlideAlongWall(wall.normal))
            restTime = 0;
        else
            restTime += deltaTime;
        if (CheckIsFishStop()) return;
    }
    SteerByKeys();
}

// World units the hook moves in this frame: a rod speed of 5 and a frame of 0.02 s give 5 * 0.8 *
// 0.02 = 0.08. Without a rod record it stands still.
float FishingLogic::StepLength() const {
    return rodConfig ? rodConfig->speed * kSpeedToWorld * deltaTime : 0;
}

void FishingLogic::Descend() {
    float step = StepLength();
    const bool dropping = isSinkerDeep;  // the frame the drop arrives still moves as the drop
    if (dropping) {
        FishingPeers::SetSinker(static_cast<int>(currentDepth), sinkerDepth);
        step *= kSinkerFactor;
        // The drop ends only with open water ahead. If the probe still meets a wall at
        // sinkerDepth, the hook goes on dropping until the way is free.
        if (currentDepth >= static_cast<float>(sinkerDepth) && !isHitWall) ArriveSinker();
    }
    // The drop pays out no line, so the whole rod length is left for the descent after it.
    Advance(moveDirection, step, !dropping);
}

// Moves the hook one step along the wall that the probe met and tells whether it moved. A false
// answer makes LateUpdate add to the rest time, which in the end stops the cast.
bool FishingLogic::SlideAlongWall(eng::Vec2 normal) {
    if (normal.Length() < 0.5f) return false;  // the probe started inside the rock
    // The normal turned by 90 degrees runs along the wall. A normal of (0.6, 0.8) gives (-0.8,
    // 0.6), which leads upwards and is therefore reversed below to (0.8, -0.6).
    eng::Vec2 along{-normal.y, normal.x};
    const float step = StepLength();
    if (std::fabs(along.y) > kFlatSlope) {
        if (along.y > 0) along = -along;  // downhill
    } else {
        // A flat top: off towards the open middle of the sea, where every ledge ends.
        if (std::fabs(hookPos.x) <= step) return false;
        // Equal signs mean the direction leads away from the middle: at x = -4 a direction of (-1,
        // 0) becomes (1, 0). The test above lets the hook rest within one step of x = 0, where it
        // would otherwise step to and fro and gather no rest time.
        if ((along.x > 0) == (hookPos.x > 0)) along = -along;
    }
    // The same probe length is used along the wall, so the hook stops before it enters a second
    // one.
    if (eng::Physics2D::Raycast(hookPos, along, rayLength, layerWall, true)) return false;  // a corner
    Advance(along, step, true);
    return true;
}

// Takes way as a unit vector, so step is the distance moved; 0.7 units of it use up one metre of
// line. Needs the hook and rodConfig, which StartFishing sets before isFishing lets LateUpdate get
// here.
void FishingLogic::Advance(eng::Vec2 way, float step, bool payLine) {
    eng::Transform& ht = hook->transform();
    if (payLine) lineLength += step / GameStatus::depthometer;
    ht.SetPosition(ht.position() + eng::Vec3(way * step));
    RefreshDeepLight();
    maxDepth = std::max(maxDepth, currentDepth);
    const int metres = static_cast<int>(currentDepth);
    AnnounceMark(metres);
    FishingPeers::SetDepth(static_cast<int>(lineLength), rodConfig->length);
    FishingPeers::RefreshRightDeep(metres);
}

void FishingLogic::AnnounceMark(int metres) {
    // The mark passed, even when a slow frame stepped over the exact metre.
    const int mark = metres / 100 * 100;
    // Going from 199 to 203 m gives 203 / 100 * 100 = 200, which is announced. The next frames
    // give 200 again and stay silent, because a mark has to be deeper than the last one told.
    if (mark <= 0 || mark <= lastTriggeredDepth) return;
    ShowTip(LocalInit::Get("arrival") + fmt::format("{0}m", mark), 300);
    lastTriggeredDepth = mark;
}

// Releases are tested apart from presses, so a key let go in the same frame as another is pressed
// still ends its own side's walk.
void FishingLogic::WalkByKeys() {
    if (LeftDown())
        FishingPeers::MoveLeft(true);
    else if (RightDown())
        FishingPeers::MoveRight(true);
    if (LeftUp()) FishingPeers::MoveLeft(false);
    if (RightUp()) FishingPeers::MoveRight(false);
}

// WalkByKeys does not run during a cast and would miss the release of a key held since before it,
// so a press here also ends the walk to that side.
void FishingLogic::SteerByKeys() {
    if (LeftDown()) {
        FishingPeers::MoveLeft(false);
        ToLeft(true);
    } else if (RightDown()) {
        FishingPeers::MoveRight(false);
        ToRight(true);
    }
    if (LeftUp()) ToLeft(false);
    if (RightUp()) ToRight(false);
}

// The key tests report only the frame of a press, so direction keeps the choice and LateUpdate
// turns the hook by it each frame until a release sets it to 0. During the sinker drop and the
// reel-in a press gives 0 as well.
void FishingLogic::ToLeft(bool down) {
    GameStatus* s = GameStatus::Instance();
    direction = (down && s && s->isFishing && !s->isTakeBack && !isSinkerDeep) ? -1 : 0;
}

void FishingLogic::ToRight(bool down) {
    GameStatus* s = GameStatus::Instance();
    direction = (down && s && s->isFishing && !s->isTakeBack && !isSinkerDeep) ? 1 : 0;
}

// Hands the drop over to the normal descent, undoing what SetSinker switched: camera speed,
// collider and tip.
void FishingLogic::ArriveSinker() {
    isSinkerDeep = false;
    // The line is counted from the arrival: after a drop to 200 m, 100 m of line can take the hook
    // to about 300 m.
    lineLength = 0;
    FishingPeers::SetCameraSpeed(cameraFollow, defCameraSpeed);
    if (hook) hook->ShowCollider(true);
    FishingPeers::ShowSinkerTip(false);
    // Shows the drop as exactly complete, even when the hook arrived a little deeper.
    FishingPeers::SetSinker(sinkerDepth, sinkerDepth);
}

void FishingLogic::RefreshDeepLight() {
    if (!deepMaterial) return;
    Hook* h = hook.Get();
    if (!h) {
        // With no hook there is no point to centre the light on, so the overlay is made fully
        // clear.
        deepMaterial->SetColor("_Color", {1, 1, 1, 0});
        return;
    }
    float alpha = 0;
    if (currentDepth >= minLight) {
        // The tip appears once in a cast; StartFishing clears the flag.
        if (!deepTipShowed) {
            deepTipShowed = true;
            FishingPeers::ShowDeepLightTip();
        }
        // An empty band (full dark at or above the start) is dark as soon as it begins.
        const float band = maxLight - minLight;
        // With minLight at 100 and maxLight at 300, a depth of 200 m gives (200 - 100) / 200 =
        // 0.5, and from 284 m on the cap of 0.92 holds.
        alpha = band > 0 ? std::clamp((currentDepth - minLight) / band, 0.0f, kMaxDarkness) : kMaxDarkness;
    }
    deepMaterial->SetColor("_Color", {1, 1, 1, alpha});
    eng::Vec2 hookAt = h->transform().position().xy();
    eng::Vec2 camAt = FishingPeers::CameraPosition(cameraFollow, cameraWord.Get());
    // The hook's place on the overlay runs from 0 to 1 with the camera at 0.5: a hook 10 units to
    // the right gives 10 / 40 + 0.5 = 0.75. Beyond the overlay's edge the value stays at 0 or 1.
    deepMaterial->SetFloat("_CenterX", eng::Clamp01((hookAt.x - camAt.x) / kOverlaySpan + 0.5f));
    deepMaterial->SetFloat("_CenterY", eng::Clamp01((hookAt.y - camAt.y) / kOverlaySpan + 0.5f));
}

// ---------------------------------------------------------------- ending a cast

bool FishingLogic::CheckIsFishStop() {
    // Runs each frame while the hook is under way and again at the end of each capture animation.
    // A true answer tells LateUpdate to leave the steering alone for this frame. During the
    // reel-in the call can still answer true, but StopFishing then returns without doing anything.
    GameStatus* status = GameStatus::Instance();
    // A capture animation may end after the cast is over; there is nothing left to stop then.
    if (!status || !status->isFishing || !rodConfig || !hookMatConfig) return false;
    FishingPeers::SetFishCount(currentFishCount, hookMatConfig->maxFishCount);
    GameData& data = GameData::Single();
    if (LineRunOut()) {
        // The line ended the cast: the counter shows it spent, not one short of it.
        FishingPeers::SetDepth(rodConfig->length, rodConfig->length);
        StopFishing();
        return true;
    }
    // The bag limit looks at what the player holds in all, the hook limit at this cast's catch
    // alone.
    if (restTime >= kRestSeconds || data.FishCount() >= data.dataMap.bagCapacity ||
        currentFishCount >= hookMatConfig->maxFishCount) {
        StopFishing();
        return true;
    }
    return false;
}

bool FishingLogic::LineRunOut() const {
    // Within one step of its end the line is spent: a hook stopped by a wall that last short
    // step before it would otherwise never end its cast.
    const float length = static_cast<float>(rodConfig->length);
    // With 50 m of line and a step worth 0.1 m, the line counts as spent from about 49.9 m.
    return lineLength + StepLength() / GameStatus::depthometer >= length;
}

void FishingLogic::AbandonCast() {
    GameStatus* status = GameStatus::Instance();
    // Once the reel-in has begun StopFishing has already saved the data, so the cast stands and
    // nothing is taken back.
    if (!status || !status->isFishing || status->isTakeBack) return;
    GameData& data = GameData::Single();
    // Bait that came back by itself during the cast is the player's; the cast's own bait returns.
    const int bait = data.Bait() + 1;
    // The bait had to be read before this line replaces the record. With 5 baits before the cast,
    // 4 after it began and 1 regained meanwhile, the player ends with 5 + 1 = 6.
    data.dataMap = recordBeforeCast_;
    data.dataMap.bait = bait;
    status->isFishing = false;
    eng::Log::Info("FishingLogic: the game quit during a cast; its bait is back and its catch is gone");
}

void FishingLogic::StopFishing() {
    GameStatus* status = GameStatus::Instance();
    if (!status || status->isTakeBack || !status->isFishing) return;
    // Set before the rest, because CheckIsFishStop can ask for the stop again; the test above then
    // turns the second call away.
    status->isTakeBack = true;
    GameData::Single().SetMaxDepth(static_cast<int>(maxDepth));
    // Saved before the reel-in is shown, so leaving during the animation does not lose the catch.
    GameData::Single().SaveData();
    FishingPeers::SetCameraSpeed(cameraFollow, fastCameraSpeed);
    Hook* h = hook.Get();
    if (h) h->HookBack();
    isHitWall = false;
    direction = 0;
    FishingPeers::RefreshUI();
    // Without a hook no tween would ever report back, so the cast is closed at once.
    if (!h) {
        ReelInComplete();
        return;
    }
    eng::Transform& ht = h->transform();
    const float t = ht.localPosition().Length() * kReelTimePerUnit;
    eng::Log::Infof("回收时间：{0}", t);
    if (hookPoint) Common::single().LookUpForXY(&ht, &hookPoint->transform());
    const float duration = std::max(t, kMinReelInTime);
    eng::Ref<FishingLogic> self(this);
    // The hook was made under hookPoint, so local zero is the rod tip.
    eng::Tweens::LocalMove(ht, {0, 0, 0}, duration).SetEase(eng::Ease::Linear).OnComplete([self] {
        if (self) self->ReelInComplete();
    });
    // A long reel-in is cut short by the timer, and whichever of tween and timer comes first
    // closes the cast. A shorter one needs no timer because its tween ends earlier.
    if (duration > kMaxReelInTime)
        reelInTimer_ = eng::DelayedCall(
            kMaxReelInTime,
            [self] {
                if (self) self->ReelInComplete();
            },
            false, this);
}

void FishingLogic::ReelInComplete() {
    GameStatus* status = GameStatus::Instance();
    // isFishing is cleared below, so a second call for the same cast returns here.
    if (!status || !status->isFishing) return;
    // The other of the two calls must not end a later cast.
    eng::StopRoutine(reelInTimer_);
    reelInTimer_ = {};
    if (Hook* h = hook.Get()) {
        // When the timer came first the tween is still running, and it has to stop before the
        // transform it moves is destroyed.
        eng::Tweens::Kill(&h->transform());
        eng::Destroy(h->gameObject());
    }
    hook = nullptr;
    PlayMusic("AboveWater");
    PlaySound("HookSplashOut");
    FishingPeers::GoFishing(false);
    FishingPeers::SetCameraTarget(cameraFollow, playerCameraPos.Get());
    // Both flags fall together; from now on the keys walk the player again and StartFishing
    // accepts a new cast.
    status->isFishing = false;
    status->isTakeBack = false;
    FishingPeers::ShowResult();
    FishingPeers::SetCameraSpeed(cameraFollow, defCameraSpeed);
    if (eng::SpriteRenderer* overlay = deepLight.Get()) overlay->gameObject()->SetActive(false);
}

// ---------------------------------------------------------------- booking

void FishingLogic::AddFish(int fishId, int type) {
    // A chest is left to AddOtherItem, which FishBase calls right after this; counting it here too
    // would fill two places on the hook.
    if (type == static_cast<int>(GameConfig::FishType::DragonScaleChest)) return;
    ++currentFishCount;
    GameData& data = GameData::Single();
    const std::vector<int>& albums = data.dataMap.albums;
    // Decided before the booking, so it tells whether the id was in the albums when the catch came
    // in.
    const bool isNew = std::find(albums.begin(), albums.end(), fishId) == albums.end();
    switch (static_cast<GameConfig::FishType>(type)) {
        case GameConfig::FishType::Fish:
            data.AddFish(fishId, true);
            break;
        case GameConfig::FishType::ActivityFish:
            data.AddFish(fishId, false);
            break;
        case GameConfig::FishType::SeaFood:
            data.UnlockSeaFoodAlbums(fishId);
            break;
        case GameConfig::FishType::ActivityItem: {
            ConfigInit* config = ConfigInit::Instance();
            ConfigPtr<IFishConfig> item = config ? config->GetFishConfigData(fishId) : nullptr;
            ActivityDuanWu& duanWu = data.DuanWu();
            // The value of cash picks which of the three activity counters goes up; with any other
            // value, or without a record, none does, though the catch still counts.
            if (item && item->cash == 1) ++duanWu.mi;
            if (item && item->cash == 2) ++duanWu.yz;
            if (item && item->cash == 3) ++duanWu.sz;
            break;
        }
        default:
            eng::Log::Warningf("FishingLogic: catch {0} of unknown kind {1} counts but books nothing", fishId,
                               type);
            return;
    }
    // An id that was new on its first catch stays new for the whole cast, even if the albums hold
    // it by the second. Three catches of one new id give captureFishNew[id] = 3 and nothing in
    // captureFish.
    if (isNew || captureFishNew.count(fishId))
        ++captureFishNew[fishId];
    else
        ++captureFish[fishId];
}

void FishingLogic::AddOtherItem(const ConfigPtr<IFishConfig>& item) {
    // The counterpart of the first test in AddFish: a chest takes a place on the hook but goes to
    // otherItems and leaves the albums alone.
    if (!item || item->type != static_cast<int>(GameConfig::FishType::DragonScaleChest)) return;
    ++currentFishCount;
    otherItems.push_back(item);
}

// ---------------------------------------------------------------- scene

void FishingLogic::ChangeSeason(int season) {
    if (GameStatus* status = GameStatus::Instance()) status->season = season;
    // The population starts afresh, so the fish in the lists are destroyed and each kind is rolled
    // again.
    if (FishManager* fish = FishManager::Instance()) fish->InitFishs();
}

void FishingLogic::DoShakeCamera() {
    // Uses the same values as the shake in FishBase's capture sequence, so both look alike.
    if (eng::Camera* cam = cameraWord.Get())
        eng::Tweens::ShakePosition(cam->transform(), 0.2f, 0.3f, 2, 15, true);
}
