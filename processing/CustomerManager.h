#pragma once
// The customer at the feeding spot, one at a time: who comes next (a weighted draw among the
// unlocked customers, never the one leaving unless it is the only one), feeding it the scraped
// meat piece by piece, the advert that fills it at once, the help customers who are cleaned
// instead of fed, and the payment through the coin reward window. The current customer's sort id
// and hunger live in the player data, so a restarted game brings it back where it was.
#include <functional>
#include <string>

#include "data/ConfigTables.h"
#include "data/DataMap.h"
#include "data/ICustomerConfig.h"
#include "engine/core/Object.h"
#include "engine/core/Singleton.h"
#include "processing/Customer.h"

class CustomerManager : public eng::LatestInstance<CustomerManager> {
public:
    static constexpr float kFlySeconds = 0.6f;  // food to the customer, coins back
    static constexpr float kFlyRise = 0.8f;     // the curve's middle rises this far above the higher end
    static constexpr float kAfterEat = 0.4f;    // pause after a bite before paying or going on
    static constexpr float kNextDelay = 1.3f;   // from the departure to the next arrival
    static constexpr float kBusyTipOffset = 100;
    static constexpr int kFeastFishId = 11015;

    // Scene content.
    eng::Ref<eng::GameObject> customerParent;  // the customer model goes here
    eng::Ref<eng::GameObject> startFeed;       // food is thrown from here, coins fly back here
    std::string moneyPrefab;                   // template path of the flying coin
    eng::Ref<Customer> customer;
    ConfigPtr<ICustomerConfig> customerConfig;
    bool isBusy = false;
    int nowSortID = 0;  // 0 or less: a new customer is to be chosen
    // Opens the barnacle cleaning screen for a help customer; set by the scene. Empty: there is
    // none, and the help action only logs (hiding the main screen would strand the player).
    std::function<void()> openHelp;

    void Start() override;

    void CreateCustomer();
    void GetRandomCustomer();
    void GetNextCustomer();

    // The action button at the feeding spot.
    void ClickFeed();
    // The advert button next to it; FeedWithAd is the advert's reward.
    void ClickFeedWithAd();
    void FeedWithAd();
    // The action button while the customer needs help.
    void ClickHelp();
    // The cleaning screen closed with `ratio` (0 to 1) of the barnacles off: pays that share.
    // Ignored while a payment is under way (a second report of the same cleaning).
    void HelpBack(float ratio);
    // Coins fly from the customer, then the reward window pays `num` coins.
    void GetMoney(int num);

    // The meat whose value is nearest `target` (the earliest of equals); the list is not empty.
    FishData GetClosestMeat(int target) const;
    // The food model for `meat`, thrown from startFeed.
    eng::GameObject* LoadFood(const FishData& meat);
    void ShowBusyTip();
    // The customer's name and bar on or off, for this customer and the ones that come after.
    void ShowCustomerInfo(bool show);

    static std::string CustomerPath(int area, int id);
    static std::string FoodPath(const FishData& meat);

private:
    void Throw(eng::GameObject* food, std::function<void()> arrived);
    void AfterBite(bool pay);
    eng::Vec3 FeedPoint() const;
    bool HasModel() const;

    bool infoShown_ = true;
};
