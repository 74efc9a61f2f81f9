/*
 * Runs the shop window's opening, closing and tab display. Opening lets the controller bind itself
 * before OnShow is raised, then starts the animation, the sound and the corner advert. A tab tap
 * goes out through OnTabSwitched, while RefreshUI takes a record in, marks its tab and fills the
 * item panel.
 */
#include "screens/ShopView.h"

#include "core/SoundManager.h"
#include "data/GameData.h"
#include "engine/tween/Tween.h"
#include "screens/ShopContent.h"
#include "screens/ShopController.h"
#include "sdk/ads/AdDisplayManager.h"
#include "sdk/ads/AdsBridge.h"

void ShopView::Awake() {
    RegisterInstance();
}

void ShopView::OnDestroy() {
    eng::Tweens::Kill(this);
    UnregisterInstance();
}

ShopController* ShopView::controller() const {
    return gameObject() ? gameObject()->GetComponent<ShopController>() : nullptr;
}

void ShopView::Open() {
    if (ShopView* view = Instance()) view->Show();
}

void ShopView::Show() {
    // Opening in the frame the window was built comes before the controller's Start.
    if (ShopController* c = controller()) c->Init();
    if (OnShow) OnShow();
    AnimPopupShow();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("ShopOpen");
    AdDisplayManager::ShowCornerCustomAd(true);
}

void ShopView::Hide() {
    if (!IsOpen() || waiting) return;
    if (ShopController::updated) {
        GameData::Single().SaveData();
        // Cleared after the save, so closing again without a new level does not save again.
        ShopController::updated = false;
    }
    AnimPopupHide();
    AdsBridge::instance().ShowInterstitial(AdKeys::key1);
    AdDisplayManager::ShowCornerCustomAd(false);
    AdDisplayManager::ShowMainCustomAd(true);
}

void ShopView::InitUI() {
    // A second pass would add another listener to each button and raise OnTabSwitched twice per
    // tap.
    if (bound_) return;
    bound_ = true;
    eng::Ref<ShopView> self(this);
    for (size_t i = 0; i < tabButtons.size(); ++i) {
        if (!tabButtons[i]) continue;
        // The button's place in the list is its tab value, so the scene order must match the enum.
        const auto tab = static_cast<GameConfig::ShopItemType>(i);
        tabButtons[i]->onClick.AddListener([self, tab] {
            // The handler is looked up at the tap, so it may be assigned after the buttons are
            // bound.
            if (self && self->OnTabSwitched) self->OnTabSwitched(tab);
        });
    }
    if (shopContent) shopContent->InitUI();
}

void ShopView::SwitchTab(GameConfig::ShopItemType type) {
    const int current = static_cast<int>(type);
    for (size_t i = 0; i < tabIcons.size(); ++i) {
        if (!tabIcons[i]) continue;
        tabIcons[i]->sprite = tabSprites[static_cast<int>(i) == current ? 1 : 0];
    }
}

void ShopView::RefreshUI(const IShopViewData& data, GameConfig::ShopItemType tab) {
    SwitchTab(tab);
    if (shopContent) shopContent->RefreshUI(data, tab);
}
