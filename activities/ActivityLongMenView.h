#pragma once
// The Dragon Gate window, opened from the jade reef's event button. Dragon scales are fired at a
// stage picture divided into a grid: holding the fire button spends them one by one (up to 100 a
// second) and every `linCast ÷ cells` scales fill the next cell. A full stage plays its completion
// animation, then its reward (coins, bait, a role or a ship) can be claimed and the next of the
// four stages opens. Past stages can be browsed; only the current one takes scales.
#include <memory>
#include <string>
#include <vector>

#include "data/DataMap.h"
#include "engine/core/Singleton.h"
#include "engine/render/Material.h"
#include "engine/time/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/GrayscaleController.h"
#include "ui/ViewBase.h"

class ActivityLongMenView : public ViewBase, public eng::InstanceSlot<ActivityLongMenView> {
public:
    enum class RewardType { money = 0, bait = 1, role = 2, ship = 3 };

    struct IReward {
        std::string name;
        RewardType rewardType = RewardType::money;
        int xCount = 1, yCount = 1;  // grid columns and rows
        int linCast = 0;             // scales for the whole picture
        int gen = 0;                 // the amount, or the role or ship id
        std::shared_ptr<eng::Sprite> title;
        std::shared_ptr<eng::Sprite> back;
        float linScale = 1;          // size of a placed scale's picture
        std::string showTxt;         // typed out once the stage is done
    };

    static constexpr int kLastStage = 3;
    static constexpr int kHandScales = 20;        // the fire hand points above this many scales
    static constexpr float kShotSeconds = 0.01f;  // one scale per this much holding
    static constexpr float kFlySeconds = 0.1f;
    static constexpr float kTypeSeconds = 0.1f;
    static constexpr int kClearedPerFrame = 200;  // the completion hides placed ÷ this per frame
    static constexpr const char* kShoot = "发射龙鳞";
    static constexpr const char* kDone = "已完成";
    static constexpr const char* kClaim = "领取";
    static constexpr const char* kClaimed = "已领取";
    static constexpr const char* kNotDone = "未完成";
    static constexpr const char* kNoScales = "龙鳞不足";
    static constexpr const char* kClaimedTip = "领取成功！";
    static constexpr const char* kCleared = "已清除活动数据";
    static constexpr const char* kShipPreview = "prefab/shipUI/ship_{0}";
    static constexpr const char* kRolePreview = "prefab/skinUI/skin_{0}";
    static constexpr const char* kMoneyIcon = "Image/prop/money";
    static constexpr const char* kBaitIcon = "Image/prop/bait";

    // Shows the development panel on the windows built from now on.
    static inline bool developmentRun = false;

    // Scene content.
    std::vector<IReward> rewardCfg;
    eng::Ref<eng::Image> title, animDef, animGrid, pressImage;
    eng::Ref<eng::GameObject> linParent, modelParent, animStart;
    eng::Ref<eng::GameObject> lin;  // the hidden placed-scale object, sized by linScale
    std::string linPrefab;          // the template placed scales are made from
    eng::Ref<eng::GameObject> btnLeft, btnRight, handNext, handGet, handShoot;
    eng::Ref<eng::GameObject> editorPanel;
    eng::Ref<eng::Slider> progress;
    eng::Ref<eng::Text> tTotal, tProgress, tShoot, tGet, tTxt;
    eng::Ref<eng::Button> btnShoot, btnGet;
    eng::Ref<GrayscaleController> shootGray, getGray;
    std::shared_ptr<eng::Material> gridMaterial;
    // The stage's name on its title, and the coins or bait it pays (role and ship show a preview).
    eng::Ref<eng::Text> tName, tReward;
    eng::Ref<eng::Image> rewardIcon;

    int nowIndex = 0;
    int unlockIndex = -1;
    float total = 1;
    int gridX = 1, gridY = 1, usedCount = 0;
    eng::Vec2 vec;
    std::shared_ptr<eng::Material> mat;
    bool waitFinishAnim = false;
    float progressFraction = 0;
    int _cacheCount = 0;

    void Awake() override;
    void OnDestroy() override;

    void Show();
    void Hide();
    void ClickClose();
    void RefreshDraw();
    void RefreshAnimGrid();
    void RefreshShoot();
    void RefreshReward();
    void PressDown();
    void PressUp();
    void ClickLeft();
    void ClickRight();
    void ClickGet();
    void ClickAddLonglin();
    void ClickDeletData();

    // Scales one cell of stage `index` costs: linCast ÷ cells, 0 for a grid without cells.
    int CellCost(int index) const;
    // The placed scales on the grid now.
    int PlacedCount() const { return static_cast<int>(placed_.size()); }
    bool Firing() const { return static_cast<bool>(firing_); }

private:
    static ActivityLongMen& LongMen();
    const IReward* Stage(int index) const;
    void ClearPlaced();
    // Places a scale in cell `k`: flown from animStart when `fly`, else put there at once.
    void PlaceScale(int k, bool fly);
    eng::Vec2 CellPosition(int k) const;
    void StopTyping();
    void ShowPreview(const IReward& reward);
    eng::Routine FireLoop();
    eng::Routine FinishAnim();
    eng::Routine TypeText(std::string text);

    std::vector<eng::Ref<eng::GameObject>> placed_;
    eng::RoutineHandle firing_, typing_, finishing_;
    eng::Ref<eng::GameObject> preview_;
};
