#pragma once
// Game-side face of the Douyin host extras. The desktop build has no host: calls are kept locally.
class TiktokUtility {
public:
    // Reports the week's coins to the host's weekly ranking.
    static void SetRankListMoney(int weekMoney);
    static int LastRankListMoney();
};
