#pragma once
// The controller of one cast: starts and ends it, sinks and steers the hook every frame, measures
// depth and line, probes for walls, runs the sinker drop and the deep-water darkness, and books
// every catch. One per fishing scene; the newest registers itself in Instance().
//
// Scene content (set by the scene builder before the first frame):
//   player, playerCameraPos, cameraFollow, cameraWord, tourist (may be absent), hookPoint (the rod
//   tip: each cast's hook is made as its child), deepLight (a sprite with the "Custom/Darkness"
//   look that covers the view: 40 × 40 world units centred on the camera, so that "_CenterX/Y"
//   and "_Radius" line up with the hook).
#include <map>
#include <memory>
#include <vector>

#include "data/ConfigTables.h"
#include "data/DataMap.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/time/Routine.h"
#include "engine/core/Singleton.h"
#include "engine/render/SpriteRenderer.h"

class CameraFollow;
class Tourist;
class Hook;

class FishingLogic : public eng::LatestInstance<FishingLogic> {
public:
    static constexpr float defCameraSpeed = 6;
    static constexpr float fastCameraSpeed = 24;
    static constexpr char keySinkerOnOff[] = "keySinkerOnOff";
    // Game seconds between two hits of the hook.
    static constexpr float kHitInterval = 0.5f;
    // A reel-in never takes longer than this many seconds.
    static constexpr float kMaxReelInTime = 5;
    // A hook held by a wall that can neither sink nor slide for this many game seconds ends its
    // cast as a spent line does (it rests on a ledge or the sea bed, and nothing else would end it).
    static constexpr float kRestSeconds = 3;

    // ---- scene content ----
    eng::Ref<eng::GameObject> player;
    eng::Ref<eng::GameObject> playerCameraPos;
    eng::Ref<CameraFollow> cameraFollow;
    eng::Ref<eng::Camera> cameraWord;
    eng::Ref<Tourist> tourist;
    eng::Ref<eng::GameObject> hookPoint;
    eng::Ref<eng::SpriteRenderer> deepLight;

    // ---- the cast ----
    eng::Ref<Hook> hook;
    std::map<int, int> captureFish;                  // fish id → catches this cast, already in the album
    std::map<int, int> captureFishNew;               // fish id → catches this cast, new to the album
    std::vector<ConfigPtr<IFishConfig>> otherItems;  // kind-5 catches, one entry per item
    int currentFishCount = 0;
    float hookRotateSpeed = 200;  // degrees per second
    int direction = 0;            // −1 left, 0 straight, +1 right
    float deltaTime = 0;
    bool isHitWall = false;
    float rayLength = 2;
    int layerWall = 256;
    eng::Vec2 moveDirection;
    eng::Vec2 hookPos;
    float lineLength = 0;    // metres
    float currentDepth = 0;  // metres
    float maxDepth = 0;      // metres, deepest since the scene loaded
    int lastTriggeredDepth = 0;
    bool deepTipShowed = false;
    ConfigPtr<IRodConfig> rodConfig;
    ConfigPtr<IHookMatConfig> hookMatConfig;
    int sinkerDepth = 0;
    bool isSinkerDeep = false;
    float minLight = 0;
    float maxLight = 0;
    std::shared_ptr<eng::Material> deepMaterial;
    float restTime = 0;  // game seconds the hook has been held by a wall without moving

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void StartFishing();
    void StopFishing();
    void ReelInComplete();
    bool CheckIsFishStop();
    void AddFish(int fishId, int type);
    void AddOtherItem(const ConfigPtr<IFishConfig>& item);
    void ToLeft(bool down);
    void ToRight(bool down);
    void ChangeSeason(int season);
    void DoShakeCamera();
    // The game is quitting: a cast still descending never happened. The area's record goes back
    // to what it was when the cast started (bait and catch), keeping any bait recovered meanwhile.
    // A cast being reeled in has already been booked and saved, and stays.
    void AbandonCast();

    void SetLight();
    void SetSinker();
    void ArriveSinker();
    void RefreshDeepLight();

private:
    void WalkByKeys();
    void SteerByKeys();
    void Descend();
    bool SlideAlongWall(eng::Vec2 normal);
    void Advance(eng::Vec2 way, float step, bool payLine);
    float StepLength() const;
    bool LineRunOut() const;
    void AnnounceMark(int metres);

    eng::RoutineHandle reelInTimer_;
    DataMap recordBeforeCast_;  // the area's record just before this cast spent its bait
};
