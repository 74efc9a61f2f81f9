#pragma once
// The shop's state: the tab shown and the gear record of the player's level on it, and the
// upgrade rules (coins when there are enough, a rewarded advert otherwise).
#include <functional>
#include <memory>
#include <string>

#include "data/GameConfig.h"
#include "data/IShopViewData.h"

class ShopModel {
public:
    using Tab = GameConfig::ShopItemType;
    static constexpr int kTabCount = 6;

    Tab CurrentTab = Tab::Knife;
    // The record of the current tab at the player's level; null until a lookup succeeded. A failed
    // lookup keeps the previous record, so the panel keeps its contents.
    std::shared_ptr<const IShopViewData> shopViewData;
    // Raised after shopViewData was loaded.
    std::function<void()> OnDataChanged;
    // Raised after a level rose (paid or by advert).
    std::function<void()> OnUpgraded;

    // Loads the record of the current tab (the knife for a tab outside 1..5); without one, the tip
    // "获取强化异常，请联系客服！\n{0}" with the tab's name.
    void RefreshData();
    void SwitchTab(Tab tab);
    // Pays with coins when Money >= Price, else asks for the advert "工具强化".
    void Upgrade();
    // Raises the current tab's level by one (nothing at the table's top level); a paid upgrade
    // takes the price first. An advert upgrade is saved at once, a paid one when the shop closes.
    void UpgradeItemWithAd(bool isAd);

    // "Knife", "Rod", "Hook", "HookMaterial", "Sinker", "Light".
    static std::string TabName(Tab tab);
    // The gear record of the tab at `level` (clamped by the tables), null without tables.
    static std::shared_ptr<const IShopViewData> RecordAt(Tab tab, int level);
    // The player's level of the tab's gear and the table's top level.
    static int Level(Tab tab);
    static int MaxLevel(Tab tab);
    // `format` with every "{0}" replaced by `value` (texts from the localisation table may carry
    // any braces, so no formatting library reads them).
    static std::string FillIn(const std::string& format, const std::string& value);

private:
    static void SetLevel(Tab tab, int level);
    // The record on show belongs to the current tab (after a failed lookup it is another tab's).
    bool RecordIsCurrent() const { return shopViewData && dataTab_ == CurrentTab; }

    Tab dataTab_ = Tab::Knife;
    // Lets the advert's reward find out whether this model still exists.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
