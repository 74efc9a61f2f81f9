/*
 * Turns the channel SDK's messages into three separate exchanges: login followed by the archive,
 * archive uploads, and rewarded videos. step_ names the login answer being waited for, and
 * attempt_ is raised whenever such a wait begins or ends, so an outdated time-out recognises
 * itself. An upload runs from UploadData or UploadUnionData through Serialize and SaveCloudArchive
 * into the queue, which calls SendArchive; the channel's answer then closes it in ArchiveAnswered.
 * Native calls all pass through Call, and where an answer is awaited a false result counts as a
 * failure at once.
 */
#include "channel/TessarManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "ui/Tips.h"

TessarManager* TessarManager::CreateHost() {
    if (TessarManager* existing = Instance()) return existing;
    eng::GameObject* go = eng::GameObject::Create(kObjectName);
    return go->AddComponent<TessarManager>();
}

void TessarManager::Awake() {
    // A copy that loses the claim leaves before it registers anything, so channel messages are not
    // handled twice.
    if (!ClaimSingleton()) return;
    uploads_.SetOwner(this);
    // The channel may answer before Start ran; the handlers are there from the beginning.
    auto on = [this](const char* method, void (TessarManager::*handler)(const std::string&)) {
        eng::RegisterMessageHandler(this, method,
                                    [this, handler](const std::string& text) { (this->*handler)(text); });
    };
    on("OnTSRInitSuccess", &TessarManager::OnTSRInitSuccess);
    on("OnTSRInitFailed", &TessarManager::OnTSRInitFailed);
    on("OnLoginSuccess", &TessarManager::OnLoginSuccess);
    on("OnLoginFailed", &TessarManager::OnLoginFailed);
    on("OnGetCloudArchive", &TessarManager::OnGetCloudArchive);
    on("OnGetCloudArchiveFailed", &TessarManager::OnGetCloudArchiveFailed);
    on("OnSaveCloudArchive", &TessarManager::OnSaveCloudArchive);
    on("OnSaveCloudArchiveFailed", &TessarManager::OnSaveCloudArchiveFailed);
    on("OnRewardAdClose", &TessarManager::OnRewardAdClose);
    on("OnRewardAdFailed", &TessarManager::OnRewardAdFailed);
    on("OnGetIaaJumpInfoComplete", &TessarManager::OnGetIaaJumpInfoComplete);
    // Registered apart from the others because its handler takes no text and does not fit the
    // helper's signature.
    eng::RegisterMessageHandler(this, "OnSetUserInfoSuccess",
                                [this](const std::string&) { OnSetUserInfoSuccess(); });
}

void TessarManager::OnDestroy() {
    // The handlers capture this, so they have to go before the object does.
    eng::UnregisterMessageHandlers(this);
    PersistentSingleton::OnDestroy();
}

eng::BridgeValue TessarManager::Call(const std::string& method, const eng::BridgeArgs& args) {
    // The false lets callers that wait for an answer fail immediately instead of sitting out the
    // time-out. Calls that expect nothing back, such as reportActive, ignore it.
    if (!eng::Bridge::HasClass(kChannelClass)) {
        eng::Log::Errorf("TSR SDK 不可用: {0}", method);
        return false;
    }
    return eng::Bridge::CallStaticArgs(kChannelClass, method, args);
}

// ---- towards the channel SDK ----
void TessarManager::InitTSRSDK() {
    Call("init");
}

void TessarManager::LoginAndGetServerData(std::function<void(const std::string&)> success,
                                          std::function<void(const std::string&)> failed) {
    loginSuccess = std::move(success);
    loginFailed = std::move(failed);
    // The step is set before ArmTimeout, which copies it, and both precede the native call. If
    // that call is refused, Fail must find a login waiting, or loginFailed would not be told.
    step_ = LoginStep::Login;
    ArmTimeout("登录");
    if (!eng::BridgeBool(Call("login"), true)) Fail("TSR SDK 不可用");
}

void TessarManager::LoginAndGetCloudArchive(const std::string& loginData) {
    StartCoroutine(ArchiveStep(loginData));
}

// Takes the text by value: the routine resumes a frame later, when a string held by the caller may
// be gone.
eng::Routine TessarManager::ArchiveStep(std::string loginData) {
    co_await eng::NextFrame{};
    if (step_ != LoginStep::Archive) co_return;  // the login failed meanwhile
    // The login's time-out was already ended in OnLoginSuccess, so the archive gets a full
    // answerSeconds of its own.
    ArmTimeout("读取存档");
    if (!eng::BridgeBool(Call("getCloudArchive", {loginData}), true)) Fail("TSR SDK 不可用");
}

void TessarManager::SaveCloudArchive(const std::string& userDataJson, const std::string& showDataJson) {
    // The show text is kept beside the queue rather than in it, so a retry sends whatever was
    // stored last. answerSeconds is copied on each upload, so a changed value applies from the
    // next one.
    uploadShow_ = showDataJson;
    uploads_.answerSeconds = answerSeconds;
    uploads_.Put("archive", userDataJson);
}

void TessarManager::SendArchive(const std::string& text, UploadQueue::Done done) {
    // Stored before the call, because a refusal is answered on the spot through ArchiveAnswered,
    // which needs it.
    saveDone_ = std::move(done);
    if (!eng::BridgeBool(Call("saveCloudArchive", {text, uploadShow_}), true))
        ArchiveAnswered("TSR SDK 不可用");
}

void TessarManager::ArchiveAnswered(const std::string& err) {
    // Taken out and cleared before it runs: done may lead straight to another SendArchive, and
    // clearing afterwards would wipe that upload's callback. An empty err means success, and an
    // answer with no upload waiting does nothing.
    UploadQueue::Done done = std::move(saveDone_);
    saveDone_ = nullptr;
    if (done) done(err);
}

void TessarManager::SetUserInfo() {
    Call("setUserInfo", {userInfo.uid, userInfo.openid});
}

void TessarManager::ReportActive() {
    Call("reportActive");
}

void TessarManager::ReportCreateRole() {
    Call("reportCreateRole");
}

void TessarManager::GetIaaJumpInfo() {
    Call("getIaaJumpInfo");
}

void TessarManager::ArmTimeout(const std::string& what) {
    // The timer is not cancelled but outdated by the counter. A first login arms attempt 1; its
    // answer raises the counter to 2 and the archive wait to 3, so when the first timer fires it
    // compares 1 with 3 and does nothing.
    uint64_t attempt = ++attempt_;
    LoginStep step = step_;
    eng::DelayedCall(
        answerSeconds,
        [this, attempt, step, what] {
            if (attempt == attempt_ && step_ == step) Fail("TSR SDK " + what + "超时");
        },
        true, this);
}

// Sends failures found on this side through the handler for the channel's own failure message, so
// both reset the step and outdate the time-out in the same place.
void TessarManager::Fail(const std::string& err) {
    OnLoginFailed(err);
}

// ---- data ----
bool TessarManager::ParseServerData(const std::string& serverJsonData) {
    // Empty text is a player without an archive, not an error: a default one is put in place and
    // later uploads are allowed.
    if (serverJsonData.empty()) {
        serverData = TessarServerData{};
        return true;
    }
    serverData = TessarServerData::Parse(serverJsonData);
    if (!serverData) eng::Log::Error("TSR SDK 云存档无法读取");
    return serverData.has_value();
}

// Empty both for an unreadable archive and for one without a union save. OnGetCloudArchive can
// read it as a new player only because ParseServerData succeeded just before.
std::string TessarManager::GetUnionData() const {
    return serverData ? serverData->unionData : std::string();
}

std::optional<std::string> TessarManager::GetCrrentAreaData(int index) const {
    if (!serverData || !serverData->areasData) return std::nullopt;
    const auto& areas = *serverData->areasData;
    // The size is cast to int so that a negative index is compared as a negative number. With
    // three areas, 0 to 2 are valid and the rest give nullopt.
    if (index < 0 || index >= static_cast<int>(areas.size())) return std::nullopt;
    return areas[static_cast<size_t>(index)];
}

void TessarManager::UploadData(const std::string& userDataJson, int index) {
    if (userDataJson.empty()) {
        eng::Log::Error("上传数据为空");
        return;
    }
    if (!serverData || !serverData->areasData) {
        eng::Log::Error("serverData 或 areasData 未初始化");
        return;
    }
    if (index < 0) {
        eng::Log::Errorf("无效的索引值: {0}", index);
        return;
    }
    auto& areas = *serverData->areasData;
    // With two areas kept, index 1 replaces the second and index 2 appends a third.
    if (index < static_cast<int>(areas.size()))
        areas[static_cast<size_t>(index)] = userDataJson;
    else
        areas.push_back(userDataJson);  // never a gap: a later area follows the last one kept
    Serialize();
}

void TessarManager::UploadUnionData(const std::string& userDataJson) {
    if (userDataJson.empty()) {
        eng::Log::Error("上传数据为空");
        return;
    }
    // Needs no areasData, unlike UploadData, since only the union text is replaced; Serialize
    // still sends the whole archive.
    if (!serverData) {
        eng::Log::Error("serverData 或 areasData 未初始化");
        return;
    }
    serverData->unionData = userDataJson;
    Serialize();
}

// Callers must have checked serverData, which is dereferenced here without a test. If ToJson
// throws, nothing is sent, but the change stays in memory and goes out with the next upload that
// succeeds in serializing.
void TessarManager::Serialize() {
    std::string text;
    try {
        text = serverData->ToJson();
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("数据序列化失败: ") + e.what());
        return;
    }
    SaveCloudArchive(text, "");
}

// ---- messages ----
void TessarManager::OnTSRInitSuccess(const std::string& json) {
    eng::Log::Info("TSR SDK 初始化成功：" + json);
}

void TessarManager::OnTSRInitFailed(const std::string& err) {
    eng::Log::Error("TSR SDK 初始化失败：" + err);
}

void TessarManager::OnLoginSuccess(const std::string& resultData) {
    if (step_ != LoginStep::Login) {
        eng::Log::Warning("TSR SDK 登录结果无人等待，已忽略");
        return;
    }
    auto result = TessarLoginResult::Parse(resultData);
    // An empty open id is refused as well, because it is what requests the archive and what
    // loginSuccess receives.
    if (!result || result->userInfo.openid.empty()) {
        Fail("TSR SDK 登录结果无法读取");
        return;
    }
    // Has to be filled before SetUserInfo, which reads the uid and open id from it.
    userInfo = result->userInfo;
    token = result->token;
    eng::Log::Info("TSR SDK 登录成功：" + userInfo.openid);
    SetUserInfo();
    ReportActive();
    // Must be set before the archive routine resumes, as ArchiveStep leaves on finding another
    // step.
    step_ = LoginStep::Archive;
    ++attempt_;  // the login's time-out is over
    LoginAndGetCloudArchive(userInfo.openid);
}

void TessarManager::OnLoginFailed(const std::string& err) {
    // Read before the reset below, which comes before the callback so that loginFailed can start a
    // new login without having its step overwritten.
    bool waiting = step_ != LoginStep::Idle;
    step_ = LoginStep::Idle;
    ++attempt_;
    eng::Log::Error("TSR SDK 登录失败：" + err);
    if (Tips* tips = Tips::Instance())
        tips->ShowDialog(
            err, [] {}, [] {}, "提示", "重试", "", false);
    // The start-up variant replaces the dialog with its own, whose button logs in again.
    if (waiting && loginFailed) loginFailed(err);
}

void TessarManager::OnGetCloudArchive(const std::string& json) {
    if (step_ != LoginStep::Archive) {
        eng::Log::Warning("TSR SDK 云存档无人等待，已忽略");
        return;
    }
    if (!ParseServerData(json)) {
        Fail("读取存档失败");
        return;
    }
    // The wait is closed before the success callback, so whatever that callback starts finds the
    // login idle and the archive's time-out outdated.
    step_ = LoginStep::Idle;
    ++attempt_;
    if (GetUnionData().empty()) ReportCreateRole();  // a player new to the channel
    GetIaaJumpInfo();
    if (loginSuccess) loginSuccess(userInfo.openid);
}

void TessarManager::OnGetCloudArchiveFailed(const std::string& err) {
    if (step_ != LoginStep::Archive) return;
    Fail(err.empty() ? "读取存档失败" : err);
}

void TessarManager::OnSaveCloudArchive(const std::string&) {
    ArchiveAnswered("");
}

void TessarManager::OnSaveCloudArchiveFailed(const std::string& err) {
    // An empty text would be taken for success by ArchiveAnswered, so a failure without a reason
    // gets one here.
    ArchiveAnswered(err.empty() ? "渠道未说明原因" : err);
}

void TessarManager::OnRewardAdClose(const std::string& ended) {
    // One answer per request: the pending reward is taken either way.
    RewardAction reward = std::move(rewardAdCallback);
    // Both callbacks are cleared before the reward runs, so a reward that opens another video
    // keeps the callbacks it has just stored. Only the text "1" pays out.
    rewardAdCallback = nullptr;
    rewardFailed_ = nullptr;
    if (ended == "1") {
        eng::Log::Info("TSR SDK 激励视频播放完成");
        if (reward) reward();
    } else {
        eng::Log::Info("TSR SDK 激励视频播放取消");
    }
}

void TessarManager::OnRewardAdFailed(const std::string& err) {
    eng::Log::Error("TSR SDK 激励视频失败：" + err);
    // The reward is dropped first, so a close message arriving after the failure pays nothing.
    rewardAdCallback = nullptr;
    FailedAction failed = std::move(rewardFailed_);
    rewardFailed_ = nullptr;
    if (failed) failed(err);
}

void TessarManager::OnGetIaaJumpInfoComplete(const std::string& json) {
    eng::Log::Info("TSR SDK 获取跳转配置信息成功：" + json);
    // The channel sends the bare list while Parse reads an object: [a,b] becomes
    // {"game_list":[a,b]}.
    auto parsed = ::GameList::Parse("{\"game_list\":" + json + "}");
    if (parsed && parsed->game_list) {
        gameList = std::move(*parsed);
    } else {
        eng::Log::Error("TSR SDK 获取跳转配置信息失败：");
        // A failed parse keeps the earlier list, which is then logged again. Without one there is
        // nothing to dereference below.
        if (!gameList.game_list) return;
    }
    eng::Log::Info("游戏列表：" + std::to_string(gameList.game_list->size()));
    for (const Tessar::GameData& g : *gameList.game_list) eng::Log::Info("游戏：" + g.game_name);
}

void TessarManager::OnSetUserInfoSuccess() {
    eng::Log::Info("TSR SDK SetUserInfo成功");
}

// ---- IAdsBridge ----
void TessarManager::ShowAppOpen(AdKeys) {}
void TessarManager::ShowInterstitial(AdKeys, std::optional<std::string>) {}

void TessarManager::ShowReward(AdKeys, RewardAction action, FailedAction failed,
                               std::optional<std::string> point) {
    // Both callbacks are stored before the call, since a refusal runs OnRewardAdFailed immediately
    // and that takes rewardFailed_.
    rewardAdCallback = std::move(action);  // the newest request wins
    rewardFailed_ = std::move(failed);
    point_name = point.value_or("");
    if (!eng::BridgeBool(Call("showRewardVideo", {point_name}), true)) OnRewardAdFailed("TSR SDK 不可用");
}

void TessarManager::ShowBanner(AdKeys) {}
void TessarManager::HideBanner(AdKeys) {}
void TessarManager::HideAllBanner() {}
void TessarManager::ShowCustomAd(AdKeys) {}
void TessarManager::HideCustomAd(AdKeys) {}
void TessarManager::HideAllCustomAd() {}
