#pragma once
// The Dragon Boat window's widget tree, built in code, with its scene content: the exchange
// offers, the festival role and ship, and the word cards with their weights in the draw. Also puts
// the word-card hook on the scraping screen and wires the sunny bay's event button to the window.
//
// Tappable objects: "Tab_0", "Tab_1", "BtnClose", "BtnGetRole", "BtnGetShip", the offers'
// "Offer_{i}/Btn".
#include <vector>

#include "activities/ActivityCollectionItem.h"
#include "activities/DuiHuanChild.h"

class ActivityDuanWuView;
class Area0;
class ScrapeView;
namespace eng {
class GameObject;
}

class ActivityDuanWuViewPrefab {
public:
    static constexpr int kSortingOrder = 34;
    static constexpr int kRoleId = 4;  // 粽子侠
    static constexpr int kShipId = 4;  // 龙舟

    // The scene content (see assets/csv/README.md for why these numbers).
    static std::vector<DuiHuanItem> Offers();
    static std::vector<ActivityCollectionItem> Cards();

    // The window on its own canvas under `canvasParent`; starts hidden.
    static ActivityDuanWuView* Build(eng::GameObject* canvasParent);
    // The word-card hook on `scrape` (when given).
    static void AttachScrapeHook(ScrapeView* scrape);
    // The event button of the sunny bay opens the window.
    static void Wire(Area0* area, ActivityDuanWuView* view);
};
