#pragma once
// The sea's population: which kinds are present and how many, made at random places in their
// depth band one record per frame, refilled and healed before every cast, plus the GSL chain of
// sea area 0 and the dragon chests of sea area 1. One per fishing scene (Instance()).
//
// Scene content: fishParent (everything hookable is made under it; y = depth × −0.7 − 5 in its
// space), longdong (optional, shown while the chain's dragon is not yet won).
#include <vector>

#include "data/ConfigTables.h"
#include "engine/core/Math.h"
#include "engine/time/Routine.h"
#include "engine/core/Singleton.h"
#include "fishing/FishList.h"

class FishBase;

class FishManager : public eng::LatestInstance<FishManager> {
public:
    // The seven links of the GSL chain, in order.
    static inline const std::vector<int> GSLIDS = {11027, 11028, 11029, 11030, 11031, 11032, 11033};
    // Catching this one breaks the chain.
    static constexpr int kChainThief = 11034;
    static constexpr int kChainArea = 0;
    static constexpr int kChestArea = 1;

    std::vector<ConfigPtr<IFishConfig>> dragonChest;
    std::vector<eng::Ref<FishBase>> dragonChestObjs;
    eng::Ref<eng::GameObject> fishParent;
    std::vector<FishList> fishLists;
    eng::Ref<FishBase> GSLConfig;
    eng::Ref<eng::GameObject> longdong;

    void Awake() override;
    // Notes where the camera is for this frame's far-from-camera test.
    void Update() override;

    // Empties the records and fills the sea across frames, one record per frame.
    void InitFishs();
    // Before a cast: empty entries made again, every object healed, the chain link brought back.
    void CheckFishs();
    // Before a cast in sea area 1: the chests destroyed and rolled again.
    void CheckDragonChest();
    // One object for a record, or null when the record has no template.
    FishBase* CreateFish(const ConfigPtr<IFishConfig>& fish);

    // The population routine is still running.
    bool IsPopulating() const;
    // Every hookable object now in the sea (lists, chain link and chests).
    int LiveCount() const;
    // On devices, an object more than `limit` world units above or below the camera (as it stood
    // at the start of this frame's updates) skips its movement. `local` is its position under the
    // parent the population is made in.
    bool FarFromCamera(eng::Vec2 local, float limit) const;

private:
    eng::Routine DoInitFishs();
    void ShowLongdong();
    static int Area();

    eng::RoutineHandle populating_;
    eng::GameObject* Parent() const;

    bool checkFar_ = false;
    float cameraY_ = 0;
    eng::Affine parentToWorld_;
};
