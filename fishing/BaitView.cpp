/*
 * Offers bait in return for watched adverts. Open animates the window in and calls Init, which
 * draws the bar, button and pictures from GameData. ClickConform requests an advert; its reward
 * callback changes GameData, saves and calls Init again, so the display follows the stored count.
 * The watchedAds flag only decides whether closing asks for an interstitial.
 */
#include "fishing/BaitView.h"

#include "core/SoundManager.h"
#include "data/GameData.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "ui/CounterFlight.h"
#include "ui/GrayscaleController.h"
#include "ui/Tips.h"
#include "sdk/ads/AdDisplayManager.h"
#include "sdk/ads/AdsBridge.h"
#include "ui/GrayscaleController.h"
#include "ui/Tips.h"

void BaitView::Awake() {
    RegisterInstance();
}

void BaitView::OnDestroy() {
    eng::Tweens::Kill(this);
    UnregisterInstance();
}

void BaitView::Show() {
    if (BaitView* view = Instance()) view->Open();
}

void BaitView::Open() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("UIClick");
    AnimPopupShow();
    watchedAds = false;
    Init();
    AdDisplayManager::ShowLongCustomAd(true);
}

void BaitView::SetGrey(const std::vector<eng::Ref<eng::GameObject>>& items, bool grey) {
    for (const auto& item : items) {
        if (!item) continue;
        if (auto* g = item->GetComponent<GrayscaleController>()) g->SetGrayscale(grey ? 1.0f : 0.0f);
    }
}

void BaitView::Init() {
    GameData& data = GameData::Single();
    const bool unlimited = data.IsBaitUnlimited;
    // Unlimited bait is drawn as 3 because the third advert sets the stored count back to 0.
    const int a = unlimited ? 3 : std::clamp(data.BaitAds(), 0, 3);
    if (fill) {
        // Ending the running tween first keeps two of them from writing the fill at once; the new
        // one starts from the present fill.
        eng::Tweens::Kill(this);
        eng::Ref<eng::Image> bar = fill;
        eng::Tweens::Number(bar->fillAmount, kFills[a], kFillSeconds,
                            [bar](float v) {
                                if (bar) bar->fillAmount = v;
                            })
            .SetEase(eng::Ease::Linear)
            .SetTarget(this);
    }
    if (btnConform) btnConform->SetActive(!unlimited);
    SetGrey(part1, a < 1);
    SetGrey(part2, a < 2);
    SetGrey(part3, a < 3);
}

void BaitView::ClickConform() {
    GameData& data = GameData::Single();
    if (data.BaitAds() > 2 || data.IsBaitUnlimited) return;
    // The window may be gone when the advert ends, so the callback tests this reference; the
    // reward is booked either way.
    eng::Ref<BaitView> self(this);
    AdsBridge::instance().ShowReward(
        AdKeys::key1,
        [self] {
            GameData& d = GameData::Single();
            if (self) self->watchedAds = true;
            d.SetBaitAds(d.BaitAds() + 1);
            const eng::Vec2 from = self && self->content ? CounterFlight::CentreOf(*self->content) : eng::Vec2{};
            // The count was raised just above, so 1 means the first advert: 5 bait become 15, and
            // after the second 35.
            if (d.BaitAds() == 1) {
                CounterFlight::Fly(GameConfig::MoneyType::Bait, from, kFirstReward);
                d.SetBait(d.Bait() + kFirstReward);
            } else if (d.BaitAds() == 2) {
                CounterFlight::Fly(GameConfig::MoneyType::Bait, from, kSecondReward);
                d.SetBait(d.Bait() + kSecondReward);
            } else {
                d.SetBaitAds(0);
                d.SetBaitTime();
            }
            d.SaveData();
            if (self) self->Init();
        },
        [](const std::string& error) {
            if (Tips* tips = Tips::single()) tips->ShowTip(error);
        },
        RewardAdPoint::加鱼饵);
}

void BaitView::ClickClose() {
    Hide();
    // No interstitial follows if a reward was earned since Open.
    if (!watchedAds) AdsBridge::instance().ShowInterstitial(AdKeys::key1);
}

void BaitView::Hide() {
    AnimPopupHide();
    AdDisplayManager::ShowLongCustomAd(false);
    AdDisplayManager::ShowMainCustomAd(true);
}
