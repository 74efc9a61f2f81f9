#include "engine/web/WebFrameLoop.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

namespace eng::web {
namespace {

bool (*g_frame)(void*) = nullptr;
void* g_arg = nullptr;

void OneFrame() {
    if (!g_frame(g_arg)) {
        emscripten_cancel_main_loop();
        return;
    }
    EM_ASM({
        const now = performance.now();
        if (Module.persist && !(Module.lastPersist > now - 500)) {
            Module.lastPersist = now;
            Module.persist();
        }
    });
}

}  // namespace

double NowMicroseconds() {
    return emscripten_get_now() * 1000.0;
}

void RunFrames(bool (*frame)(void* arg), void* arg) {
    g_frame = frame;
    g_arg = arg;
    // 0 frames a second: requestAnimationFrame's pace.
    emscripten_set_main_loop(OneFrame, 0, 1);
    std::abort();  // not reached: the simulated infinite loop never returns here
}

}  // namespace eng::web
