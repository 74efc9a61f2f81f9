#pragma once
// The start-up variants' face of the publisher SDK: login, and loading and saving the cloud save
// through the SDK's user data. One copy lives from the loading scene on (a second destroys itself).
//
// On a mini-game host the controller also starts the SDK when it starts (with its title's gid,
// the game's version and event reporting on), logs in and loads the cloud save into `serverData`.
// `serverData` is the SDK's own cached dictionary once loaded, so both see the same slots.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Singleton.h"
#include "sdk/bridge/HostStandIn.h"
#include "sdk/orva/OrvaTypes.h"

class OrvaSdkController : public eng::PersistentSingleton<OrvaSdkController> {
public:
    int32_t platform = 2;  // publisher title selector 0 … 4
    std::string gid;
    Korvex::SharedDict serverData = std::make_shared<Korvex::Json>(Korvex::Json::object());
    int32_t loggerLevel = Korvex::LoggerLevel::DEBUG;  // SDK log level when the controller starts it

    // gid of a title selector; empty for other values.
    static std::string GidOf(int32_t platform);
    // The game's title selector on a host (WeChat 0, Douyin 2, Kuaishou 3).
    static int32_t TitleOn(HostStandIn::Kind kind);
    // Slot name of a save index: 0 "Test", 1 "Area-2", anything else "union".
    static std::string SlotOf(int index);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void KSLogin(std::function<void(const Korvex::LoginData&)> success, Korvex::OnFail fail,
                 Korvex::OnComplete complete);
    void TTLogin(std::function<void(const Korvex::LoginData&)> success, Korvex::OnFail fail,
                 Korvex::OnComplete complete);
    void WXLogin(std::function<void(const Korvex::LoginData&)> success, Korvex::OnFail fail,
                 Korvex::OnComplete complete);
    void SetServerData(Korvex::SharedDict dic);
    std::string GetServerDataByIndex(int index) const;
    void GetData(std::function<void(const Korvex::SharedDict&)> success, Korvex::OnFail fail,
                 Korvex::OnComplete complete);
    void SaveData(const std::string& json, int index);

    // The host's advert was watched (or left early): the attribution report.
    static void OnAdvertEnded(bool complete);
};
