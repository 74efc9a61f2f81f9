#pragma once
// The game's enumerations. Their values are written in the tables and the saves, so they never change.

class GameConfig {
public:
    // Day format of the event dates in the "Config" table.
    static constexpr const char* DateFormat = "yyyy-MM-dd";

    // What an on-screen counter shows.
    enum class MoneyType { FishMeatCount = 0, FishCount = 1, Money = 2, Bait = 3 };

    // Catch kind: the `type` cell of a fish row.
    enum class FishType { Fish = 1, ActivityFish = 2, SeaFood = 3, ActivityItem = 4, DragonScaleChest = 5 };

    // Prop ids of rewards and exchange offers.
    enum class PropType { Money = 101, Bait = 102 };

    // Shop tabs, in tab order.
    enum class ShopItemType { Knife = 0, Rod = 1, Hook = 2, HookMaterial = 3, Sinker = 4, Light = 5 };

    // `unlockType` of a role or ship; any other value is a free claim.
    enum class SkinUnlockConfig { depth = 2, ads = 3, activity = 4 };
};
