#include "scenes/CustomerSpot.h"

#include "engine/World.h"
#include "fishing/MainView.h"
#include "fishing/PlayerMove.h"
#include "processing/CustomerManager.h"
#include "scenes/CustomerTemplates.h"

namespace {

// The throwing point, from the customer's place: at the player's hands on the feeding spot.
constexpr eng::Vec3 kStartFeedOffset{-1.1f, 1.3f, 0};

void Call(void (CustomerManager::*fn)()) {
    if (CustomerManager* manager = CustomerManager::Instance()) (manager->*fn)();
}

void Hookup(MainView& main, PlayerMove* player) {
    MainView::Links& links = main.links;
    links.customerBusy = [] {
        CustomerManager* manager = CustomerManager::Instance();
        return manager && manager->isBusy;
    };
    links.feed = [] { Call(&CustomerManager::ClickFeed); };
    links.help = [] { Call(&CustomerManager::ClickHelp); };
    links.feedWithAd = [] { Call(&CustomerManager::ClickFeedWithAd); };
    links.nextCustomer = [] { Call(&CustomerManager::GetNextCustomer); };
    links.showBusyTip = [] { Call(&CustomerManager::ShowBusyTip); };
    if (player) player->customerBusy = links.customerBusy;
}

}  // namespace

CustomerManager* CustomerSpot::Build(eng::Scene& scene, const SeaSceneParts::Boat& boat) {
    CustomerTemplates::RegisterAll();
    auto* manager = scene.CreateObject("CustomerManager")->AddComponent<CustomerManager>();
    manager->moneyPrefab = CustomerTemplates::kCoinPath;
    if (eng::GameObject* point = boat.customerPoint) {
        manager->customerParent = point;
        eng::GameObject* start = eng::GameObject::Create("StartFeed", point->parent());
        start->transform().SetLocalPosition(point->transform().localPosition() + kStartFeedOffset);
        manager->startFeed = start;
    }
    // The main screen's Awake may not have run yet, so it is looked up rather than asked for.
    auto mains = eng::World::Current().FindObjectsOfType<MainView>(true);
    if (!mains.empty()) Hookup(*mains.front(), boat.player);
    return manager;
}
