/*
 * Maps reward points to names and back through one table, whose entries must stay in enumerator
 * order.
 */
#include "sdk/ads/RewardAdPoint.h"

#include <array>

namespace {
constexpr std::array<const char*, 6> kNames = {"增加容量", "加鱼饵",   "工具强化",
                                               "一键喂饱", "解锁皮肤", "三倍结算"};
}

std::string RewardAdPointName(RewardAdPoint point) {
    auto index = static_cast<size_t>(point);
    // A negative value casts to a huge size_t, so this one check catches both ends.
    if (index >= kNames.size()) return {};
    return kNames[index];
}

std::optional<RewardAdPoint> RewardAdPointFromName(const std::string& name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i]) return static_cast<RewardAdPoint>(i);
    return std::nullopt;
}
