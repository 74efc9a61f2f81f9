/*
 * Passes the shortcut and feed calls to the Douyin host and keeps the last rank list values in two
 * file-level variables. The remaining operations are empty or give a fixed answer, so callers can
 * use them on any platform.
 */
#include "sdk/bridge/TiktokUtility.h"

#include "core/AreaManager.h"
#include "sdk/bridge/HostStandIn.h"

namespace {
int g_lastRankMoney = 0;
std::string g_lastRankName;

// The Douyin host, when the game runs in one (the stand-in configured as Douyin).
HostStandIn* Douyin() {
    HostStandIn& host = HostStandIn::Instance();
    return host.kind() == HostStandIn::Kind::Douyin ? &host : nullptr;
}
}  // namespace

void TiktokUtility::TTAddShortcut(const std::function<void()>& callback) {
    // The lambda copies the callback, since the host's answer may come after the caller's
    // reference has ended.
    if (HostStandIn* host = Douyin())
        host->AddShortcut([callback](bool added) {
            // A declined shortcut is silent: the callback runs on success only.
            if (added && callback) callback();
        });
}
bool TiktokUtility::CanAddShortcut() {
    // False even in the Douyin host, although TTAddShortcut does forward there.
    return false;
}
// The callback is not invoked, so a caller must not wait for an answer.
void TiktokUtility::CheckAddShortcut(const std::function<void(bool)>&) {}

std::string TiktokUtility::RankListName() {
    // With CurrentArea at 3 the name is "海域3".
    return "海域" + std::to_string(AreaManager::single().CurrentArea);
}

void TiktokUtility::SetRankListMoney(int count) {
    g_lastRankMoney = count;
    // The name is fixed at this moment; if the area changes later, the stored one stays until the
    // next rank list call for money.
    g_lastRankName = RankListName();  // nothing is sent on this platform
}
void TiktokUtility::GetRankListMoney() {
    // Refreshes the name alone and leaves the last coin count as it was.
    g_lastRankName = RankListName();
}
void TiktokUtility::SetRankListScale(int) {}
void TiktokUtility::GetRankListScale() {}
void TiktokUtility::RequestFeed(const std::function<void()>& success, const std::function<void()>& failed) {
    if (HostStandIn* host = Douyin()) host->RequestFeedSubscribe(success, failed);
}
void TiktokUtility::CheckFeedSubscribeStatus(const std::function<void(bool)>& success,
                                             const std::function<void()>& failed) {
    if (HostStandIn* host = Douyin()) host->CheckFeedSubscribeStatus(success, failed);
}
void TiktokUtility::OnFeedStatusChange() {}
void TiktokUtility::OffFeedStatusChange() {}
void TiktokUtility::Read_LaunchOption() {}
void TiktokUtility::ReportScene() {}
void TiktokUtility::CheckNewVersion() {}
int TiktokUtility::LastRankListMoney() {
    return g_lastRankMoney;
}
const std::string& TiktokUtility::LastRankListName() {
    return g_lastRankName;
}
