/*
 * Renders JSON objects as log text, merges their properties, and caches the host's platform name
 * for later checks.
 */
#include "sdk/orva/ToolUtil.h"

#include <optional>

#include "sdk/orva/BridgeBase.h"

namespace Korvex::Sdk {
namespace {
std::optional<std::string> g_platform;

std::string ValueText(const Json& v) {
    // Strings are taken raw because dump would add quotes.
    return v.is_string() ? v.get<std::string>() : v.dump();
}
}  // namespace

std::string ToolUtil::Dictionary2String(const Json& dict) {
    if (dict.is_null()) return {};
    std::string out = "{";
    if (dict.is_object())
        for (const auto& [key, value] : dict.items()) out += key + ": " + ValueText(value) + ",";
    return out + "}";
}

Json ToolUtil::CopyProperties(const Json& object, Json into) {
    if (!into.is_object()) into = Json::object();
    if (object.is_object())
        for (const auto& [key, value] : object.items()) into[key] = value;
    return into;
}

const std::string& ToolUtil::platform() {
    // The first read fixes the value, even an empty one, so GF::kx has to be set before it.
    if (!g_platform) g_platform = GF::kx ? GF::kx->GetSystemInfoSync().platform : std::string();
    return *g_platform;
}

bool ToolUtil::IsIOS() {
    return platform() == "ios";
}
void ToolUtil::ResetForTests() {
    g_platform.reset();
}

}  // namespace Korvex::Sdk
