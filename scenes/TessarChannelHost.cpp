/*
 * Calls through the bridge land in the lambdas set up by Register, which log the method name, take
 * the mode configured for the operation where it has one, and send the outcome as a message to the
 * manager object. The value returned over the bridge is true for each registered method, so it
 * says nothing about success. One process-wide instance holds the configuration, the call log and
 * the in-memory archives; a new mode counts from the next call on. Archives live in a file when a
 * folder is set, otherwise in a map keyed by open id.
 */
#include "scenes/TessarChannelHost.h"

#include "channel/TessarData.h"
#include "channel/TessarManager.h"
#include "engine/platform/Bridge.h"
#include "engine/platform/Files.h"
#include "engine/core/Log.h"
#include "scenes/AdActivityPanel.h"

namespace {
void Send(const std::string& method, const std::string& text) {
    eng::SendMessage(TessarManager::kObjectName, method, text);
}
}  // namespace

// Built on first use. ResetForTests assigns over this same object, so references to it stay valid
// across a reset.
TessarChannelHost& TessarChannelHost::Instance() {
    static TessarChannelHost host;
    return host;
}

// An exact, case-sensitive lookup: "login" gives Op::Login, while "Login" or an empty string gives
// nullopt, which the caller has to handle.
std::optional<TessarChannelHost::Op> TessarChannelHost::ParseOp(const std::string& name) {
    static const std::map<std::string, Op> names = {
        {"init", Op::Init},          {"login", Op::Login},       {"archive", Op::Archive}, {"save", Op::Save},
        {"reward", Op::RewardVideo}, {"userinfo", Op::UserInfo}, {"jump", Op::JumpInfo},
    };
    auto it = names.find(name);
    return it == names.end() ? std::nullopt : std::optional<Op>(it->second);
}

// Replaces the configuration as a whole: modes set earlier through SetMode are lost unless the new
// one carries them. The call log, the save counter and the in-memory archives stay.
void TessarChannelHost::Configure(Config config) {
    config_ = std::move(config);
}

TessarChannelHost::Mode TessarChannelHost::ModeOf(Op op) const {
    auto it = config_.modes.find(op);
    return it == config_.modes.end() ? Mode::Answer : it->second;
}

// The open id goes into the file name as it stands: folder "data" and id "p1" give
// "data/tessar_archive_p1.json".
std::string TessarChannelHost::ArchiveFile(const std::string& folder, const std::string& openId) {
    return folder + "/tessar_archive_" + openId + ".json";
}

std::string TessarChannelHost::ArchivePath() const {
    // An empty path is the signal for Archive and SetArchive to use memoryArchive_ instead of a
    // file.
    if (config_.archiveFolder.empty()) return {};
    return ArchiveFile(config_.archiveFolder, config_.openId);
}

std::string TessarChannelHost::Archive() const {
    std::string path = ArchivePath();
    if (path.empty()) {
        auto it = memoryArchive_.find(config_.openId);
        return it == memoryArchive_.end() ? std::string() : it->second;
    }
    // A read that yields nothing gives "", the same result as for an id that has no archive yet.
    return eng::Files::ReadAll(path).value_or("");
}

void TessarChannelHost::SetArchive(const std::string& json) {
    std::string path = ArchivePath();
    if (path.empty()) {
        memoryArchive_[config_.openId] = json;
        return;
    }
    eng::Files::MakeDirs(config_.archiveFolder);
    if (!eng::Files::ReplaceAtomically(path, json))
        eng::Log::Error("channel stand-in: the archive could not be stored");
}

void TessarChannelHost::Answer(Op op, const std::string& method, const std::string& text,
                               const std::string& failMethod) {
    // Fail with an empty failMethod sends nothing, so for the user-information and jump operations
    // it looks the same to the game as Silent.
    switch (ModeOf(op)) {
        case Mode::Answer:
            Send(method, text);
            break;
        case Mode::Fail:
            if (!failMethod.empty()) Send(failMethod, config_.failText);
            break;
        case Mode::Silent:
            break;
    }
}

void TessarChannelHost::Register() {
    // Wraps a method so that its name is logged before it runs; calls in Fail or Silent mode are
    // therefore recorded too. The lambda keeps only the pointer to the name, which must outlive
    // the registration, as a string literal does.
    auto record = [](const char* name, eng::BridgeMethod method) {
        return std::pair<const std::string, eng::BridgeMethod>(name,
                                                               [name, method](const eng::BridgeArgs& a) {
                                                                   Instance().calls.push_back(name);
                                                                   return method(a);
                                                               });
    };
    auto text = [](const eng::BridgeArgs& a, size_t i) {
        // A missing argument reads as "" instead of indexing past the end.
        return i < a.size() ? eng::BridgeText(a[i]) : std::string();
    };
    eng::Bridge::RegisterClass(
        TessarManager::kChannelClass,
        {
            record("init",
                   [](const eng::BridgeArgs&) {
                       Instance().Answer(Op::Init, "OnTSRInitSuccess", R"({"channel":"tessar-standin"})",
                                         "OnTSRInitFailed");
                       return eng::BridgeValue{true};
                   }),
            record("login",
                   [](const eng::BridgeArgs&) {
                       TessarChannelHost& h = Instance();
                       TessarLoginResult r;
                       // All identities derive from the open id, so the same id logs in as the
                       // same user each time: "p1" gives user "uid_p1" and token "token_p1".
                       r.userInfo = {"uid_" + h.config_.openId, "session_" + h.config_.openId,
                                     h.config_.openId, "union_" + h.config_.openId};
                       r.token = "token_" + h.config_.openId;
                       h.Answer(Op::Login, "OnLoginSuccess", r.ToJson(), "OnLoginFailed");
                       return eng::BridgeValue{true};
                   }),
            record("getCloudArchive",
                   [](const eng::BridgeArgs&) {
                       // Having no archive is still a success: the message then carries an empty
                       // text, and the failure message is left to Fail mode.
                       Instance().Answer(Op::Archive, "OnGetCloudArchive", Instance().Archive(),
                                         "OnGetCloudArchiveFailed");
                       return eng::BridgeValue{true};
                   }),
            record("saveCloudArchive",
                   [text](const eng::BridgeArgs& a) {
                       TessarChannelHost& h = Instance();
                       // Only Answer mode stores, so a save told to fail or stay silent leaves the
                       // previous archive and the counter as they were. Storing comes before the
                       // reply, so a read that follows the success message finds the new text.
                       if (h.ModeOf(Op::Save) == Mode::Answer) {
                           h.SetArchive(text(a, 0));
                           ++h.savesStored;
                       }
                       h.Answer(Op::Save, "OnSaveCloudArchive", "", "OnSaveCloudArchiveFailed");
                       return eng::BridgeValue{true};
                   }),
            record("setUserInfo",
                   [](const eng::BridgeArgs&) {
                       Instance().Answer(Op::UserInfo, "OnSetUserInfoSuccess", "", "");
                       return eng::BridgeValue{true};
                   }),
            record("reportActive", [](const eng::BridgeArgs&) { return eng::BridgeValue{true}; }),
            record("reportCreateRole", [](const eng::BridgeArgs&) { return eng::BridgeValue{true}; }),
            record("getIaaJumpInfo",
                   [](const eng::BridgeArgs&) {
                       Instance().Answer(Op::JumpInfo, "OnGetIaaJumpInfoComplete",
                                         Instance().config_.jumpList, "");
                       return eng::BridgeValue{true};
                   }),
            record("showRewardVideo",
                   [](const eng::BridgeArgs&) {
                       TessarChannelHost& h = Instance();
                       // The mode is handled here rather than in Answer because success has no
                       // immediate message: the result is known only when the panel closes.
                       Mode mode = h.ModeOf(Op::RewardVideo);
                       if (mode == Mode::Silent) return eng::BridgeValue{true};
                       if (mode == Mode::Fail) {
                           Send("OnRewardAdFailed", h.config_.failText);
                           return eng::BridgeValue{true};
                       }
                       bool shown = AdActivityPanel::Open(
                           AdActivityPanel::Kind::RewardVideo,
                           [](bool watchedToEnd) { Send("OnRewardAdClose", watchedToEnd ? "1" : "0"); });
                       // Without this message a video that could not open would leave the game
                       // waiting for a close.
                       if (!shown) Send("OnRewardAdFailed", "暂无可播放的广告");
                       return eng::BridgeValue{true};
                   }),
        });
}
