/*
 * Computes, shows and pays a customer's reward. Show fixes the sums and stores the callback,
 * SetReward writes them out, and the two buttons lead to Pay with 1 or 3, which pays, runs the
 * callback and closes. `paid_` lets one showing pay once: Show clears it, Pay sets it, and both
 * buttons test it. Open pays directly when the scene has no window.
 */
#include "screens/CoinRewardView.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/SoundManager.h"
#include "data/GameData.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "fishing/Tourist.h"
#include "ui/CounterFlight.h"
#include "ui/Tips.h"
#include "sdk/ads/AdsBridge.h"
#include "ui/Tips.h"

namespace {

constexpr int kTutorialStep = 3;
constexpr int kTutorialMoney = 10;

// Callers add or multiply in 64 bits and clamp here, so a total past the int range sticks at the
// limit instead of wrapping round to a negative balance.
int ClampToInt(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// The amount itself is not multiplied: 62 reads "62 x3", with the factor in colour, and Pay does
// the tripling.
std::string Tripled(int amount) {
    return fmt::format("{0}<color=#EECC00>x3</color>", amount);
}

}  // namespace

void CoinRewardView::Awake() {
    RegisterInstance();
}

void CoinRewardView::OnDestroy() {
    UnregisterInstance();
}

// With 50 coins and bonuses of 10 and 15 the factor is 1.25, the product 62.5, and the half goes
// to the even neighbour, 62.
int CoinRewardView::RewardMoney(int coinNum, int roleBf, int shipBf) {
    const float bonus = static_cast<float>(ClampToInt(static_cast<int64_t>(roleBf) + shipBf)) * 0.01f;
    const float raised = (1.0f + bonus) * static_cast<float>(coinNum);
    // The default rounding mode sends halves to the even neighbour.
    const float rounded = std::nearbyint(raised);
    // 2147483648 is the first float past the int range; casting it or more to int is undefined, so
    // the limits are returned before the cast.
    if (!std::isfinite(rounded) || rounded >= 2147483648.0f) return INT32_MAX;
    if (rounded <= -2147483648.0f) return INT32_MIN;
    return static_cast<int>(rounded);
}

void CoinRewardView::Open(int coinNum, int linNum, std::function<void()> call) {
    if (CoinRewardView* view = Instance()) {
        view->Show(coinNum, linNum, std::move(call));
        return;
    }
    // Matches what Pay gives for a single take, without the coin flight. The save comes before the
    // callback, so the reward is already stored when the caller goes on.
    eng::Log::Warning("CoinRewardView: no window, the reward is paid at once");
    GameData& data = GameData::Single();
    const ::Buff& buff = data.Buff();
    if (linNum > 0) data.LongMen().cnob = ClampToInt(static_cast<int64_t>(data.LongMen().cnob) + linNum);
    data.AddMoney(RewardMoney(coinNum, buff.roleBf, buff.shipBf));
    data.SaveData();
    if (call) call();
}

void CoinRewardView::Show(int coinNum, int linNum, std::function<void()> call) {
    // A reward that arrives while the last one's exit still runs opens the window again at once
    // rather than being swallowed by the exit.
    if (waiting && anim) {
        eng::Tweens::Kill(&anim->transform());
        // Left set, `waiting` would make both reward buttons ignore taps in the reopened window.
        waiting = false;
    }
    callBack = std::move(call);
    paid_ = false;
    const ::Buff& buff = GameData::Single().Buff();
    // The bonuses are read once, here; Pay uses the stored sum, so the player gets the number
    // shown even if a bonus changes while the window is open.
    currentRewardMoney = RewardMoney(coinNum, buff.roleBf, buff.shipBf);
    currentRewardLin = linNum;
    AnimPopupShow();
    SetReward();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("Coin");
}

void CoinRewardView::SetReward() {
    if (coinNumText) coinNumText->SetText(fmt::format("{0}", currentRewardMoney));
    if (coinNumTextX3) coinNumTextX3->SetText(Tripled(currentRewardMoney));
    const bool scales = currentRewardLin > 0;
    if (linObj_1) linObj_1->SetActive(scales);
    if (linObj_x3) linObj_x3->SetActive(scales);
    // Without scales their rows are hidden, so the old numbers in the texts can stay.
    if (!scales) return;
    if (linNumText) linNumText->SetText(fmt::format("{0}", currentRewardLin));
    if (linNumTextX3) linNumTextX3->SetText(Tripled(currentRewardLin));
}

void CoinRewardView::Pay(int times) {
    GameData& data = GameData::Single();
    if (currentRewardLin > 0)
        data.LongMen().cnob = ClampToInt(static_cast<int64_t>(data.LongMen().cnob) +
                                         static_cast<int64_t>(times) * currentRewardLin);
    // Tripling starts from the rounded sum: 62 gives 186, not the 187 or 188 that three times 62.5
    // would suggest.
    const int coins = ClampToInt(static_cast<int64_t>(times) * currentRewardMoney);
    // The coins fly from the text of the button taken, falling back to the plain one; with neither
    // text the flight is skipped and the money still paid.
    if (eng::Text* from = times > 1 && coinNumTextX3 ? coinNumTextX3.Get() : coinNumText.Get())
        CounterFlight::Fly(GameConfig::MoneyType::Money, CounterFlight::CentreOf(*from->gameObject()), coins);
    data.AddMoney(coins);
    paid_ = true;
    // The callback is moved out and the member cleared before the call, so it cannot run a second
    // time if it leads back into this window.
    std::function<void()> call = std::move(callBack);
    callBack = nullptr;
    if (call) call();
    Close();
}

void CoinRewardView::GetRewardClick() {
    // A second tap during the exit, or on a window already paid, pays nothing.
    if (!IsOpen() || waiting || paid_) return;
    Pay(1);
    AdsBridge::instance().ShowInterstitial(AdKeys::key1);
}

void CoinRewardView::GetRewardX3Click() {
    if (!IsOpen() || waiting || paid_) return;
    eng::Ref<CoinRewardView> self(this);
    AdsBridge::instance().ShowReward(
        AdKeys::key1,
        [self] {
            // The advert ends long after the tap, so the window and `paid_` are tested again: the
            // plain reward may have been taken in the meantime.
            if (self && !self->paid_) self->Pay(3);
        },
        [](const std::string& error) {
            if (Tips* tips = Tips::single()) tips->ShowTip(error, 0);
        },
        RewardAdPoint::三倍结算);
}

void CoinRewardView::Close() {
    GameData& data = GameData::Single();
    data.SaveData();
    AnimPopupHide();
    // Strictly more than 10: a player holding exactly 10 coins stays at the current tutorial step.
    if (data.Money() > kTutorialMoney)
        if (Tourist* tourist = Tourist::Instance()) tourist->SetIndex(kTutorialStep);
}
