#pragma once
// Event reporting to ThinkingData through the publisher's collection path ("/shushu/batchAdd").
// Records wait in `ssData` and leave as one batch one second after the last record (a one-shot
// timer restarted by each record), at once for urgent records and after every login.
//
// Records exist only once an account id does (events before the first login are dropped). A
// batch that fails to send is not lost: its records go back in front of the queue and leave with
// the next batch (at most kMaxQueued records are kept; the oldest go first, logged).
#include <cstdint>
#include <string>
#include <vector>

#include "sdk/orva/OrvaTypes.h"

namespace Korvex::Sdk {

class TKHelper {
public:
    static constexpr int32_t kBatchDelayMs = 1000;
    static constexpr int32_t kOnlineMs = 180000;
    static constexpr size_t kMaxQueued = 2000;
    static constexpr const char* kBatchTimer = "TKHelper.DealReport";
    static constexpr const char* kOnlineTimer = "TKHelper.ReportOnline";

    static TKHelper& Instance();

    bool open = false;
    std::string accountId;
    std::vector<Json> ssData;

    void SetOpen(bool on);
    void ReportOnline();
    void LineEvent(int64_t time);
    void LoadComplete(int64_t time);
    void ReportEvent(const std::string& name, const Json& properties);
    void ReportUserInfo(const std::string& name, const Json& properties, bool exit);
    void RegisterEvent(const RegisterParam& param);
    void LoginEvent(const LoginParam& param);
    void Report(const std::string& type, const Json& event_name, const Json& properties, bool exit);
    void DealReport();

    // The analytics of a login answer: registration for a new account, then the login.
    static void ReportLogin(const LoginData& login);
    // ThinkingData channel number of a host code.
    static int32_t GetSSChanel(const std::string& pf);
    // Local time "yyyy-MM-dd HH:mm:ss.fff".
    static std::string LocalTimeText();

    static void ResetForTests();

private:
    TKHelper() = default;
};

}  // namespace Korvex::Sdk
