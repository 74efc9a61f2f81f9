/*
 * Plays the host by recording the calls made to it and answering through their callbacks, either
 * at once from the configuration or later through ask when that is set. Login, Share and
 * NavigateToSidebar hand over to ask; the other calls here do not consult it. A silenced call is
 * still recorded, then returns without a callback. Storage, counters and the recording state live
 * in the single instance and survive Configure, which replaces the configuration alone.
 */
#include "sdk/bridge/HostStandIn.h"

#include "engine/core/Log.h"

HostStandIn& HostStandIn::Instance() {
    static HostStandIn host;
    return host;
}

void HostStandIn::Configure(Config config) {
    config_ = std::move(config);
}

// The match is exact, so "WeChat" is rejected. An unknown name returns false and leaves out
// untouched, which keeps the caller's default.
bool HostStandIn::ParseKind(const std::string& name, Kind& out) {
    static const std::pair<const char*, Kind> table[] = {{"none", Kind::None},
                                                         {"wechat", Kind::WeChat},
                                                         {"douyin", Kind::Douyin},
                                                         {"kuaishou", Kind::Kuaishou}};
    for (const auto& [n, k] : table)
        if (name == n) {
            out = k;
            return true;
        }
    return false;
}

std::string HostStandIn::HostCode(Kind kind) {
    switch (kind) {
        case Kind::WeChat:
            return "wx";
        case Kind::Douyin:
            return "tt";
        case Kind::Kuaishou:
            return "ks";
        default:
            return {};
    }
}

void HostStandIn::Login(std::function<void(const std::string&)> success,
                        std::function<void(const std::string&)> fail) {
    calls.push_back("login");
    if (Silent("login")) return;
    if (ask) {
        // Copied now, so the failure text does not depend on the configuration in force when the
        // answer comes.
        const std::string error = config_.loginError;
        ask("login", "", [success, fail, error](const std::string& code) {
            if (!code.empty() && success) success(code);
            if (code.empty() && fail) fail(error);
        });
        return;
    }
    if (config_.loginFails) {
        if (fail) fail(config_.loginError);
        return;
    }
    // The counter rises before use, so with the default code the first two logins give
    // "hostcode-1" and "hostcode-2". Failed logins and those answered through ask do not advance
    // it.
    if (success) success(config_.loginCode + "-" + std::to_string(++logins_));
}

void HostStandIn::SetStorage(const std::string& key, const std::string& value) {
    calls.push_back("setStorage");
    storage_[key] = value;
}

std::string HostStandIn::GetStorage(const std::string& key) const {
    auto it = storage_.find(key);
    // A missing key and a stored empty text read the same.
    return it == storage_.end() ? std::string() : it->second;
}

void HostStandIn::Share(const std::string& title, const std::string& imageUrlId) {
    calls.push_back("share");
    shares.push_back(title + "|" + imageUrlId);
    // The answer is ignored, because a share reports nothing back to its caller.
    if (ask) ask("share", title, [](const std::string&) {});
}

void HostStandIn::NavigateToSidebar(std::function<void()> success) {
    calls.push_back("sidebar");
    if (ask) {
        // An answer other than "enter" runs no callback, so callers must not wait for one.
        ask("sidebar", "", [success](const std::string& answer) {
            if (answer == "enter" && success) success();
        });
        return;
    }
    if (success) success();
}

void HostStandIn::AddShortcut(std::function<void(bool)> done) {
    calls.push_back("shortcut");
    if (Silent("shortcut")) return;
    if (done) done(true);
}

void HostStandIn::StartRecord(int /*maxSeconds*/, bool /*audio*/, std::function<void()> onStart,
                              std::function<void(int, const std::string&)> onError) {
    calls.push_back("startRecord");
    if (Silent("record")) return;
    // A second start is refused with code 1 and leaves the running recording as it is.
    if (recording_) {
        if (onError) onError(1, "already recording");
        return;
    }
    recording_ = true;
    if (onStart) onStart();
}

void HostStandIn::StopRecord(std::function<void(const std::string&)> onStop) {
    calls.push_back("stopRecord");
    // A stop with nothing recording does not run onStop and uses up no clip number.
    if (Silent("record") || !recording_) return;
    recording_ = false;
    if (onStop) onStop("ttfile://temp/clip_" + std::to_string(++clips_) + ".mp4");
}

void HostStandIn::CheckFeedSubscribeStatus(std::function<void(bool)> success,
                                           std::function<void()> /*failed*/) {
    calls.push_back("feedCheck");
    if (Silent("feedCheck")) return;
    if (success) success(config_.subscribed);
}

void HostStandIn::RequestFeedSubscribe(std::function<void()> success, std::function<void()> failed) {
    calls.push_back("feedSubscribe");
    if (Silent("feedSubscribe")) return;
    if (config_.canSubscribe) {
        // Written into the configuration itself, so the next status check reports true.
        config_.subscribed = true;
        if (success) success();
    } else if (failed) {
        failed();
    }
}

void HostStandIn::ShowModal(const std::string& title, const std::string& content) {
    calls.push_back("showModal");
    modals.push_back({title, content});
    eng::Log::Info("host dialog: " + title);
    // Comes after the recording and logging, so a dialog is still listed in modals when no drawing
    // hook is set.
    if (showDialog) showDialog(title, content);
}
