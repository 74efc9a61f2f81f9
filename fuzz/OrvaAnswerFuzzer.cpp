// Answers of the publisher's game API: whatever arrives, the envelope reader classifies it (an
// answer without a whole-number "code" and a "data" is empty), and the login, user-data and rank
// readers take any "data" text without failing. The first byte picks the reader.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "sdk/orva/KXHttp.h"

using Korvex::Json;
using Korvex::KXHttp;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string text = FuzzSupport::Text(data + 1, size - 1);
    KXHttp::Answer a = KXHttp::ReadAnswer(text);
    Json doc = Json::parse(text, nullptr, false);
    bool shaped =
        doc.is_object() && doc.contains("code") && doc["code"].is_number_integer() && doc.contains("data");
    FuzzSupport::Require(shaped == (a.kind != KXHttp::Answer::Kind::Empty), "empty exactly when not shaped");
    if (a.kind == KXHttp::Answer::Kind::Error) FuzzSupport::Require(!a.msg.empty(), "an error has a message");
    const std::string& payload = a.kind == KXHttp::Answer::Kind::Empty ? text : a.data;
    Json parsed = Json::parse(payload, nullptr, false);
    switch (data[0] % 4) {
        case 0: {
            Korvex::Sdk::LoginData d = KXHttp::ReadLogin(parsed);
            FuzzSupport::Require(d.regTime >= 0, "registration time is not negative");
            break;
        }
        case 1: {
            for (bool old : {true, false}) {
                auto u = KXHttp::ReadUserData(parsed, old);
                FuzzSupport::Require(u.baseData->is_object() && u.gameData->is_object(),
                                     "user data are objects");
            }
            break;
        }
        case 2:
            KXHttp::ReadProvinceList(payload);
            KXHttp::ReadRankList(payload);
            break;
        default: {
            std::string error;
            auto list = KXHttp::ReadPeriodRankList(payload, error);
            FuzzSupport::Require(list.has_value() || !error.empty(), "a parse failure says why");
            break;
        }
    }
    // Logged text of whatever arrived never throws either.
    KXHttp::Redacted(parsed.is_discarded() ? Json(payload) : parsed);
    return 0;
}
