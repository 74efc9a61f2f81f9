#pragma once
// Why a rewarded video is asked for. Requests pass the member's name as text
// (`RewardAdPointName(RewardAdPoint::三倍结算)` is "三倍结算").
#include <optional>
#include <string>

enum class RewardAdPoint {
    增加容量 = 0,  // enlarge the fish bag
    加鱼饵 = 1,    // add bait
    工具强化 = 2,  // gear upgrade paid by advert
    一键喂饱 = 3,  // feed the customer at once
    解锁皮肤 = 4,  // unlock a skin
    三倍结算 = 5,  // triple the settlement
};

// The member's name; an out-of-range value gives an empty text.
std::string RewardAdPointName(RewardAdPoint point);
// The member named by `name`, if any.
std::optional<RewardAdPoint> RewardAdPointFromName(const std::string& name);
