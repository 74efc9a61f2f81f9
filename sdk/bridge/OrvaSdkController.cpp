/*
 * Runs the publisher login and keeps the cloud save as named slots in one shared JSON dictionary.
 * On a mini-game host, Start chains the steps: SDK start, login, user data request, then
 * SetServerData with the answer. Reads take one slot from that dictionary, while a save changes
 * one slot and passes the whole dictionary to the SDK. Watched adverts reach the SDK's report
 * through a listener that Start installs and OnDestroy removes.
 */
#include "sdk/bridge/OrvaSdkController.h"

#include "base/Version.h"
#include "engine/core/Log.h"
#include "sdk/ads/AdsBridge.h"
#include "sdk/bridge/HostStandIn.h"
#include "sdk/bridge/Orva.h"
#include "sdk/orva/OrvaBase.h"

std::string OrvaSdkController::GidOf(int32_t p) {
    // The order is fixed by the selector values: TitleOn's results 0, 2 and 3 pick "wx_pebmo1",
    // "tt_sulvo2" and "ks_dagne1".
    static const char* gids[] = {"wx_pebmo1", "tt_rafki3", "tt_sulvo2", "ks_dagne1", "ks_tomif1"};
    return p >= 0 && p < 5 ? gids[p] : "";
}

int32_t OrvaSdkController::TitleOn(HostStandIn::Kind kind) {
    switch (kind) {
        case HostStandIn::Kind::WeChat:
            return 0;
        case HostStandIn::Kind::Kuaishou:
            return 3;
        default:
            return 2;
    }
}

std::string OrvaSdkController::SlotOf(int index) {
    if (index == 0) return "Test";
    if (index == 1) return "Area-2";
    return "union";
}

void OrvaSdkController::Awake() {
    ClaimSingleton();
}

void OrvaSdkController::OnDestroy() {
    // Only the registered instance clears the listener; otherwise a duplicate destroying itself
    // would unhook the surviving controller.
    if (Instance() == this) AdsBridge::SetWatchedListener({});
    PersistentSingleton::OnDestroy();
}

void OrvaSdkController::Start() {
    gid = GidOf(platform);
    // The gid is filled in even without a host, but then nothing below runs and serverData stays
    // the empty object.
    if (!HostStandIn::Active() || gid.empty()) return;
    Orva::Init(gid, loggerLevel, GameVersion::Text(), "", 0, true);
    AdsBridge::SetWatchedListener([] { OnAdvertEnded(true); });
    // Login and data answers can arrive after this component is gone, so both callbacks test this
    // reference before using it.
    eng::Ref<OrvaSdkController> self(this);
    KSLogin(
        [self](const Korvex::LoginData&) {
            if (!self) return;
            self->GetData(
                [self](const Korvex::SharedDict& data) {
                    if (self) self->SetServerData(data);
                },
                {}, {});
        },
        {}, {});
}

void OrvaSdkController::KSLogin(std::function<void(const Korvex::LoginData&)> success, Korvex::OnFail fail,
                                Korvex::OnComplete complete) {
    Korvex::OrvaBase::OnLoginResult({std::move(success), std::move(fail), std::move(complete)});
}

// The SDK logs in with the host's login code on every host, so the WeChat and Douyin logins
// answer the same way as the Kuaishou one.
void OrvaSdkController::TTLogin(std::function<void(const Korvex::LoginData&)> success, Korvex::OnFail fail,
                                Korvex::OnComplete complete) {
    KSLogin(std::move(success), std::move(fail), std::move(complete));
}

void OrvaSdkController::WXLogin(std::function<void(const Korvex::LoginData&)> success, Korvex::OnFail fail,
                                Korvex::OnComplete complete) {
    KSLogin(std::move(success), std::move(fail), std::move(complete));
}

void OrvaSdkController::SetServerData(Korvex::SharedDict dic) {
    // A null dictionary becomes an empty object. Any other is shared, not cloned, so later
    // SaveData edits show in the SDK's cached dictionary too.
    serverData = dic ? std::move(dic) : std::make_shared<Korvex::Json>(Korvex::Json::object());
}

std::string OrvaSdkController::GetServerDataByIndex(int index) const {
    if (!serverData || !serverData->is_object()) return {};
    auto it = serverData->find(SlotOf(index));
    if (it == serverData->end() || it->is_null()) return {};
    // A string is returned bare, since dump would wrap it in quotes: abc stays abc, while a stored
    // number 5 comes back as the text 5.
    return it->is_string() ? it->get<std::string>() : it->dump();
}

void OrvaSdkController::GetData(std::function<void(const Korvex::SharedDict&)> success, Korvex::OnFail fail,
                                Korvex::OnComplete complete) {
    Korvex::OrvaBase::GetUserData({std::move(success), std::move(fail), std::move(complete)});
}

void OrvaSdkController::SaveData(const std::string& json, int index) {
    // Writing by key throws on a JSON array or string, so anything but an object is replaced
    // first.
    if (!serverData || !serverData->is_object())
        serverData = std::make_shared<Korvex::Json>(Korvex::Json::object());
    (*serverData)[SlotOf(index)] = json;
    // All slots go out together: saving index 0 and then 1 sends both "Test" and "Area-2" the
    // second time. Indexes 2 and 7 both write "union".
    Korvex::OrvaBase::SetUserData(*serverData);
}

void OrvaSdkController::OnAdvertEnded(bool complete) {
    if (HostStandIn::Active() && Instance()) Korvex::OrvaBase::ReportAd(complete);
}
