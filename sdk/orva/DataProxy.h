#pragma once
// What the SDK knows of this run: the login answer (empty until login), the game's start values
// and the persistent timer object.
#include <optional>

#include "engine/core/Object.h"
#include "sdk/orva/OrvaTypes.h"

namespace Korvex::Sdk {

class OrvaSdkSelfMono;

struct DataProxy {
    static inline std::optional<LoginData> loginData;
    static inline GameConfig gameConfig;
    static inline eng::Ref<OrvaSdkSelfMono> sdkMono;

    static void ResetForTests() {
        loginData.reset();
        gameConfig = {};
        sdkMono = nullptr;
    }
};

}  // namespace Korvex::Sdk
