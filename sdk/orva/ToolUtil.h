#pragma once
// Small helpers of the SDK: dictionaries as log text, copying a parsed object's properties, and
// the host platform read once from the host bridge.
#include <string>

#include "sdk/orva/OrvaTypes.h"

namespace Korvex::Sdk {

class ToolUtil {
public:
    // "{key: value,key: value,}"; empty text for a null value.
    static std::string Dictionary2String(const Json& dict);
    // Every top-level property of `object` copied into `into` (a new object when null).
    static Json CopyProperties(const Json& object, Json into = nullptr);

    // The host's platform text ("ios", "android", "devtools"…), read once.
    static const std::string& platform();
    static bool IsIOS();
    static void ResetForTests();
};

}  // namespace Korvex::Sdk
