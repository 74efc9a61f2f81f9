#pragma once
// The game-side manager of the Android distribution channel: holds the channel login and its cloud
// archive (one union save and one save per sea area), prepares uploads, receives the channel
// SDK's answers as messages by method name, and keeps the channel's game list for the
// cross-promotion panel. One copy lives from the loading scene on; a second destroys itself.
//
// The channel SDK is the native class kChannelClass, reached through the engine's bridge; it
// answers with messages to the object named kObjectName, on the main thread, in a later frame.
//
// Login (LoginAndGetServerData): login → OnLoginSuccess → the archive → OnGetCloudArchive → the
// stored success callback with the open id. Any failure, or no answer within kAnswerSeconds, ends
// in OnLoginFailed and the stored failure callback. Answers that come when nothing waits for them
// are logged and dropped.
//
// Uploads (UploadData, UploadUnionData) send the whole archive through an UploadQueue: the newest
// one wins and a failed or unanswered one goes again after a growing pause. Play never waits.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "channel/TessarData.h"
#include "data/UploadQueue.h"
#include "engine/platform/Bridge.h"
#include "engine/time/Routine.h"
#include "engine/core/Singleton.h"
#include "sdk/ads/IAdsBridge.h"

class TessarManager : public eng::PersistentSingleton<TessarManager>, public IAdsBridge {
public:
    static constexpr const char* kObjectName = "TessarManager";
    static constexpr const char* kChannelClass = "TSRSDK";
    static constexpr float kAnswerSeconds = 15.0f;  // real seconds a login or archive answer may take

    std::string token;  // session token of the login; never logged
    Tessar::UserInfo userInfo;
    std::function<void(const std::string&)> loginSuccess;  // with the open id
    std::function<void(const std::string&)> loginFailed;   // with the error text
    std::function<void()> rewardAdCallback;
    std::string point_name;
    // nullopt while the archive could not be read (then nothing is uploaded over it).
    std::optional<TessarServerData> serverData = TessarServerData{};
    ::GameList gameList;
    float answerSeconds = kAnswerSeconds;  // real seconds before an unanswered call counts as failed

    // A persistent object named kObjectName carrying the manager (or the one that exists).
    static TessarManager* CreateHost();

    void Awake() override;
    void OnDestroy() override;

    // ---- towards the channel SDK ----
    void InitTSRSDK();
    void LoginAndGetServerData(std::function<void(const std::string&)> success,
                               std::function<void(const std::string&)> failed);
    void LoginAndGetCloudArchive(const std::string& loginData);
    void SaveCloudArchive(const std::string& userDataJson, const std::string& showDataJson);
    void SetUserInfo();
    void ReportActive();
    void ReportCreateRole();
    void GetIaaJumpInfo();

    // ---- data ----
    const Tessar::UserInfo& UserInfo() const { return userInfo; }
    std::string UnionData() const { return GetUnionData(); }
    const ::GameList& GameList() const { return gameList; }
    // False (and serverData missing) when the text is not an archive.
    bool ParseServerData(const std::string& serverJsonData);
    std::string GetUnionData() const;
    std::optional<std::string> GetCrrentAreaData(int index) const;
    void UploadData(const std::string& userDataJson, int index);
    void UploadUnionData(const std::string& userDataJson);
    // An upload waits, is in flight or waits for its retry.
    bool UploadPending() const { return uploads_.Pending(); }

    // ---- messages from the channel SDK ----
    void OnTSRInitSuccess(const std::string& json);
    void OnTSRInitFailed(const std::string& err);
    void OnLoginSuccess(const std::string& resultData);
    void OnLoginFailed(const std::string& err);
    void OnGetCloudArchive(const std::string& json);
    void OnGetCloudArchiveFailed(const std::string& err);
    void OnSaveCloudArchive(const std::string& text);
    void OnSaveCloudArchiveFailed(const std::string& err);
    void OnRewardAdClose(const std::string& ended);
    void OnRewardAdFailed(const std::string& err);
    void OnGetIaaJumpInfoComplete(const std::string& json);
    void OnSetUserInfoSuccess();

    // ---- IAdsBridge: a rewarded video through the channel; the rest does nothing ----
    void ShowAppOpen(AdKeys key) override;
    void ShowInterstitial(AdKeys key, std::optional<std::string> point = std::nullopt) override;
    void ShowReward(AdKeys key, RewardAction action, FailedAction failed,
                    std::optional<std::string> point = std::nullopt) override;
    void ShowBanner(AdKeys key) override;
    void HideBanner(AdKeys key) override;
    void HideAllBanner() override;
    void ShowCustomAd(AdKeys key) override;
    void HideCustomAd(AdKeys key) override;
    void HideAllCustomAd() override;

private:
    enum class LoginStep { Idle, Login, Archive };

    eng::BridgeValue Call(const std::string& method, const eng::BridgeArgs& args = {});
    void ArmTimeout(const std::string& what);
    void Fail(const std::string& err);
    void Serialize();
    eng::Routine ArchiveStep(std::string loginData);
    void SendArchive(const std::string& text, UploadQueue::Done done);
    void ArchiveAnswered(const std::string& err);

    LoginStep step_ = LoginStep::Idle;
    uint64_t attempt_ = 0;  // a time-out belongs to one attempt
    FailedAction rewardFailed_;
    std::string uploadShow_;
    UploadQueue::Done saveDone_;  // the archive upload waiting for the channel's answer
    UploadQueue uploads_{"TSR SDK 存档",
                         [this](const std::string&, const std::string& text, UploadQueue::Done done) {
                             SendArchive(text, std::move(done));
                         }};
};
