#include "data/ServerAsk.h"

#include "engine/Log.h"

ServerAsk& ServerAsk::single() {
    static ServerAsk instance;
    return instance;
}

void ServerAsk::SetOpenId(std::string id) {
    // The id names save files: keep it to characters that cannot leave the data folder.
    for (char c : id) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok) {
            eng::Log::Error("open id rejected: it may hold only letters, digits, '-' and '_'");
            return;
        }
    }
    if (id.empty()) {
        eng::Log::Error("open id rejected: empty");
        return;
    }
    openId_ = std::move(id);
}
