#pragma once
// Client of the game's cloud-save service, and holder of the open id (the player identity that
// names the save files) and the cloud-save switch.
//
// Flow: GetConfigUrl fetches the routing configuration from one of `cfgUrls` (settings key
// "cfgUrls"); SetServerAPI picks the API server for the open id from it; GetData and UpdateData
// then read and write save texts with signed requests (the signing suffix is the settings key
// "cloudSignSuffix", never logged). Every request goes through HttpManager's queue with
// "Content-Type: application/json" and its default time-out. A failed read or write opens the
// retry dialog (`showRetry`, wired to the dialog service by the boot code) whose button repeats it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct RspConfigItem {
    int32_t GroupID = 0;
    std::vector<uint32_t> allow_nums;
    std::vector<std::string> groud_url;
};

struct RspConfigData {
    uint32_t modnum = 0;
    std::vector<RspConfigItem> groupsInfo;
    std::vector<std::string> OAuth;
    std::vector<std::string> ranking;
    // nullopt when the text is not a JSON object; missing or mistyped fields keep their defaults.
    static std::optional<RspConfigData> Parse(const std::string& text);
};

struct RspUserData {
    int32_t ret = 0;
    std::string msg;
    // nullopt when the text is not a JSON object or `ret` is absent or not a 32-bit integer: an
    // answer that does not say it succeeded is not taken as success.
    static std::optional<RspUserData> Parse(const std::string& text);
};

class ServerAsk {
public:
    static ServerAsk& single();

    static constexpr const char* gameId = "tarnwick";

    std::vector<std::string> cfgUrls;  // from the settings file
    bool SERVER_OPEN = true;           // the start-up variant sets it
    std::optional<RspConfigData> configData;
    std::string ApiUrl;
    std::string OAuthUrl;
    std::string RankUrl;

    // Shows the retry dialog (title "提示", one button "重试") whose button runs `retry`.
    std::function<void(const std::string& mes, std::function<void()> retry)> showRetry;

    const std::string& OpenId() const { return openId_; }
    void SetOpenId(std::string id);
    // Letters, digits, '-' and '_', not empty: an id that names files inside the data folder only.
    static bool IsValidOpenId(const std::string& id);

    void GetConfigUrl(std::function<void()> success, std::function<void(const std::string&)> fail);
    // Picks ApiUrl for the open id from configData. An empty open id or a chosen group without
    // addresses is logged as an error and leaves ApiUrl as it was.
    void SetServerAPI();
    // Trades a host's login code for the player's open id at OAuthUrl: POST {"code": code},
    // answered like the save commands with the open id in `msg`. `fail` gets the reason.
    void Login(const std::string& code, std::function<void(const std::string& openId)> success,
               std::function<void(const std::string& error)> fail);
    void GetData(int area, std::function<void(const std::string&)> success, bool isUnion);
    void UpdateData(const std::string& json, int area, std::function<void()> success, bool isUnion);

    std::string ReqJson(const std::string& dt, int area, bool isUnion) const;
    // The save name signed for a record: "tarnwick+ID+union", "tarnwick+ID+AREA" or "tarnwick+ID".
    std::string SaveName(int area, bool isUnion) const;
    // The same for a given open id (uploads keep the login's identity when the game's changes).
    static std::string SaveNameFor(const std::string& openId, int area, bool isUnion);
    static std::string ReqJsonFor(const std::string& openId, const std::string& dt, int area, bool isUnion);
    // c mod modnum (c itself for modnum 0), c the last UTF-16 code unit of the open id.
    static uint32_t RoutingNumber(const std::string& openId, uint32_t modnum);

    static std::string MD5(const std::string& str);
    static int64_t GetNowTimeMilliseconds();

    // Fresh state with the settings read again (tests).
    static void ResetForTests();

private:
    void Retry(const std::string& mes, std::function<void()> again);
    std::string openId_ = "local";
};
