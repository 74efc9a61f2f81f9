/*
 * Runs the SDK start as a chain of callbacks: a successful login calls GetOrvaData, whose reply is
 * stored in the bridge before Loaded installs the save hooks and enters the area. No stage polls
 * or waits; the next one starts from the success callback of the one before. A failure stops the
 * chain until the retry button is pressed.
 */
#include "startup/StartPF.h"

#include "core/AreaManager.h"
#include "data/ServerAsk.h"
#include "engine/core/Log.h"
#include "sdk/bridge/OrvaSdkController.h"

void StartPF::StartLogin(StartLoading* start) {
    ServerAsk::single().SERVER_OPEN = true;
    // The success callback and the retry button test this reference before continuing, since
    // either can run after StartLogin has returned.
    eng::Ref<StartPF> self = this;
    auto failed = [self, start](int32_t code, const std::string& msg) {
        eng::Log::Errorf("Korvex登录失败:{0} {1}", code, msg);
        ShowRetry("登录失败", [self, start] {
            if (self) self->StartLogin(start);
        });
    };
    auto success = [self](const Korvex::LoginData&) {
        if (self) self->GetOrvaData();
    };
    OrvaSdkController* sdk = OrvaSdkController::Instance();
    if (!sdk) {
        // A missing bridge goes through the same retry dialog, with -1 as the code; the retry
        // looks the bridge up again.
        failed(-1, "OrvaSdkController missing");
        return;
    }
    switch (LoginHost()) {
        case Host::WeChat:
            sdk->WXLogin(success, failed, {});
            break;
        case Host::Douyin:
            sdk->TTLogin(success, failed, {});
            break;
        case Host::Kuaishou:
            sdk->KSLogin(success, failed, {});
            break;
    }
}

void StartPF::GetOrvaData() {
    OrvaSdkController* sdk = OrvaSdkController::Instance();
    if (!sdk) return;
    eng::Ref<StartPF> self = this;
    sdk->GetData(
        [self](const Korvex::SharedDict& data) {
            if (!self) return;
            // The data has to be in the bridge before Loaded runs, because Loaded reads it back
            // from there.
            if (OrvaSdkController* c = OrvaSdkController::Instance()) c->SetServerData(data);
            self->Loaded();
        },
        [self](int32_t, const std::string& msg) {
            eng::Log::Error("Korvex读取云存档存档失败:" + msg);
            ShowRetry("读取存档失败", [self] {
                if (self) self->GetOrvaData();
            });
        },
        {});
}

void StartPF::Loaded() {
    OrvaSdkController& sdk = *OrvaSdkController::Instance();
    MoveBar(0.7f);
    SetStatus("获取游戏数据..");
    // Strings are printed without quotes; other values go through dump(), as get<std::string>()
    // throws on them.
    if (sdk.serverData && sdk.serverData->is_object())
        for (const auto& [key, value] : sdk.serverData->items())
            eng::Log::Infof("Korvex数据:{0}:{1}", key,
                            value.is_string() ? value.get<std::string>() : value.dump());
    ServerAsk::single().SetOpenId("0");
    AreaManager& areas = AreaManager::single();
    // The SDK's user data has an entry for each of the first two areas beside "union"; a later
    // area keeps its record on the device only (its entry would be the shared record's).
    auto hasSlot = [](int area) { return OrvaSdkController::SlotOf(area) != OrvaSdkController::SlotOf(-1); };
    areas.onPostUnion = [](const std::string& json) {
        if (OrvaSdkController* c = OrvaSdkController::Instance()) c->SaveData(json, -1);
    };
    // The area is read when a save happens, not when the hook is installed, so a save after a
    // change of area goes to that area's entry.
    areas.onPostData = [hasSlot](const std::string& json) {
        int area = AreaManager::single().CurrentArea;
        if (OrvaSdkController* c = OrvaSdkController::Instance(); c && hasSlot(area)) c->SaveData(json, area);
    };
    int area = areas.CurrentArea;
    LoadAndEnter(sdk.GetServerDataByIndex(-1), hasSlot(area) ? sdk.GetServerDataByIndex(area) : "");
}
