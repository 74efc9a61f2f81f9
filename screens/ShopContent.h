#pragma once
// The shop's item panel: the gear picture, name, pips of the current model, attribute, price and
// the upgrade button, the lock panel of the light and sinker tabs, and the sinker switch.
#include <functional>
#include <memory>
#include <vector>

#include "data/GameConfig.h"
#include "data/IShopViewData.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ShopContent : public eng::Component {
public:
    // Icon frames by tab (reference units) and the icon animation.
    static constexpr eng::Vec2 kHookFrame{120, 220};
    static constexpr eng::Vec2 kRodFrame{100, 220};
    static constexpr eng::Vec2 kOtherFrame{170, 170};
    static constexpr float kRodTurn = -45;
    static constexpr float kIconBigScale = 1.7f;
    static constexpr float kIconScale = 1.5f;
    static constexpr float kIconStepSeconds = 0.2f;
    // A bought level lights the gear and its value up for a moment.
    static constexpr float kBoughtSeconds = 0.8f;
    static constexpr float kBoughtGlow = 0.9f;  // the glows' peak opacity
    // The knife record shown with its own picture.
    static constexpr int kKnife40mId = 20;

    // Scene content.
    eng::Ref<eng::Image> icon;
    std::vector<eng::Ref<eng::Image>> progresses;
    eng::Ref<eng::GameObject> progressRow;
    eng::Ref<eng::GameObject> maxLabel;
    eng::Ref<eng::Text> attLabel;
    eng::Ref<eng::Text> priceLabel;
    eng::Ref<eng::GameObject> pricePanel;
    eng::Ref<eng::Text> nameLabel;
    eng::Ref<eng::Text> lockLabel;
    eng::Ref<eng::GameObject> upgradeButton;
    std::shared_ptr<eng::Sprite> progressIcons[2];  // [0] empty, [1] filled
    eng::Ref<eng::GameObject> adGo;
    eng::Ref<eng::GameObject> locked;
    eng::Ref<eng::GameObject> unlocked;
    eng::Ref<eng::GameObject> btnOn;
    eng::Ref<eng::GameObject> btnOff;
    eng::Ref<eng::GameObject> knifeIcon_40m;
    eng::Ref<eng::Image> iconGlow, valueGlow;  // soft light behind the gear and its value; clear at rest
    std::function<void()> OnItemUpgrade;
    eng::SequenceHandle iconAniSequence;

    void OnDestroy() override;

    // Binds the upgrade button and hides the sinker switch.
    void InitUI();
    void RefreshUI(const IShopViewData& data, GameConfig::ShopItemType tab);
    // The level's description with the next level's value after an arrow ("…\n30 m  →  35 m"); the
    // description alone at the top level.
    static std::string WithNextLevel(const IShopViewData& data, GameConfig::ShopItemType tab);
    // A level was bought: the glows swell and fade, the value pops.
    void ShowBought();
    void SetProgress(int n);
    void ShowLock(bool show);
    void SetlockLabel(const std::string& text);
    // 1 shows btnOn, 0 shows btnOff, anything else hides both.
    void ShowOnOff(int type);

private:
    void PlaceIcon(GameConfig::ShopItemType tab);
    bool bound_ = false;
};
