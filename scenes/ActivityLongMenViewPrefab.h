#pragma once
// The Dragon Gate window's widget tree, built in code, with its four stages (grids, costs, rewards,
// pictures, texts), the grid material and the placed-scale template. Also puts the dragon-scale
// hook on the scraping screen (its count pill and "+n" label) and wires the jade reef's event
// button to the window.
//
// Tappable objects: "BtnShoot" (hold), "BtnGet", "BtnLeft", "BtnRight", "BtnClose", and on the
// development panel "BtnAddLonglin", "BtnDeletData".
#include <vector>

#include "activities/ActivityLongMenView.h"

class Area1;
class ScrapeView;
namespace eng {
class GameObject;
}

class ActivityLongMenViewPrefab {
public:
    static constexpr int kSortingOrder = 34;
    static constexpr const char* kLinPath = "prefab/activity/longmen/lin";
    static constexpr const char* kAddPath = "prefab/activity/longmen/add";
    static constexpr int kRoleId = 5;  // 跃龙少年
    static constexpr int kShipId = 5;  // 龙王宝船

    // The four stages (see assets/csv/README.md for why these numbers).
    static std::vector<ActivityLongMenView::IReward> Stages();

    static ActivityLongMenView* Build(eng::GameObject* canvasParent);
    static void AttachScrapeHook(ScrapeView* scrape);
    static void Wire(Area1* area, ActivityLongMenView* view);
};
