#pragma once
// The coin reward window: what a filled customer pays, raised by the role and ship bonuses, and
// during the Dragon Gate event the dragon scales it leaves. The player takes the plain reward or
// triples it by watching a rewarded advert.
#include <functional>

#include "engine/core/Object.h"
#include "engine/core/Singleton.h"
#include "engine/ui/Text.h"
#include "ui/ViewBase.h"

class CoinRewardView : public ViewBase, public eng::InstanceSlot<CoinRewardView> {
public:
    // Scene content, set when the tree is built. The scale texts and rows may be absent.
    eng::Ref<eng::Text> coinNumText, coinNumTextX3;
    eng::Ref<eng::Text> linNumText, linNumTextX3;
    eng::Ref<eng::GameObject> linObj_1, linObj_x3;
    int currentRewardMoney = 0;
    int currentRewardLin = 0;
    // Runs once when the reward is taken, then is cleared.
    std::function<void()> callBack;

    void Awake() override;
    void OnDestroy() override;

    // `coinNum` raised by the bonuses (whole percent each): (1 + (roleBf + shipBf) × 0.01) × coinNum
    // in floats, rounded to the nearest with halves to even. `linNum` is paid as it is.
    static int RewardMoney(int coinNum, int roleBf, int shipBf);

    // Opens the window of the scene's instance; without one the reward is paid at once and `call`
    // runs, so a customer never waits for a window that does not exist.
    static void Open(int coinNum, int linNum, std::function<void()> call);
    void Show(int coinNum, int linNum, std::function<void()> call);
    // The plain take: pays, runs the callback, closes, then an interstitial.
    void GetRewardClick();
    // Tripled by a rewarded advert; without the reward the window stays open.
    void GetRewardX3Click();
    void SetReward();
    // Saves; the exit; the tutorial moves on to step 3 once the player holds more than 10 coins.
    void Close();

private:
    // Pays `times` × the current reward once, runs and clears the callback and closes.
    void Pay(int times);

    bool paid_ = false;
};
