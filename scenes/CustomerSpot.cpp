/*
 * Creates the customer manager of a sea scene, gives it its anchors on the boat and connects it
 * with the main screen and the player. The main screen's links reach the manager through its
 * instance at the moment of each call, so they hold no pointer to it. Build registers the
 * templates first, then sets up the manager, and wires the links last if a main screen is found.
 */
#include "scenes/CustomerSpot.h"

#include "engine/core/World.h"
#include "fishing/MainView.h"
#include "fishing/PlayerMove.h"
#include "processing/CustomerManager.h"
#include "processing/HelpView.h"
#include "scenes/CustomerTemplates.h"

namespace {

// The throwing point, from the feeding spot: at the player's hands.
constexpr eng::Vec3 kHands{0, 1.2f, 0};

// Runs one manager method, or does nothing while there is no manager.
void Call(void (CustomerManager::*fn)()) {
    if (CustomerManager* manager = CustomerManager::Instance()) (manager->*fn)();
}

void Hookup(MainView& main, PlayerMove* player) {
    MainView::Links& links = main.links;
    links.customerBusy = [] {
        CustomerManager* manager = CustomerManager::Instance();
        // No manager counts as not busy.
        return manager && manager->isBusy;
    };
    links.feed = [] { Call(&CustomerManager::ClickFeed); };
    links.help = [] { Call(&CustomerManager::ClickHelp); };
    links.feedWithAd = [] { Call(&CustomerManager::ClickFeedWithAd); };
    links.nextCustomer = [] { Call(&CustomerManager::GetNextCustomer); };
    links.showBusyTip = [] { Call(&CustomerManager::ShowBusyTip); };
    // The player gets a copy of the same check, so the figure and the screen agree on when a
    // customer is busy.
    if (player) player->customerBusy = links.customerBusy;
    // The link may outlive the figure, so it keeps a checked reference. Without a player the
    // customer's info is still switched.
    eng::Ref<PlayerMove> walker = player;
    links.showDeckLabels = [walker](bool show) {
        if (walker) walker->ShowFeedSign(show);
        if (CustomerManager* manager = CustomerManager::Instance()) manager->ShowCustomerInfo(show);
    };
}

}  // namespace

CustomerManager* CustomerSpot::Build(eng::Scene& scene, const SeaSceneParts::Boat& boat) {
    CustomerTemplates::RegisterAll();
    auto* manager = scene.CreateObject("CustomerManager")->AddComponent<CustomerManager>();
    manager->moneyPrefab = CustomerTemplates::kCoinPath;
    manager->openHelp = [] {
        if (HelpView* help = HelpView::Instance()) help->Show();
    };
    if (eng::GameObject* point = boat.customerPoint) {
        manager->customerParent = point;
        // Shares the customer point's parent, so that point's local position can serve as the spot
        // when there is no feed collider.
        eng::GameObject* start = eng::GameObject::Create("StartFeed", point->parent());
        eng::Vec3 spot = point->transform().localPosition();
        if (boat.player && boat.player->colliderFeed)
            spot = boat.player->colliderFeed->transform().localPosition();
        start->transform().SetLocalPosition(spot + kHands);
        manager->startFeed = start;
    }
    // The main screen's Awake may not have run yet, so it is looked up rather than asked for.
    auto mains = eng::World::Current().FindObjectsOfType<MainView>(true);
    // Only the first main screen found is wired; with none, the manager is returned without links.
    if (!mains.empty()) Hookup(*mains.front(), boat.player);
    return manager;
}
