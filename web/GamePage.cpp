// The game page's hooks into the module: the later package's files have arrived, and the host
// simulator's answers to the host calls the game made.
#include <emscripten/emscripten.h>

#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Assets.h"
#include "sdk/bridge/HostStandIn.h"

namespace {
// Calls waiting for the tester's answer, by the id the page was given.
std::map<int, HostStandIn::AnswerFn> g_asked;
int g_lastAsk = 0;

void AskPage(const std::string& call, const std::string& detail, HostStandIn::AnswerFn answer) {
    const int id = ++g_lastAsk;
    g_asked.emplace(id, std::move(answer));
    EM_ASM({ if (window.tarnwickHost) window.tarnwickHost.ask($0, UTF8ToString($1), UTF8ToString($2)); }, id,
           call.c_str(), detail.c_str());
}

// In the page the host's answers come from the person at the host simulator.
const bool g_askThePage = [] {
    HostStandIn::Instance().ask = AskPage;
    return true;
}();
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE int tw_assets_arrived() {
    const int arrived = eng::Assets::FilesArrived();
    eng::Log::Infof("assets: {} waiting pictures and sounds have their files", arrived);
    return arrived;
}

// Each asked call is answered once; an unknown or repeated id is logged and dropped.
extern "C" EMSCRIPTEN_KEEPALIVE int tw_host_answer(int id, const char* answer) {
    auto it = g_asked.find(id);
    if (it == g_asked.end()) {
        eng::Log::Warningf("host simulator: no call {} is waiting for an answer", id);
        return 0;
    }
    HostStandIn::AnswerFn done = std::move(it->second);
    g_asked.erase(it);
    done(answer ? answer : "");
    return 1;
}
