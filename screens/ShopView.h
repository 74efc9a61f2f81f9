#pragma once
// The shop window: six gear tabs over the item panel. The view raises events; the controller on
// the same object holds the rules.
#include <functional>
#include <memory>
#include <vector>

#include "data/GameConfig.h"
#include "engine/core/Object.h"
#include "engine/core/Singleton.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/ViewBase.h"

class ShopContent;
class ShopController;
class IShopViewData;

class ShopView : public ViewBase, public eng::InstanceSlot<ShopView> {
public:
    // Scene content (tab order Knife, Rod, Hook, HookMaterial, Sinker, Light).
    std::vector<eng::Ref<eng::Button>> tabButtons;
    std::vector<eng::Ref<eng::Image>> tabIcons;  // the tab backgrounds that show the selection
    std::shared_ptr<eng::Sprite> tabSprites[2];  // [0] not selected, [1] selected
    eng::Ref<ShopContent> shopContent;

    std::function<void(GameConfig::ShopItemType)> OnTabSwitched;
    std::function<void()> OnShow;

    void Awake() override;
    void OnDestroy() override;

    // Opens the window of the scene's instance (does nothing without one).
    static void Open();
    void Show();
    // The close button: saves when a level changed, then the exit and an interstitial.
    void Hide();
    void SwitchTab(GameConfig::ShopItemType type);
    void InitUI();
    void RefreshUI(const IShopViewData& data, GameConfig::ShopItemType tab);

    // The controller on this object (null before the tree is built).
    ShopController* controller() const;

private:
    bool bound_ = false;
};
