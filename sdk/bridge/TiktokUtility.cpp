#include "sdk/bridge/TiktokUtility.h"

namespace {
int g_lastRankMoney = 0;
}

void TiktokUtility::SetRankListMoney(int weekMoney) { g_lastRankMoney = weekMoney; }
int TiktokUtility::LastRankListMoney() { return g_lastRankMoney; }
