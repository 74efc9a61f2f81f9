#pragma once
// The browser build's frame clock: the application runner's frames run from the browser's
// requestAnimationFrame. Between frames the persistent folder is written to the browser's
// storage when the page asks for it (at most every half second).
#include <cstdint>

namespace eng::web {

double NowMicroseconds();
// Calls `frame(arg)` once per animation frame until it returns false. Does not return: the
// caller's stack frame is left as it is (emscripten's simulated infinite loop), so what the
// caller keeps on its stack lives on.
[[noreturn]] void RunFrames(bool (*frame)(void* arg), void* arg);

}  // namespace eng::web
