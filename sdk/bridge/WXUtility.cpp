/*
 * Forwards a share when the configured host is WeChat, and leaves both update calls empty.
 */
#include "sdk/bridge/WXUtility.h"

#include "sdk/bridge/HostStandIn.h"

void WXUtility::OnShareAppMessage(const std::string& title, const std::string& imageUrlId) {
    HostStandIn& host = HostStandIn::Instance();
    if (host.kind() == HostStandIn::Kind::WeChat) host.Share(title, imageUrlId);
}
void WXUtility::UpdateWeChatApp() {}
void WXUtility::UpdateManager() {}
