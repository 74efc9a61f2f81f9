// The localisation table text: parsed in each language the game offers, then every key its rows
// name is looked up, the way the screens ask for their texts.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "base/LocalInit.h"
#include "base/LocalTable.h"
#include "fuzz/FuzzSupport.h"

namespace {

// The stored language preference lives in memory; the table text comes from the fuzzer.
class MemoryPlatform : public LocalPlatform {
public:
    std::string GetString(const std::string& key, const std::string& fallback) override {
        auto it = values.find(key);
        return it == values.end() ? fallback : it->second;
    }
    void SetString(const std::string& key, const std::string& value) override { values[key] = value; }
    SystemLanguage DeviceLanguage() override { return SystemLanguage::English; }
    std::optional<std::string> LoadTextAsset(const std::string&) override { return std::nullopt; }

    std::map<std::string, std::string> values;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = FuzzSupport::Text(data, size);
    MemoryPlatform platform;
    LocalTable table(&platform);
    table.cfgs = LocalInit::DefaultLanguages();
    int refreshes = 0;
    table.AddRefresh(&refreshes, [&refreshes] { ++refreshes; });
    table.Init(text, [] {});

    // Keys as the rows spell them (cell 0 of each line), at most 512 so a huge table stays quick.
    std::vector<std::string_view> keys = {"nofish"};
    std::string_view rest = text;
    for (size_t start = 0; keys.size() < 512;) {
        size_t end = rest.find("\r\n", start);
        std::string_view line = rest.substr(start, end == std::string_view::npos ? end : end - start);
        keys.push_back(line.substr(0, line.find(',')));
        if (end == std::string_view::npos) break;
        start = end + 2;
    }
    for (SystemLanguage language : {SystemLanguage::English, SystemLanguage::Chinese}) {
        table.language = language;
        table.SaveLanguage();
        for (std::string_view key : keys) (void)table.Get(key);
    }
    FuzzSupport::Require(refreshes == 2, "every language change refreshes once");
    FuzzSupport::Require(!table.LanguageName().empty(), "a language column is always chosen");
    return 0;
}
